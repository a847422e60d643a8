#pragma once

#include "clock.h"
#include "find_item.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace vorda::e2e {

// The user's hands and eyes on the application's window: items are found by their key
// (objectName) among what is visible, pressed at their centre with the mouse, and fed
// key strokes the way a keyboard or a hand scanner types them. Nothing here calls into
// the application: whatever it does, it does because of these events.
//
// Every step that can fail returns false and says why in a warning, so a road reads
//     QVERIFY(user.click("app-bar-person"));
// Waits end as soon as the item or text is there; the limit only bounds a road that broke.
class UserDriver
{
public:
    static constexpr int waitLimitMs = 20000;
    // A few frames: what a page does with a change has shown by then.
    static constexpr int settleMs = 50;

    UserDriver(QQuickWindow &window, TestClock &clock)
        : m_window(window)
        , m_clock(clock)
    {
    }

    [[nodiscard]] QQuickWindow &window() const
    {
        return m_window;
    }

    // The first visible item with this key, depth first through the window's items; null
    // when none shows.
    [[nodiscard]] QQuickItem *find(const QString &key) const
    {
        return testing::findShownItem(m_window.contentItem(), key);
    }

    // The keys of every visible item, in the order find looks at them.
    [[nodiscard]] QStringList visibleKeys() const
    {
        QStringList keys;
        visitVisible(m_window.contentItem(), [&](QQuickItem *item) {
            if (!item->objectName().isEmpty())
                keys.append(item->objectName());
            return false;
        });
        return keys;
    }

    // Waits for an item with this key to show.
    QQuickItem *waitFor(const QString &key, int limitMs = waitLimitMs) const
    {
        QQuickItem *item = nullptr;
        waitUntil(
            [&] {
                return (item = find(key)) != nullptr;
            },
            limitMs,
            [&] {
                return QStringLiteral("no visible item \"%1\"; the visible keys: %2").arg(key, visibleKeys().join(QStringLiteral(", ")));
            });
        return item;
    }

    // Waits until no item with this key shows.
    bool waitGone(const QString &key, int limitMs = waitLimitMs) const
    {
        return waitUntil(
            [&] {
                return find(key) == nullptr;
            },
            limitMs,
            [&] {
                return QStringLiteral("\"%1\" still shows").arg(key);
            });
    }

    // The text the item shows: a field's or a label's own text, anything else's the texts
    // inside it, one a line.
    [[nodiscard]] QString text(const QString &key) const
    {
        QQuickItem *item = find(key);
        if (!item)
            return {};
        const QVariant own = item->property("text");
        return own.isValid() ? own.toString() : linesOf(item).join(QLatin1Char('\n'));
    }

    // Waits until the item with this key shows a text that contains part.
    bool waitForText(const QString &key, const QString &part, int limitMs = waitLimitMs) const
    {
        return waitUntil(
            [&] {
                return text(key).contains(part);
            },
            limitMs,
            [&] {
                return QStringLiteral("\"%1\" does not show \"%2\"; it shows \"%3\"").arg(key, part, text(key));
            });
    }

    // Waits until one of the texts inside the item with this key is exactly line (a count
    // in a tile, say, rather than any text that holds its digits).
    bool waitForLine(const QString &key, const QString &line, int limitMs = waitLimitMs) const
    {
        const auto lines = [&] {
            QQuickItem *item = find(key);
            return item ? linesOf(item) : QStringList();
        };
        return waitUntil(
            [&] {
                return lines().contains(line);
            },
            limitMs,
            [&] {
                return QStringLiteral("\"%1\" has no line \"%2\"; its lines: %3").arg(key, line, lines().join(QStringLiteral(" / ")));
            });
    }

    // Waits until the item with this key shows with this value of one of its properties
    // (a chip's "selected", a switch's "checked").
    bool waitForProperty(const QString &key, const char *name, const QVariant &value, int limitMs = waitLimitMs) const
    {
        const auto current = [&] {
            const QQuickItem *item = find(key);
            return item ? item->property(name) : QVariant();
        };
        return waitUntil(
            [&] {
                return current() == value;
            },
            limitMs,
            [&] {
                return QStringLiteral("\"%1\" does not show %2 %3; it shows %4")
                    .arg(key, QLatin1String(name), value.toString(), current().isValid() ? current().toString() : QStringLiteral("nothing"));
            });
    }

