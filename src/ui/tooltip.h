#pragma once

#include "platform/clock.h"

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vorda {

// Where the bubble stands relative to the view it explains.
enum class VordaTipSide { above, below, right, left };
// The way the bubble's arrow points.
enum class ArrowDirection { up, right, down, left };

namespace tip {
inline constexpr qreal kPadX = 9;
inline constexpr qreal kPadY = 5;
inline constexpr qreal kRadius = 6;
inline constexpr qreal kArrowBase = 10;
inline constexpr qreal kArrowHeight = 5;
inline constexpr qreal kGap = 4;
inline constexpr qreal kMargin = 8;
inline constexpr qreal kMaxTextWidth = 280;
inline constexpr qreal kTextSize = 12;
inline constexpr int kTextWeight = 600;
inline constexpr qreal kLineHeight = 1.3;
inline constexpr qint64 kWaitMs = 500;
inline constexpr qint64 kRecentHideMs = 300;
inline constexpr qint64 kPressShowMs = 1500;
inline constexpr int kFadeInMs = 80;
inline constexpr int kFadeOutMs = 120;
} // namespace tip

// The bubble's shape: a rounded box with an arrow on one side.
struct TooltipBubbleBorder {
    ArrowDirection arrowDirection = ArrowDirection::up;
    qreal arrowOffset = 0; // the arrow's centre from the middle of its edge
    qreal radius = tip::kRadius;
    QSizeF arrowSize { tip::kArrowBase, tip::kArrowHeight }; // base width, height
    std::optional<QColor> lineColour; // none: no border line
    qreal lineWidth = 0; // 0: one device pixel

    // The strip the arrow needs on its side.
    [[nodiscard]] QMarginsF insets() const;
    // The rounded box (the rectangle less the insets) united with the arrow.
    [[nodiscard]] QPainterPath outerPath(const QRectF &rect) const;
    [[nodiscard]] bool hasLine() const;
    [[nodiscard]] TooltipBubbleBorder scaled(qreal t) const;
};

struct TooltipPlacement {
    QRectF rect; // the bubble, arrow strip included, in overlay coordinates
    ArrowDirection arrowDirection = ArrowDirection::up;
    qreal arrowOffset = 0;
};

// Places a bubble for text of textSize beside anchor, kept 8 px inside the overlay,
// its arrow pointing back at the anchor but never into a rounded corner.
[[nodiscard]] TooltipPlacement placeTooltip(const QRectF &anchor, QSizeF overlay, QSizeF textSize, VordaTipSide side);

// The bubble's painted shape and fill.
class TooltipBubble : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY changed)
    Q_PROPERTY(QColor lineColour READ lineColour WRITE setLineColour NOTIFY changed)
    Q_PROPERTY(int arrowDirection READ arrowDirection WRITE setArrowDirection NOTIFY changed)
    Q_PROPERTY(qreal arrowOffset READ arrowOffset WRITE setArrowOffset NOTIFY changed)
    Q_PROPERTY(qreal insetTop READ insetTop NOTIFY changed)
    Q_PROPERTY(qreal insetLeft READ insetLeft NOTIFY changed)

public:
    explicit TooltipBubble(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor fill() const
    {
        return m_fill;
    }
    void setFill(const QColor &c);
    // A transparent colour draws no line.
    [[nodiscard]] QColor lineColour() const
    {
        return m_line;
    }
    void setLineColour(const QColor &c);
    [[nodiscard]] int arrowDirection() const
    {
        return int(m_border.arrowDirection);
    }
    void setArrowDirection(int d);
    [[nodiscard]] qreal arrowOffset() const
    {
        return m_border.arrowOffset;
    }
    void setArrowOffset(qreal o);
    [[nodiscard]] qreal insetTop() const
    {
        return m_border.insets().top();
    }
    [[nodiscard]] qreal insetLeft() const
    {
        return m_border.insets().left();
    }

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QColor m_fill;
    QColor m_line { Qt::transparent };
    TooltipBubbleBorder m_border;
};

// When a tooltip's bubble shows and hides: the wait, the quick show after another
// tooltip just hid, the press that shows it for a while. Timed on the kit's clock.
class TooltipController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int wait READ wait WRITE setWait NOTIFY waitChanged)
    Q_PROPERTY(int side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)

public:
    explicit TooltipController(QObject *parent = nullptr);
    TooltipController(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] bool shown() const
    {
        return m_shown;
    }
    [[nodiscard]] int wait() const
    {
        return m_wait;
    }
    void setWait(int ms);
    [[nodiscard]] int side() const
    {
        return int(m_side);
    }
    void setSide(int side);
    [[nodiscard]] bool onScreen() const
    {
        return m_onScreen;
    }
    void setOnScreen(bool onScreen);

    Q_INVOKABLE void pointerEntered();
    Q_INVOKABLE void pointerLeft();
    Q_INVOKABLE void pointerDown();
    Q_INVOKABLE void pressed();
    Q_INVOKABLE void applicationLeft();
    // The placement for QML: x, y, width, height, arrowDirection, arrowOffset.
    Q_INVOKABLE QVariantMap place(const QRectF &anchor, const QSizeF &overlay, const QSizeF &textSize) const;

    // The process-wide time of the last hide of a showing bubble, for tests.
    static void forgetLastHide();

signals:
    void shownChanged();
    void waitChanged();
    void sideChanged();
    void onScreenChanged();

private:
    void show();
    void hide();

    Clock *m_clock;
    ClockTimer m_timer;
    bool m_shown = false;
    bool m_onScreen = true;
    int m_wait = int(tip::kWaitMs);
    VordaTipSide m_side = VordaTipSide::below;
};

} // namespace vorda
