/*
 * Computes and paints a short launch animation, and lets go of a held first frame once something
 * can show. introFrame turns a progress value and an area into geometry and paintIntro draws it;
 * the timed LaunchIntro and the still IntroPainter share this pair. LaunchIntro starts on entering
 * a window and begins its run at the first swapped frame or at the safety timeout. From then on
 * each swap sets progress from the clock and asks for a repaint, which brings the next swap, until
 * the end timer completes the run.
 */
#include "launch_intro.h"

#include "app/start_up.h"
#include "brand_mark.h"
#include "motion.h"
#include "platform/vorda_log.h"
#include "ui_clock.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

namespace vorda {

namespace {

constexpr CubicBezier kTileEasing { 0.215, 0.61, 0.355, 1.0 };
constexpr CubicBezier kOutlineEasing { 0.165, 0.84, 0.44, 1.0 };
const QColor kTileColour = QColor::fromRgb(0x15171C);

// The controller's value mapped through an interval: 0 before it, 1 after it.
double part(double value, double begin, double end, const CubicBezier *easing)
{
    // Needs end > begin. For 0.098 to 0.7, a value of 0.35 gives 0.252 / 0.602, about 0.42, before
    // easing.
    const double f = std::clamp((value - begin) / (end - begin), 0.0, 1.0);
    if (!easing || f <= 0 || f >= 1)
        return f;
    return easing->at(f);
}

std::function<void()> &heldFrame()
{
    // Built at first use, so a caller does not depend on the initialisation order of statics in
    // other source files.
    static std::function<void()> release;
    return release;
}

} // namespace

IntroFrame introFrame(double value, QSizeF area)
{
    IntroFrame f;
    // The shorter side picks the tile: 800 x 600 gives 96, with its centre at (400, 264) and its
    // corner at (352, 216).
    const double tile = std::min(area.width(), area.height()) >= 600 ? 96 : 64;
    const QPointF centre(std::round(area.width() / 2), std::round(0.44 * area.height()));
    f.tileRect = QRectF(centre.x() - tile / 2, centre.y() - tile / 2, tile, tile);
    // The phases overlap: of 820 ms the tile takes about the first 160, the outline runs from
    // about 80 to 574, and the glyph from 369 to the end.
    const double t = part(value, 0, 0.195, &kTileEasing);
    f.tileOpacity = t;
    f.tileSide = tile * (0.92 + 0.08 * t);
    f.outlineProgress = part(value, 0.098, 0.7, &kOutlineEasing);
    f.glyphProgress = part(value, 0.45, 1.0, nullptr);
    return f;
}

void paintIntro(QPainter &painter, const IntroFrame &f, VordaMarkVariant variant)
{
    if (f.tileOpacity <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = f.tileRect.center();
    // Only the tile grows, about its centre; the mark below uses the full tileRect, so it does not
    // scale along.
    const QRectF tile(centre.x() - f.tileSide / 2, centre.y() - f.tileSide / 2, f.tileSide, f.tileSide);
    painter.setOpacity(f.tileOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTileColour);
    painter.drawRoundedRect(tile, 0.22 * f.tileSide, 0.22 * f.tileSide);
    painter.setOpacity(1);
    painter.translate(f.tileRect.topLeft());
    paintBrandMark(painter, f.tileRect.size(), { variant, f.outlineProgress, f.glyphProgress, QColor(Qt::white) });
    painter.restore();
}

void holdFirstFrame(std::function<void()> release)
{
    heldFrame() = std::move(release);
}

void releaseFirstFrame()
{
    // The slot is emptied before the call, so a release that comes back here finds nothing and
    // cannot run twice.
    auto release = std::exchange(heldFrame(), nullptr);
    if (!release)
        return;
    // Once per run: how long the start took before anything could show.
    vordaLog(QStringLiteral("start-up"), QStringLiteral("first frame let through after %1 ms").arg(startupElapsedMs()));
    release();
}

LaunchIntro::LaunchIntro(QQuickItem *parent)
    : LaunchIntro(uiClock(), parent)
{
}

LaunchIntro::LaunchIntro(Clock &clock, QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_clock(&clock)
    , m_endTimer(clock)
    , m_safetyTimer(clock)
{
    setAntialiasing(true);
}

LaunchIntro::~LaunchIntro()
{
    disconnect(m_frames);
}

void LaunchIntro::setVariant(int variant)
{
    const auto v = VordaMarkVariant(std::clamp(variant, 0, 2));
    if (m_variant == v)
        return;
    m_variant = v;
    update();
    emit variantChanged();
}

void LaunchIntro::setBackground(const QColor &colour)
{
    if (m_background == colour)
        return;
    m_background = colour;
    update();
    emit backgroundChanged();
}

void LaunchIntro::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change != ItemSceneChange || !data.window)
        return;
    disconnect(m_frames);
    // With a threaded render loop frameSwapped comes from the render thread; the queued connection
    // brings it to the item's own thread.
    m_frames = connect(data.window, &QQuickWindow::frameSwapped, this, &LaunchIntro::frameDrawn, Qt::QueuedConnection);
    start();
}

void LaunchIntro::start()
{
    if (m_started)
        return;
    m_started = true;
    emit startedChanged();
    m_animationsOff = Motion::registered().reduced();
    // A window that is not showing yet draws no frame: the held frame is what
    // keeps it back, so release it now; the run begins with the first frame.
    if (!window() || !window()->isVisible())
        releaseFirstFrame();
    m_safetyTimer.start(kIntroSafetyMs, [this] {
        releaseFirstFrame();
        beginRun();
    });
    // On screen, this emits finished from within start(). The safety timer stays armed and can
    // still release the held frame, but beginRun then sees m_doneCalled and starts nothing.
    if (m_animationsOff)
        complete();
    update();
}

void LaunchIntro::frameDrawn()
{
    if (!m_started)
        return;
    releaseFirstFrame();
    if (!m_runStart) {
        beginRun();
        return;
    }
    if (m_running) {
        // Taken from the clock, not from counted frames, so slow drawing skips ahead: 205 ms into
        // the run gives 0.25.
        setProgress(double(m_clock->monotonicMs() - *m_runStart) / double(kIntroMs));
        update();
    }
}

void LaunchIntro::beginRun()
{
    m_safetyTimer.stop();
    if (m_runStart || m_doneCalled)
        return;
    // Both the first frame and the safety timer lead here; a set m_runStart keeps the second from
    // restarting the run.
    m_runStart = m_clock->monotonicMs();
    m_running = true;
    m_endTimer.start(kIntroMs, [this] {
        complete();
    });
    update();
}

void LaunchIntro::setProgress(double p)
{
    p = std::clamp(p, 0.0, 1.0);
    if (p == m_progress)
        return;
    m_progress = p;
    emit progressChanged();
}

void LaunchIntro::complete()
{
    m_running = false;
    m_endTimer.stop();
    setProgress(1);
    update();
    if (m_doneCalled || !window())
        return;
    // Set before the signal, so that a handler reads done as true and a nested complete() cannot
    // emit again.
    m_doneCalled = true;
    emit finished();
}

void LaunchIntro::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), m_background);
    paintIntro(*painter, frame(), m_variant);
}

IntroPainter::IntroPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void IntroPainter::setVariant(int variant)
{
    const auto v = VordaMarkVariant(std::clamp(variant, 0, 2));
    if (m_variant == v)
        return;
    m_variant = v;
    update();
    emit changed();
}

void IntroPainter::setBackground(const QColor &colour)
{
    if (m_background == colour)
        return;
    m_background = colour;
    update();
    emit changed();
}

void IntroPainter::setProgress(qreal p)
{
    // Stored unclamped; introFrame limits each phase, so 1.5 draws the same as 1.
    if (m_progress == p)
        return;
    m_progress = p;
    update();
    emit changed();
}

void IntroPainter::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), m_background);
    paintIntro(*painter, introFrame(m_progress, size()), m_variant);
}

} // namespace vorda