    // Waits until the item with this key has the keyboard focus.
    bool waitForFocus(const QString &key, int limitMs = waitLimitMs) const
    {
        const auto focused = [this] {
            const QQuickItem *item = m_window.activeFocusItem();
            return item ? item->objectName() : QStringLiteral("<nothing>");
        };
        return waitUntil(
            [&] {
                return focused() == key;
            },
            limitMs,
            [&] {
                return QStringLiteral("\"%1\" does not get the focus (\"%2\" has it)").arg(key, focused());
            });
    }

    // Waits for the item with this key and brings it into view the way a user does: with
    // the mouse wheel over the page, down while it is not there or lies below what shows,
    // up while it lies above. Lists make their rows only as they scroll in, so a row that
    // is not found yet may still be further down.
    QQuickItem *reveal(const QString &key) const
    {
        const QDeadlineTimer deadline(waitLimitMs);
        int idleSteps = 0;
        QRectF last;
        while (!deadline.hasExpired()) {
            QQuickItem *item = find(key);
            // An item is where it shows once the page has laid it out: the same place twice
            // over a few frames (a row that the page just made again may stand anywhere yet).
            if (item && inView(item)) {
                const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (rect == last)
                    return item;
                last = rect;
                QTest::qWait(settleMs);
                continue;
            }
            last = QRectF();
            QQuickItem *scroller = item ? scrollerOf(item) : find(QStringLiteral("page-padding"));
            bool moved = false;
            if (scroller) {
                const bool down = !item || item->mapToItem(scroller, QPointF(0, item->height() / 2)).y() > scroller->height() / 2;
                moved = wheel(scroller, down);
            }
            // A page that cannot scroll further that way, with nothing new: only waiting helps.
            idleSteps = moved ? 0 : idleSteps + 1;
            QTest::qWait(idleSteps > 0 ? 50 : 10);
        }
        qWarning(
            "after %d ms: \"%s\" is not in view; the visible keys: %s", waitLimitMs, qPrintable(key), qPrintable(visibleKeys().join(QStringLiteral(", "))));
        return nullptr;
    }

