/*
 * Maps a QWindow to the logical pixels, events and commands of WindowAdapter. Values read from Qt
 * go to device pixels through their screen's origin and scale, then are divided by the window's
 * pixel ratio; values to be set take the same path backwards. Qt's signals and filtered events
 * come out as one windowEvent signal, with state changes found by comparing against the last
 * states seen. Mouse events pass through the same filter, which starts edge resizing and sets the
 * cursor. The window is not owned: once it is destroyed, calls that need it throw
 * WindowServiceMissing.
 */
#include "qt_window_adapter.h"

#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <cmath>

namespace vorda {

namespace {

// Qt keeps each screen's top-left corner in device pixels and scales only what lies
// beyond it, so device pixels of a point are its screen's origin plus the scaled
// distance from it.
QPointF toDevice(QPointF dip, const QScreen *screen)
{
    if (!screen)
        return dip;
    const QPointF origin = screen->geometry().topLeft();
    // With an origin of 1920 and a ratio of 1.5, x = 2020 becomes 1920 + 100 * 1.5 = 2070.
    return origin + (dip - origin) * screen->devicePixelRatio();
}

QRectF deviceGeometry(const QScreen *screen)
{
    return QRectF(screen->geometry().topLeft(), QSizeF(screen->geometry().size()) * screen->devicePixelRatio());
}

// A point outside all screens takes the fallback, then the primary screen. With no display at all
// the result is null, which fromDevice and setBounds allow for.
const QScreen *screenAtDevice(QPointF device, const QScreen *fallback)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (deviceGeometry(screen).contains(device))
            return screen;
    }
    return fallback ? fallback : QGuiApplication::primaryScreen();
}

// The inverse of toDevice; the screen must be the one that holds the device point, or the wrong
// origin and ratio are applied.
QPointF fromDevice(QPointF device, const QScreen *screen)
{
    if (!screen)
        return device;
    const QPointF origin = screen->geometry().topLeft();
    return origin + (device - origin) / screen->devicePixelRatio();
}

QPoint rounded(QPointF p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

// Logical values handed in carry half a pixel towards the far side (c ± 0.5) / r,
// so scaling back and truncating lands on the physical pixel meant.
QPointF scaledTruncated(QPointF logical, double r)
{
    // Physical pixel 101 at r = 1.5 arrives as 101.5 / 1.5 = 67.67, scales back to 101.5 and
    // truncates to 101. Truncation goes towards zero, so -101.5 gives -101 as well.
    return QPointF(std::trunc(logical.x() * r), std::trunc(logical.y() * r));
}

// Expects at least one edge: whatever is not a corner, left or right counts as top or bottom.
Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge, top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    if ((left && top) || (right && bottom))
        return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom))
        return Qt::SizeBDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

} // namespace

Qt::Edges resizeEdgesAt(QPointF pos, QSizeF size, qreal border)
{
    Qt::Edges edges;
    if (border <= 0 || pos.x() < 0 || pos.y() < 0 || pos.x() >= size.width() || pos.y() >= size.height())
        return edges;
    // With a width of 800 and a border of 6, x below 6 is left and x from 794 is right. The left
    // and top edges win where a tiny window makes the bands overlap.
    if (pos.x() < border)
        edges |= Qt::LeftEdge;
    else if (pos.x() >= size.width() - border)
        edges |= Qt::RightEdge;
    if (pos.y() < border)
        edges |= Qt::TopEdge;
    else if (pos.y() >= size.height() - border)
        edges |= Qt::BottomEdge;
    return edges;
}

QtWindowAdapter::QtWindowAdapter(QWindow *window, QObject *parent)
    : WindowAdapter(parent)
    , m_window(window)
    , m_states(window->windowStates())
{
    window->installEventFilter(this);
    connect(window, &QWindow::windowStateChanged, this, &QtWindowAdapter::onStatesChanged);
    // Qt signals each coordinate by itself, so a diagonal move emits moved twice; width and height
    // behave the same for resized.
    connect(window, &QWindow::xChanged, this, [this] {
        emit windowEvent(WindowEvent::moved);
    });
    connect(window, &QWindow::yChanged, this, [this] {
        emit windowEvent(WindowEvent::moved);
    });
    connect(window, &QWindow::widthChanged, this, [this] {
        emit windowEvent(WindowEvent::resized);
    });
    connect(window, &QWindow::heightChanged, this, [this] {
        emit windowEvent(WindowEvent::resized);
    });
    connect(window, &QWindow::screenChanged, this, [this] {
        emit windowEvent(WindowEvent::screenChanged);
    });
    const auto metrics = [this] {
        emit windowEvent(WindowEvent::metricsChanged);
    };
    // A screen plugged in later needs its own connections, as the loop below covers only those
    // present now.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, metrics](QScreen *screen) {
        watchScreen(screen);
        metrics();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, metrics);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, metrics);
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
}

