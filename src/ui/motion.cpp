/*
 * Holds the reduced-motion flag, taken from the platform at construction; registered() shares one
 * instance through the registry, and create() hands the instance of the default registry to QML.
 */
#include "motion.h"

#include "qml_singleton.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vorda {

Motion::Motion(QObject *parent)
    : QObject(parent)
    , m_reduced(platformReduced())
{
}

Motion &Motion::registered(ServiceRegistry &registry)
{
    return registry.findOrRegister<Motion>([] {
        return std::make_shared<Motion>(nullptr);
    });
}

Motion *Motion::create(QQmlEngine *, QJSEngine *js)
{
    return handToQml(registered(), js);
}

bool Motion::platformReduced()
{
#ifdef Q_OS_WIN
    BOOL animations = TRUE;
    // A failed query falls through to false, which leaves motion on.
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
