#pragma once

#include "app/vorda_mark_variant.h"
#include "platform/clock.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vorda {

inline constexpr qint64 kIntroMs = 820;
// If no frame is drawn this long after the intro starts, it releases the held
// frame and runs anyway, so a window can never stay held.
inline constexpr qint64 kIntroSafetyMs = 2000;

// What the intro draws at one value (0..1) of its 820 ms controller in an area.
struct IntroFrame {
    QRectF tileRect; // the T x T square the mark is drawn into
    double tileSide = 0;
    double tileOpacity = 0;
    double outlineProgress = 0;
    double glyphProgress = 0;

    bool operator==(const IntroFrame &) const = default;
};

[[nodiscard]] IntroFrame introFrame(double controllerValue, QSizeF area);
// The dark tile and the white mark over it; nothing while the tile is invisible.
void paintIntro(QPainter &painter, const IntroFrame &frame, VordaMarkVariant variant);

// The held first frame: the start-up sequence fills the slot, the intro empties it.
void holdFirstFrame(std::function<void()> release);
// Calls the held release once and forgets it; later calls do nothing.
void releaseFirstFrame();

// The intro: the page background with the tile and the mark drawing themselves.
// It starts when it first gets a window; it times itself on the kit's clock and
// repaints on every frame of the window.
class LaunchIntro : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY variantChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(bool done READ done NOTIFY finished)

public:
    explicit LaunchIntro(QQuickItem *parent = nullptr);
    LaunchIntro(Clock &clock, QQuickItem *parent = nullptr);
    ~LaunchIntro() override;

    [[nodiscard]] int variant() const
    {
        return int(m_variant);
    }
    void setVariant(int variant);
    [[nodiscard]] QColor background() const
    {
        return m_background;
    }
    void setBackground(const QColor &colour);
    [[nodiscard]] qreal progress() const
    {
        return m_progress;
    }
    [[nodiscard]] bool started() const
    {
        return m_started;
    }
    [[nodiscard]] bool done() const
    {
        return m_doneCalled;
    }
    [[nodiscard]] IntroFrame frame() const
    {
        return introFrame(m_progress, size());
    }

    // Runs the start once (later calls do nothing); the first window does it.
    Q_INVOKABLE void start();
    // A frame of the window was drawn: releases the held frame the first time,
    // begins the run, and moves the controller to the clock's time.
    Q_INVOKABLE void frameDrawn();

    void paint(QPainter *painter) override;

signals:
    void variantChanged();
    void backgroundChanged();
    void progressChanged();
    void startedChanged();
    // onDone: once, when the run completed while the intro was on screen.
    void finished();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void beginRun();
    void setProgress(double p);
    void complete();

    Clock *m_clock;
    VordaMarkVariant m_variant = VordaMarkVariant::inspect;
    QColor m_background { Qt::transparent };
    double m_progress = 0;
    bool m_started = false;
    bool m_running = false;
    bool m_doneCalled = false;
    bool m_animationsOff = false;
    std::optional<qint64> m_runStart;
    ClockTimer m_endTimer;
    ClockTimer m_safetyTimer;
    QMetaObject::Connection m_frames;
};

// One still frame of the intro at a given controller value (the gallery's view of it).
class IntroPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY changed)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY changed)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)

public:
    explicit IntroPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] int variant() const
    {
        return int(m_variant);
    }
    void setVariant(int variant);
    [[nodiscard]] QColor background() const
    {
        return m_background;
    }
    void setBackground(const QColor &colour);
    [[nodiscard]] qreal progress() const
    {
        return m_progress;
    }
    void setProgress(qreal p);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    VordaMarkVariant m_variant = VordaMarkVariant::inspect;
    QColor m_background { Qt::transparent };
    qreal m_progress = 0;
};

} // namespace vorda