void QtWindowAdapter::watchScreen(QScreen *screen)
{
    const auto metrics = [this] {
        emit windowEvent(WindowEvent::metricsChanged);
    };
    connect(screen, &QScreen::geometryChanged, this, metrics);
    connect(screen, &QScreen::availableGeometryChanged, this, metrics);
    // Qt reports DPI changes for each screen, but only those of the screen the window is on affect
    // its pixel ratio.
    const auto ratio = [this, screen] {
        if (m_window && m_window->screen() == screen)
            emit windowEvent(WindowEvent::pixelRatioChanged);
    };
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, ratio);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, ratio);
}

QWindow &QtWindowAdapter::window() const
{
    if (!m_window)
        throw WindowServiceMissing();
    return *m_window;
}

void QtWindowAdapter::onStatesChanged()
{
    const Qt::WindowStates before = m_states;
    const Qt::WindowStates now = window().windowStates();
    // Stored before any signal goes out: a slot that changes the state again re-enters this method
    // and must compare with the current states, not the old ones.
    m_states = now;
    // States are flags that can be combined, so each is compared on its own and one change may
    // emit several events, such as restored and then maximized.
    const auto gained = [&](Qt::WindowState s) {
        return !(before & s) && (now & s);
    };
    const auto lost = [&](Qt::WindowState s) {
        return (before & s) && !(now & s);
    };
    if (gained(Qt::WindowMinimized))
        emit windowEvent(WindowEvent::minimized);
    if (lost(Qt::WindowMinimized))
        emit windowEvent(WindowEvent::restored);
    if (gained(Qt::WindowFullScreen))
        emit windowEvent(WindowEvent::enteredFullScreen);
    if (lost(Qt::WindowFullScreen))
        emit windowEvent(WindowEvent::leftFullScreen);
    if (gained(Qt::WindowMaximized))
        emit windowEvent(WindowEvent::maximized);
    if (lost(Qt::WindowMaximized))
        emit windowEvent(WindowEvent::unmaximized);
}

bool QtWindowAdapter::isVisible() const
{
    return window().isVisible();
}

QRectF QtWindowAdapter::bounds() const
{
    const QWindow &w = window();
    const QScreen *screen = w.screen();
    const double r = pixelRatio();
    const QRect g = w.geometry();
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    // The size has no origin to respect, so it is only scaled to device pixels and divided by r;
    // when the screen and window ratios agree it stays as Qt gave it.
    return QRectF(toDevice(g.topLeft(), screen) / r, QSizeF(g.size()) * scale / r);
}

bool QtWindowAdapter::isMaximized() const
{
    return window().windowStates() & Qt::WindowMaximized;
}

bool QtWindowAdapter::isFullScreen() const
{
    return window().windowStates() & Qt::WindowFullScreen;
}

bool QtWindowAdapter::isMinimized() const
{
    return window().windowStates() & Qt::WindowMinimized;
}

double QtWindowAdapter::pixelRatio() const
{
    return window().devicePixelRatio();
}

QList<DisplayArea> QtWindowAdapter::displays() const
{
    QList<DisplayArea> out;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect avail = screen->availableGeometry();
        const QPointF topLeft = toDevice(avail.topLeft(), screen);
        const QSizeF size = QSizeF(avail.size()) * screen->devicePixelRatio();
        // Position and size are rounded separately, since fractional ratios seldom give whole
        // pixels: 1707 * 1.5 = 2560.5 becomes 2561.
        out.append(DisplayArea { QRect(rounded(topLeft), QSize(int(std::lround(size.width())), int(std::lround(size.height())))), screen->devicePixelRatio() });
    }
    return out;
}

std::optional<QPointF> QtWindowAdapter::pointer() const
{
    const QPoint pos = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        return std::nullopt;
    // The screen under the pointer gives the device position, while the window's own ratio makes
    // it logical, so it is comparable with bounds() even on another display.
    return toDevice(pos, screen) / pixelRatio();
}

void QtWindowAdapter::prepare(const WindowOptions &options)
{
    QWindow &w = window();
    w.setWindowStates(Qt::WindowNoState);
    // The baseline follows the reset, so the next change is compared with a plain window.
    m_states = Qt::WindowNoState;
    Qt::WindowFlags flags = w.flags() | Qt::Window;
    if (options.frameless)
        flags |= Qt::FramelessWindowHint;
    w.setFlags(flags);
    if (!options.minimumSize.isEmpty())
        w.setMinimumSize(options.minimumSize);
    if (options.transparent) {
        // The surface format is used when the platform window is created; setting an alpha channel
        // afterwards would not change the existing surface.
        if (!w.handle()) {
            QSurfaceFormat format = w.format();
            format.setAlphaBufferSize(8);
            w.setFormat(format);
        }
        // A Qt Quick window paints its own background; without linking Qt Quick here.
        if (w.property("color").isValid())
            w.setProperty("color", QColor(0, 0, 0, 0));
    }
    w.setTitle(options.title);
}

