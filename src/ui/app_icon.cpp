/*
 * Turns a named SVG resource into a tinted square image and shows it as a Qt Quick item. Painting
 * asks for an image at the item's size in device pixels; the renderer behind it is parsed once per
 * name and then kept, while the image is made anew on each paint. The setters store a value and
 * request a repaint, so changing several properties in a row does no drawing by itself.
 */
#include "app_icon.h"

#include "platform/vorda_log.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSet>
#include <QSvgRenderer>
#include <memory>

namespace vorda {

namespace {

QSvgRenderer *rendererFor(const QString &name)
{
    // UI thread only, like every view.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    static QSet<QString> unknown;
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return it->get();
    // A name that failed is remembered, so a bad icon is logged once and its file is not parsed
    // again on later paints.
    if (unknown.contains(name))
        return nullptr;
    auto renderer = std::make_shared<QSvgRenderer>(iconPath(name));
    if (!renderer->isValid()) {
        unknown.insert(name);
        vordaLog(QStringLiteral("icons"), QStringLiteral("unknown ") + name);
        return nullptr;
    }
    cache.insert(name, renderer);
    return renderer.get();
}

} // namespace

const QStringList &iconNames()
{
    static const QStringList names {
        QStringLiteral("audit"),
        QStringLiteral("bell"),
        QStringLiteral("blasts"),
        QStringLiteral("chevron_down"),
        QStringLiteral("company"),
        QStringLiteral("dispatch"),
        QStringLiteral("magazines"),
        QStringLiteral("menu"),
        QStringLiteral("more"),
        QStringLiteral("orders"),
        QStringLiteral("people"),
        QStringLiteral("plus"),
        QStringLiteral("products"),
        QStringLiteral("receive"),
        QStringLiteral("search"),
        QStringLiteral("stock"),
    };
    return names;
}

QString iconPath(const QString &name)
{
    return QStringLiteral(":/assets/icons/") + name + QStringLiteral(".svg");
}

QImage renderIcon(const QString &name, int pixels, const QColor &colour)
{
    if (name.isEmpty())
        return {};
    QSvgRenderer *renderer = rendererFor(name);
    if (!renderer || pixels <= 0)
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSizeF drawn = renderer->viewBoxF().size();
    // An SVG without a usable view box is fitted by its default size instead.
    if (drawn.isEmpty())
        drawn = QSizeF(renderer->defaultSize());
    // A 24 x 12 view box at 48 pixels becomes 48 x 24, and the target below then starts at y = 12.
    drawn.scale(pixels, pixels, Qt::KeepAspectRatio);
    const QRectF target((pixels - drawn.width()) / 2, (pixels - drawn.height()) / 2, drawn.width(), drawn.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(QRect(0, 0, pixels, pixels));
    renderer->render(&p, target);
    // SourceIn weights the tint by the alpha already drawn, so the SVG's own colours vanish while
    // its soft edges stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

AppIcon::AppIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_size, m_size);
}

void AppIcon::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    update();
    emit nameChanged();
}

void AppIcon::setSize(qreal size)
{
    if (qFuzzyCompare(m_size, size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    update();
    emit sizeChanged();
}

void AppIcon::setColour(const QColor &colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    update();
    emit colourChanged();
}

void AppIcon::paint(QPainter *painter)
{
    // At ratio 2 a 20-unit square is rendered with 40 pixels and drawn back into 20 units, which
    // keeps it sharp.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = std::min(width(), height());
    const QImage image = renderIcon(m_name, qRound(side * dpr), m_colour);
    if (image.isNull())
        return;
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    painter->drawImage(target, image);
}

} // namespace vorda
