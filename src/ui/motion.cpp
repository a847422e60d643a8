#include "motion.h"

#include <QJSEngine>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vorda {

Motion::Motion(QObject *parent)
    : QObject(parent)
    , m_reduced(platformReduced())
{
}

Motion *Motion::instance()
{
    // Process-wide: the intro, the overlay, page entries and tooltips all read it.
    static Motion motion(nullptr);
    return &motion;
}

Motion *Motion::create(QQmlEngine *, QJSEngine *js)
{
    js->setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool Motion::platformReduced()
{
#ifdef Q_OS_WIN
    BOOL animations = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0))
        return !animations;
#endif
    return false;
}

void Motion::setReduced(bool reduced)
{
    if (m_reduced == reduced)
        return;
    m_reduced = reduced;
    emit reducedChanged();
}

} // namespace vorda
