#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// A ring with a gap, turned by the view while work runs.
class ProgressRing : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)
    Q_PROPERTY(qreal stroke READ stroke WRITE setStroke NOTIFY strokeChanged)

public:
    explicit ProgressRing(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor colour() const
    {
        return m_colour;
    }
    void setColour(const QColor &c);
    [[nodiscard]] qreal stroke() const
    {
        return m_stroke;
    }
    void setStroke(qreal s);
    void paint(QPainter *painter) override;

signals:
    void colourChanged();
    void strokeChanged();

private:
    QColor m_colour { Qt::black };
    qreal m_stroke = 2;
};

// Ctrl+Shift+S while enabled: a key-down of S (no repeat) with a Control and a
// Shift key held. Sees every key event of its window first; uses up the ones it
// takes.
class CompanySwitchShortcut : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit CompanySwitchShortcut(QQuickItem *parent = nullptr);
    ~CompanySwitchShortcut() override;

    [[nodiscard]] bool active() const
    {
        return m_active;
    }
    void setActive(bool active);

    // The rule alone, for any key event.
    static bool matches(const QEvent *event);

signals:
    void activeChanged();
    void triggered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    QPointer<QQuickWindow> m_window;
    bool m_active = false;
};

} // namespace vorda
