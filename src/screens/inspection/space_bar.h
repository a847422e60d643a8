#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// A licence line's space bar: three segments side by side, each as wide as its weight's
// share of the three, clipped to a bar with rounded ends. A segment of weight 0 takes no
// width.
class SpaceBar : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal now MEMBER m_now WRITE setNow NOTIFY changed)
    Q_PROPERTY(qreal comes MEMBER m_comes WRITE setComes NOTIFY changed)
    Q_PROPERTY(qreal free MEMBER m_free WRITE setFree NOTIFY changed)
    Q_PROPERTY(QColor nowColour MEMBER m_nowColour WRITE setNowColour NOTIFY changed)
    Q_PROPERTY(QColor comesColour MEMBER m_comesColour WRITE setComesColour NOTIFY changed)
    Q_PROPERTY(QColor freeColour MEMBER m_freeColour WRITE setFreeColour NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius WRITE setRadius NOTIFY changed)

public:
    explicit SpaceBar(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    void setNow(qreal weight);
    void setComes(qreal weight);
    void setFree(qreal weight);
    void setNowColour(const QColor &colour);
    void setComesColour(const QColor &colour);
    void setFreeColour(const QColor &colour);
    void setRadius(qreal radius);

signals:
    void changed();

private:
    template<typename T> void set(T &member, const T &value);

    qreal m_now = 0;
    qreal m_comes = 0;
    qreal m_free = 1;
    QColor m_nowColour;
    QColor m_comesColour;
    QColor m_freeColour;
    qreal m_radius = 2;
};

} // namespace vorda