void QtWindowAdapter::maximize()
{
    window().showMaximized();
}

void QtWindowAdapter::centre()
{
    QWindow &w = window();
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        throw std::runtime_error("no display");
    const QRect avail = screen->availableGeometry();
    const QSize size = w.frameGeometry().size();
    // Uses the size with the frame, matching setFramePosition. A frame of 800 x 600 in an area of
    // 1920 x 1040 at 0,0 goes to 560,220.
    w.setFramePosition(QPoint(avail.x() + (avail.width() - size.width()) / 2, avail.y() + (avail.height() - size.height()) / 2));
}

void QtWindowAdapter::setPosition(QPointF logical)
{
    QWindow &w = window();
    const QPointF device = scaledTruncated(logical, pixelRatio());
    // The target screen is found from the device point, not from the window's present screen,
    // because the move may cross to a display with another origin and scale.
    w.setPosition(rounded(fromDevice(device, screenAtDevice(device, w.screen()))));
}

void QtWindowAdapter::setBounds(QRectF logical)
{
    QWindow &w = window();
    const double r = pixelRatio();
    const QPointF device = scaledTruncated(logical.topLeft(), r);
    const QScreen *screen = screenAtDevice(device, w.screen());
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    // The size is divided by the target screen's scale: 1200 device pixels are 800 for Qt at a
    // scale of 1.5, but 1200 at a scale of 1.
    const QPointF deviceSize = scaledTruncated(QPointF(logical.width(), logical.height()), r);
    const QSizeF size(deviceSize.x() / scale, deviceSize.y() / scale);
    w.setGeometry(QRect(rounded(fromDevice(device, screen)), QSize(int(std::lround(size.width())), int(std::lround(size.height())))));
}

void QtWindowAdapter::setSize(QSizeF logical)
{
    QWindow &w = window();
    const double scale = w.screen() ? w.screen()->devicePixelRatio() : 1.0;
    // The position does not change here, so the window's present screen supplies the scale.
    const QSizeF size = logical * pixelRatio() / scale;
    w.resize(int(std::lround(size.width())), int(std::lround(size.height())));
}

void QtWindowAdapter::showAndFocus()
{
    QWindow &w = window();
    // Clears only the minimised flag, so a window that was also maximised keeps that state when it
    // returns.
    if (w.windowStates() & Qt::WindowMinimized)
        w.setWindowStates(w.windowStates() & ~Qt::WindowMinimized);
    w.show();
    w.raise();
    w.requestActivate();
}

bool QtWindowAdapter::startSystemMove()
{
    return window().startSystemMove();
}

bool QtWindowAdapter::startSystemResize(int edges)
{
    return window().startSystemResize(Qt::Edges(edges));
}

bool QtWindowAdapter::handleMouse(QEvent *event)
{
    QWindow &w = window();
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Edge resizing applies only to a normal window; in the other states the edges stay empty,
    // which also lets the cursor be reset below.
    const bool normal = !(w.windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    const Qt::Edges edges = normal ? resizeEdgesAt(mouse->position(), QSizeF(w.size()), m_border) : Qt::Edges();
    if (event->type() == QEvent::MouseButtonPress) {
        // Returning true swallows the press once the window system has taken over. If it refuses,
        // the press goes on to the window as an ordinary click.
        if (edges && mouse->button() == Qt::LeftButton)
            return w.startSystemResize(edges);
        return false;
    }
    // While a button is held a drag is under way, and the cursor stays as it is.
    if (mouse->buttons() != Qt::NoButton)
        return false;
    if (edges) {
        w.setCursor(cursorFor(edges));
        // Remembers that the cursor came from here, so that leaving the band does not unset one
        // that other code chose while the pointer was inside the window.
        m_cursorSet = true;
    } else if (m_cursorSet) {
        w.unsetCursor();
        m_cursorSet = false;
    }
    return false;
}

bool QtWindowAdapter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        emit windowEvent(WindowEvent::shown);
        break;
    // Closing may deliver both events, so listeners must accept hidden twice in a row.
    case QEvent::Hide:
    case QEvent::Close:
        emit windowEvent(WindowEvent::hidden);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        return handleMouse(event);
    default:
        break;
    }
    // The events are only observed; the window still has to handle them itself.
    return false;
}

} // namespace vorda
