/*
 * Supplies a painted ring and a key shortcut for the shell. The ring repaints when its colour or
 * stroke changes; the shortcut filters the events of whichever window holds it and emits triggered
 * on a match.
 */
#include "shell_items.h"

#include <QKeyEvent>
#include <QPainter>
#include <QQuickWindow>

namespace vorda {

ProgressRing::ProgressRing(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ProgressRing::setColour(const QColor &c)
{
    if (m_colour == c)
        return;
    m_colour = c;
    update();
    emit colourChanged();
}

void ProgressRing::setStroke(qreal s)
{
    if (m_stroke == s)
        return;
    m_stroke = s;
    update();
    emit strokeChanged();
}

void ProgressRing::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_colour, m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    // The pen is centred on its path, so half the stroke would fall outside the item without this
    // inset.
    const qreal inset = m_stroke / 2;
    // Angles are in sixteenths of a degree: from twelve o'clock 270 degrees clockwise to nine,
    // leaving the upper left quarter open.
    painter->drawArc(boundingRect().adjusted(inset, inset, -inset, -inset), 90 * 16, -270 * 16);
}

CompanySwitchShortcut::CompanySwitchShortcut(QQuickItem *parent)
    : QQuickItem(parent)
{
}

CompanySwitchShortcut::~CompanySwitchShortcut()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void CompanySwitchShortcut::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

bool CompanySwitchShortcut::matches(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->isAutoRepeat() || key->key() != Qt::Key_S)
        return false;
    const Qt::KeyboardModifiers held = key->modifiers();
    // Further modifiers do not prevent a match, so Ctrl+Shift+Alt+S counts too.
    return held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::ShiftModifier);
}

bool CompanySwitchShortcut::eventFilter(QObject *watched, QEvent *event)
{
    if (m_active && isVisible() && matches(event)) {
        emit triggered();
        return true;
    }
    return QQuickItem::eventFilter(watched, event);
}

void CompanySwitchShortcut::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange)
        return;
    // The filter leaves the old window before m_window is overwritten, or that window's keys would
    // still arrive here.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = data.window;
    if (m_window)
        m_window->installEventFilter(this);
}

} // namespace vorda
