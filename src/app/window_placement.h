#pragma once

#include "window/window_adapter.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>

namespace vorda {

// The saved geometry: x and y in physical pixels, w and h in logical pixels.
struct WindowPlacement {
    qint64 x = 0;
    qint64 y = 0;
    double w = 0;
    double h = 0;
    bool max = false;

    // {"v":1,"x":..,"y":..,"w":..,"h":..,"max":..}: keys in this order, w and h as reals.
    [[nodiscard]] QString toJson() const;
    // "WindowPlacement(x,y wxh max=..)"
    [[nodiscard]] QString toString() const;
    [[nodiscard]] WindowPlacement withMax(bool maximized) const
    {
        WindowPlacement copy = *this;
        copy.max = maximized;
        return copy;
    }
    bool operator==(const WindowPlacement &) const = default;
};

// None unless the text is a JSON object with "v" 1, finite numbers x, y, w, h and a
// truth value "max".
[[nodiscard]] std::optional<WindowPlacement> parsePlacement(const std::optional<QString> &text);

// Where the window goes: a rectangle in physical pixels, the scale it was fitted
// with and whether to maximise.
struct PlacementFit {
    QRect rect;
    double scale = 1.0;
    bool maximized = false;
    bool operator==(const PlacementFit &) const = default;
};

// pointer and every rectangle in physical pixels; r is the application's pixel ratio.
[[nodiscard]] PlacementFit fitPlacement(
    std::optional<QPointF> pointer, const QList<DisplayArea> &displays, const std::optional<WindowPlacement> &saved, double r);

// A physical rectangle in logical pixels: each coordinate c becomes (c + 0.5) / r,
// (c - 0.5) / r when negative, so that scaling back and truncating gives c again;
// width and height alike, added to left and top.
[[nodiscard]] QRectF toLogical(const QRect &physical, double r);

} // namespace vorda
