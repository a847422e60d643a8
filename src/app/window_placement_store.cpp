/*
 * Restores a window's placement and keeps the stored copy up to date. restorePlacement reads the
 * preference, lets fitPlacement choose a rectangle, applies it and records it in m_lastNormal,
 * m_maximized and m_pendingBounds. From then on window events arrive in onWindowEvent, which
 * starts, runs or cancels a save. savePlacement combines the last unmaximised geometry with the
 * current maximised flag, so a maximised window still remembers the size to return to.
 */
#include "window_placement_store.h"

#include "vorda_log.h"

#include <QCoreApplication>
#include <cmath>

namespace vorda {

namespace {

const QString area = QStringLiteral("window placement");

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

WindowPlacementStore::WindowPlacementStore(QString placementId, WindowAdapter &window, PreferenceStore &preferences, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_id(std::move(placementId))
    , m_window(window)
    , m_preferences(preferences)
    , m_saveTimer(clock)
{
}

WindowPlacementStore::~WindowPlacementStore()
{
    closePlacementStore();
}

WindowOptions WindowPlacementStore::windowOptions()
{
    // The size equals minWidth and minHeight in window_placement.cpp, the smallest that fitSize
    // gives at scale 1.
    return WindowOptions { QStringLiteral("VORDA Inspect"), QSize(360, 640), true, true };
}

// The id keeps windows apart: the id "main" gives "window_placement.main". With another prefix,
// placements already stored would not be found.
QString WindowPlacementStore::placementKey() const
{
    return QStringLiteral("window_placement.") + m_id;
}

// A read that fails counts as no saved placement, so the window opens as on a first start.
std::optional<QString> WindowPlacementStore::readPreference() const
{
    try {
        return m_preferences.read(placementKey());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A window already visible is left alone, and restore does not run for it. Nothing here is
// awaited, so the work is done by the time the caller gets the task.
QCoro::Task<> WindowPlacementStore::prepareWindow(std::function<void()> restore)
{
    if (m_window.isVisible())
        co_return;
    m_window.prepare(windowOptions());
    onWindowReady(restore);
}

void WindowPlacementStore::onWindowReady(const std::function<void()> &restore)
{
    try {
        restore();
    } catch (const WindowServiceMissing &) {
        // Without the window service the window is neither sized nor shown; other exceptions fall
        // back to the default size and still reach showAndFocus.
        return;
    } catch (const std::exception &e) {
        vordaLog(area, errorText(e));
        m_window.setSize(QSizeF(1440, 900));
        m_window.centre();
    }
    m_window.showAndFocus();
}

void WindowPlacementStore::attachPlacementListeners()
{
    if (m_attached)
        return;
    m_attached = true;
    m_subscription = connect(&m_window, &WindowAdapter::windowEvent, this, &WindowPlacementStore::onWindowEvent);
    // A quit that closes no window first would lose a save still waiting.
    if (QCoreApplication::instance())
        m_quitSubscription = connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &WindowPlacementStore::saveNow);
}

void WindowPlacementStore::restorePlacement()
{
    // Attached first, so that the listeners are in place even when a later step throws.
    attachPlacementListeners();
    const auto saved = parsePlacement(readPreference());

    QList<DisplayArea> displays;
    try {
        displays = m_window.displays();
    } catch (const WindowServiceMissing &) {
        throw;
    } catch (const std::exception &e) {
        // The list stays empty, which sends fitPlacement down its branch without displays.
        vordaLog(area, QStringLiteral("displays unavailable: ") + errorText(e));
    }

    const double r = m_window.pixelRatio();
    std::optional<QPointF> pointer;
    // fitPlacement looks at the pointer just when nothing is saved, so it is not asked for
    // otherwise. Multiplying by r turns it into physical pixels, the unit of the display
    // rectangles.
    if (!saved) {
        try {
            if (const auto p = m_window.pointer())
                pointer = *p * r;
        } catch (const WindowServiceMissing &) {
            throw;
        } catch (const std::exception &) {
        }
    }

    const PlacementFit fit = fitPlacement(pointer, displays, saved, r);
    const QRectF logical = toLogical(fit.rect, r);
    m_window.setPosition(logical.topLeft());
    m_window.setBounds(logical);

    QRect rect = fit.rect;
    // Here fitPlacement could give no better position than 0,0. The window centres itself and the
    // position is read back, so that the values recorded below match where it really is.
    if (displays.isEmpty() && !saved) {
        try {
            m_window.centre();
            const QRectF b = m_window.bounds();
            rect = QRect(QPoint(int(std::lround(b.left() * r)), int(std::lround(b.top() * r))), fit.rect.size());
        } catch (const WindowServiceMissing &) {
            throw;
        } catch (const std::exception &e) {
            vordaLog(area, QStringLiteral("centre unavailable: ") + errorText(e));
        }
    }

    // Kept for onWindowShown, which checks the size once the window appears.
    m_pendingBounds = rect;
    m_maximized = fit.maximized;
    // Dividing by the scale used for fitting gives the logical size back: 2160 physical pixels at
    // 1.5 are 1440. This is recorded before maximize, so the normal geometry is known even if the
    // window starts maximised.
    m_lastNormal = WindowPlacement { rect.x(), rect.y(), rect.width() / fit.scale, rect.height() / fit.scale, fit.maximized };
    if (fit.maximized)
        m_window.maximize();
}

void WindowPlacementStore::savePlacement()
{
    try {
        // The bounds in these states are not the ones to reopen with, so the stored placement
        // stays as it is.
        if (m_window.isMinimized() || m_window.isFullScreen())
            return;
        if (m_window.isMaximized()) {
            // Just the flag changes; taking the bounds here would replace the normal size with
            // that of the whole screen.
            m_maximized = true;
        } else {
            const QRectF b = m_window.bounds();
            const double r = m_window.pixelRatio();
            m_lastNormal = WindowPlacement { std::llround(b.left() * r), std::llround(b.top() * r), b.width(), b.height(), false };
            m_maximized = false;
        }
        // Empty when the window was maximised before any normal geometry was recorded: there is
        // nothing to save.
        if (!m_lastNormal)
            return;
        const QString text = m_lastNormal->withMax(m_maximized).toJson();
        // Avoids a write when nothing changed. m_lastJson is unset at the start and
        // restorePlacement does not fill it, so the first save writes even if the preference holds
        // the same text.
        if (m_lastJson == text)
            return;
        m_lastJson = text;
        try {
            m_preferences.write(placementKey(), text);
        } catch (const std::exception &) {
            // A failed write is dropped; the next settled placement tries again.
        }
    } catch (const WindowServiceMissing &) {
    }
}

void WindowPlacementStore::scheduleSave()
{
    m_saveTimer.start(saveDelayMs, [this] {
        savePlacement();
    });
}

void WindowPlacementStore::saveNow()
{
    // Stopped first, or the waiting timer would run savePlacement a second time.
    m_saveTimer.stop();
    savePlacement();
}

void WindowPlacementStore::cancelSave()
{
    m_saveTimer.stop();
}

void WindowPlacementStore::onWindowShown()
{
    if (!m_pendingBounds)
        return;
    const QRect pending = *m_pendingBounds;
    // Cleared before the checks, so the correction is tried once and later shows leave the user's
    // size alone.
    m_pendingBounds.reset();
    if (m_maximized)
        return;
    try {
        const QRectF b = m_window.bounds();
        const double r = m_window.pixelRatio();
        // Compares in physical pixels and tolerates a difference of 2 for rounding. With 2160
        // pending at r 1.5, a logical width of 1439 gives 2158.5 and is left; 1438 gives 2157 and
        // the bounds are set again.
        if (std::abs(b.width() * r - pending.width()) > 2 || std::abs(b.height() * r - pending.height()) > 2)
            m_window.setBounds(toLogical(pending, r));
    } catch (const WindowServiceMissing &) {
    }
}

void WindowPlacementStore::onWindowEvent(WindowEvent event)
{
    switch (event) {
    case WindowEvent::maximized:
        m_maximized = true;
        saveNow();
        break;
    case WindowEvent::unmaximized:
        m_maximized = false;
        scheduleSave();
        break;
    case WindowEvent::moved:
    case WindowEvent::resized:
    case WindowEvent::restored:
    case WindowEvent::leftFullScreen:
    case WindowEvent::screenChanged:
    case WindowEvent::pixelRatioChanged:
    case WindowEvent::metricsChanged:
        scheduleSave();
        break;
    case WindowEvent::minimized:
    case WindowEvent::enteredFullScreen:
        // savePlacement would return without saving in these states. Coming back raises restored
        // or leftFullScreen, which schedules a save again.
        cancelSave();
        break;
    case WindowEvent::hidden:
        saveNow();
        break;
    case WindowEvent::shown:
        onWindowShown();
        break;
    }
}

void WindowPlacementStore::closePlacementStore()
{
    // A waiting save is dropped, not written; call saveNow first to keep it. Closing twice does no
    // harm, and attachPlacementListeners may subscribe again afterwards.
    m_saveTimer.stop();
    if (m_attached) {
        m_attached = false;
        disconnect(m_subscription);
        disconnect(m_quitSubscription);
    }
}

} // namespace vorda
