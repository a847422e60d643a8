#pragma once

#include "app/vorda_mark_variant.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace vorda {

// A cubic Bézier easing from (0, 0) to (1, 1) with two control points.
class CubicBezier
{
public:
    constexpr CubicBezier(double x1, double y1, double x2, double y2)
        : m_x1(x1)
        , m_y1(y1)
        , m_x2(x2)
        , m_y2(y2)
    {
    }
    // The curve's y at x (x clamped to 0..1).
    [[nodiscard]] double at(double x) const;

private:
    double m_x1, m_y1, m_x2, m_y2;
};

inline constexpr CubicBezier kEaseInOut { 0.645, 0.045, 0.355, 1.0 };
inline constexpr CubicBezier kOvershoot { 0.175, 0.885, 0.32, 1.275 };
inline constexpr CubicBezier kEaseOut { 0.215, 0.61, 0.355, 1.0 };

// (glyphProgress - k * step) / span, clamped to 0..1.
[[nodiscard]] double markPhase(double glyphProgress, int k, double span, double step);

struct BrandMarkParams {
    VordaMarkVariant variant = VordaMarkVariant::inspect;
    double outlineProgress = 1;
    double glyphProgress = 1;
    QColor mainColour;

    bool operator==(const BrandMarkParams &) const = default;
};

// Draws the mark in the canvas's top-left square (100 x 100 design box scaled to
// the shorter side).
void paintBrandMark(QPainter &painter, QSizeF canvas, const BrandMarkParams &params);

// The mark at any stage of its build-up, as a view.
class BrandMarkPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY changed)
    Q_PROPERTY(qreal outlineProgress READ outlineProgress WRITE setOutlineProgress NOTIFY changed)
    Q_PROPERTY(qreal glyphProgress READ glyphProgress WRITE setGlyphProgress NOTIFY changed)
    Q_PROPERTY(QColor mainColour READ mainColour WRITE setMainColour NOTIFY changed)

public:
    explicit BrandMarkPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] int variant() const
    {
        return int(m_params.variant);
    }
    void setVariant(int variant);
    [[nodiscard]] qreal outlineProgress() const
    {
        return m_params.outlineProgress;
    }
    void setOutlineProgress(qreal p);
    [[nodiscard]] qreal glyphProgress() const
    {
        return m_params.glyphProgress;
    }
    void setGlyphProgress(qreal p);
    [[nodiscard]] QColor mainColour() const
    {
        return m_params.mainColour;
    }
    void setMainColour(const QColor &colour);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    void apply(const BrandMarkParams &next);
    BrandMarkParams m_params { VordaMarkVariant::inspect, 1, 1, QColor(Qt::black) };
};

} // namespace vorda