    // A press and release of the left button at the centre of the item with this key,
    // once it shows, brought into view first.
    bool click(const QString &key) const
    {
        QQuickItem *item = reveal(key);
        if (!item)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    // Key strokes into whatever has the focus (plain ASCII text).
    void type(const QString &text) const
    {
        for (const QChar c : text)
            QTest::keyClick(&m_window, c.toLatin1());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(&m_window, key, modifiers);
    }

    // Clicks the field, selects what it holds and types text over it.
    bool fill(const QString &key, const QString &text) const
    {
        if (!click(key))
            return false;
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
        return true;
    }

    // A hand scanner of the keyboard kind: the code's characters as fast key strokes, then
    // Enter, while no text field has the focus (else the field would take them).
    bool scan(const QString &code) const
    {
        if (const QQuickItem *focused = m_window.activeFocusItem(); focused && isTextField(focused)) {
            qWarning("a text field (\"%s\") has the focus: the scanner's keys would go into it", qPrintable(focused->objectName()));
            return false;
        }
        // The application's clock does not move between the strokes: they come at once.
        type(code);
        press(Qt::Key_Return);
        return true;
    }

    // Time passes for the application, in steps, with its events handled between them.
    void passTime(qint64 ms) const
    {
        constexpr qint64 step = 100;
        for (qint64 passed = 0; passed < ms; passed += step) {
            m_clock.advance(std::min(step, ms - passed));
            QCoreApplication::processEvents();
        }
    }

    // Time passes for the application until the item with this key shows (or, with gone,
    // no longer shows), at most limitMs of it; between its steps the events (network
    // answers among them) come in.
    bool passTimeUntilShown(const QString &key, qint64 limitMs, bool gone = false) const
    {
        constexpr qint64 step = 100;
        for (qint64 passed = 0; (find(key) == nullptr) != gone; passed += step) {
            if (passed >= limitMs) {
                qWarning("after %lld ms of the application's time: \"%s\" %s", static_cast<long long>(limitMs), qPrintable(key),
                    gone ? "still shows" : "does not show");
                return false;
            }
            m_clock.advance(step);
            QTest::qWait(5);
        }
        return true;
    }
    bool passTimeUntilGone(const QString &key, qint64 limitMs) const
    {
        return passTimeUntilShown(key, limitMs, true);
    }

    // The window as it looks now, as a PNG in folder; the file's path, empty when it failed.
    QString screenshot(const QString &folder, const QString &name) const
    {
        QDir().mkpath(folder);
        QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        return m_window.grabWindow().save(file) ? file : QString();
    }

private:
    // Waits for done; when the limit passes first, warns why and gives false.
    static bool waitUntil(const std::function<bool()> &done, int limitMs, const std::function<QString()> &why)
    {
        const QDeadlineTimer deadline(limitMs);
        while (!done()) {
            if (deadline.hasExpired()) {
                qWarning("after %d ms: %s", limitMs, qPrintable(why()));
                return false;
            }
            QTest::qWait(10);
        }
        return true;
    }

    // Depth first through the visible items under item, until visit gives true.
    static bool visitVisible(QQuickItem *item, const std::function<bool(QQuickItem *)> &visit)
    {
        if (!item || !item->isVisible())
            return false;
        if (visit(item))
            return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem *child) {
            return visitVisible(child, visit);
        });
    }

    // The scene's rectangle that shows of the item: the window, cut by every ancestor that
    // clips (a scrolling page, a list).
    [[nodiscard]] QRectF shownArea(const QQuickItem *item) const
    {
        QRectF area(QPointF(0, 0), m_window.size());
        for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (up->clip())
                area &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
        }
        return area;
    }

    // Wholly in view, or, for an item taller than what shows, its centre is.
    [[nodiscard]] bool inView(const QQuickItem *item) const
    {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF area = shownArea(item);
        return area.contains(rect) || (rect.height() > area.height() && area.contains(rect.center()));
    }

    // The nearest ancestor that scrolls.
    static QQuickItem *scrollerOf(QQuickItem *item)
    {
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (up->inherits("QQuickFlickable"))
                return up;
        }
        return nullptr;
    }

    // A turn of the wheel (two notches) over the middle of the scrolling item, and the
    // scroll it starts played out; false when nothing moved.
    bool wheel(QQuickItem *scroller, bool down) const
    {
        const qreal before = scroller->property("contentY").toReal();
        const QPointF at = scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() / 2));
        QWheelEvent event(at, m_window.mapToGlobal(at), QPoint(), QPoint(0, down ? -2 * 120 : 2 * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The page tells one turn from a burst of them by their times.
        m_wheelTime += 500;
        event.setTimestamp(m_wheelTime);
        QCoreApplication::sendEvent(&m_window, &event);
        // A scroll that goes on longer ends the step; the next one looks again.
        const bool settled = QTest::qWaitFor(
            [scroller] {
                return !scroller->property("moving").toBool();
            },
            2000);
        Q_UNUSED(settled);
        return !qFuzzyCompare(1 + before, 1 + scroller->property("contentY").toReal());
    }

    static bool isTextField(const QQuickItem *item)
    {
        return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    }

    // Every text shown in the item and inside it, its own first.
    static QStringList linesOf(QQuickItem *item)
    {
        QStringList lines;
        visitVisible(item, [&](QQuickItem *each) {
            if (const QString own = each->property("text").toString(); !own.isEmpty())
                lines.append(own);
            return false;
        });
        return lines;
    }

    QQuickWindow &m_window;
    TestClock &m_clock;
    mutable ulong m_wheelTime = 0;
};

} // namespace vorda::e2e
