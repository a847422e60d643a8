// The list pages in an offscreen window over the test backend and the route table, driven
// with real mouse and key events.
#include "find_item.h"
#include "list_pages_fixture.h"
#include "route_window.h"
#include "screens/today/today_screen.h"
#include "store/vorda_repository.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_clock.h"
#include "ui/ui_hooks.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// Runs the inspections, licences, start and Today pages end to end, from a press to what the
// backend receives and the window shows. Each test builds its own scene, shows it, opens a route
// and then finds items by their keys. Outcomes are read from the router, the recorded request
// bodies or the items' geometry, mostly by polling, since pages read and lay out asynchronously.
// The UI clock is installed before a test's scene exists and removed after the scene is gone.
// Every test ends by requiring that the window collected no warnings.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

// The fixture's router shown in a window, as the app shows it.
struct ListPagesScene : ListPagesFixture, RouteWindow {
    // Bases are built in the order listed and destroyed in reverse, so the window goes before the
    // fixture closes its routes.
    explicit ListPagesScene(QSize size = QSize(1280, 800))
        : RouteWindow(size)
    {
    }

    // Starting comes first because it opens the routes whose router is dereferenced at the end. A
    // test passes its own keys to see the pages as another kind of user.
    bool show(const QStringList &permissions = inspector)
    {
        if (!start(permissions))
            return false;
        // Set before the stack is shown and before a test opens its route, so the pages a test
        // opens are built with motion already reduced.
        Motion::registered().setReduced(true);
        // The hooks get the same access object that the session's guards read, so one later
        // setPermissions or setAccess changes both the pages and the routing.
        UiHooks::registered().access()->setSource(&access);
        return showRouteStack(*router, pageStack.get());
    }
};

const QString request011Start = QStringLiteral("request-start-APP-2026-011");
const QString magazine201Row = QStringLiteral("start-magazine-") + listed::magazine201;

// Sizes the window until the keyed item is that wide: the page's padding and the sidebar
// change with the window's width.
bool widenUntil(ListPagesScene &s, const QString &key, qreal width)
{
    // One resize may not be enough: when the sidebar or padding changes on the way, the item grows
    // by more or less than the window did. Each round measures again and corrects by what is still
    // missing.
    for (int step = 0; step < 6; ++step) {
        QQuickItem *item = s.find(key);
        if (!item)
            return false;
        // Positive when the item is too narrow. An item of 1100 px that should be 999 gives -101,
        // so the window loses 101 px.
        const qreal off = width - item->width();
        if (off == 0)
            return true;
        s.window.resize(s.window.width() + int(off), s.window.height());
        // A resize reaches the content item later, through events. Measuring before the two widths
        // agree would read the old layout and correct twice.
        if (!s.until([&] {
                return s.window.contentItem()->width() == s.window.width();
            }))
            return false;
        s.settle();
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, with init and cleanup around each one and around each
// data row. A slot ending in _data fills the table for the slot of the same name.
class ListPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // An empty result is required here, before a page is laid out, as text sizes decide many
        // of the positions compared below.
        QVERIFY(registerFonts().isEmpty());
        Theme::setCurrent(&m_theme);
    }
    void init()
    {
        // From the second test on, this assignment destroys the previous clock, which cleanup has
        // already uninstalled.
        m_clock = std::make_unique<TestClock>();
        setUiClock(m_clock.get());
    }
    void cleanup()
    {
        // Runs once the test function has returned, so its scene is already destroyed and no page
        // is left to ask for the time.
        setUiClock(nullptr);
    }

    // Follows one request from the waiting list through a held start to the inspection page and
    // back, where the request must have left the list.
    void theInspectionsListStartsFromARequest()
    {
        ListPagesScene s;
        QVERIFY(s.show());
        QVERIFY(s.router->replaceAll(page_routes::inspections));
        QVERIFY(s.shows(QStringLiteral("request-APP-2026-011")));
        // The expected sentence has 15 characters, so only the end of the description is compared.
        // The macro retries, as the count can arrive after the first row shows.
        QTRY_COMPARE(s.textOf(QStringLiteral("page-header-description")).right(15), QStringLiteral("4 wait for you."));

        QVERIFY(s.clickWhenReady(QStringLiteral("tab-done")));
        QVERIFY(s.shows(QStringLiteral("inspection-INS-0004")));
        // Choosing a tab filters the rows: a waiting request has no place among the done ones.
        QVERIFY(!s.find(QStringLiteral("request-APP-2026-011")));
        QCOMPARE(s.find(QStringLiteral("inspection-INS-0004"))->opacity(), 0.62);
        QVERIFY(s.clickWhenReady(QStringLiteral("tab-waiting")));

        // Held by the server: the pressed one says so, and none can be pressed.
        s.backend.holdNext(ListPagesFixture::startPath);
        // The hold is already set at this point. Pressed first, the start could be answered before
        // the text below is ever seen.
        QVERIFY(s.clickWhenReady(request011Start));
        QVERIFY(s.until([&s] {
            return s.textOf(request011Start) == QStringLiteral("Starting\u2026");
        }));
        QVERIFY(!s.find(request011Start)->isEnabled());
        // One start at a time: the other request's button is disabled too, though only the first
        // was pressed.
        QVERIFY(!s.find(QStringLiteral("request-start-APP-2026-012"))->isEnabled());
        // The body must have arrived before the release, or there might be nothing held to let go.
        QVERIFY(s.until([&s] {
            return !s.bodiesOf(QStringLiteral("qel_start_inspection")).isEmpty();
        }));
        s.backend.releaseHeld();
        QVERIFY(s.until([&s] {
            return s.route() == page_routes::inspection;
        }));

        // Back on the list, the started request is gone and the other one can be pressed again,
        // which shows that the busy state ended with the answer.
        s.router->pop();
        QVERIFY(s.shows(QStringLiteral("request-APP-2026-012")));
        QVERIFY(s.until([&s] {
            return !s.find(QStringLiteral("request-APP-2026-011")) && s.find(QStringLiteral("request-start-APP-2026-012"))->isEnabled();
        }));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Starts an inspection without a request: find a magazine, choose it and a mode, then check
    // the parameters sent.
    void aRoutineStartFromTheStartPage()
    {
        ListPagesScene s;
        QVERIFY(s.show());
        // The list is the first page and the start page opens above it, which gives the depth of 2
        // expected at the end.
        QVERIFY(s.router->replaceAll(page_routes::inspections));
        QVERIFY(s.clickWhenReady(QStringLiteral("inspection-start")));
        QVERIFY(s.clickWhenReady(QStringLiteral("start-find")));
        s.type(QStringLiteral("Highveld"));
        // Both halves matter: the wanted row is there and the other magazine's is gone, so the
        // search has really been applied.
        QVERIFY(s.until([&s] {
            return s.find(magazine201Row) && !s.find(QStringLiteral("start-magazine-") + listed::magazine101);
        }));
        QVERIFY(s.clickWhenReady(magazine201Row));
        QVERIFY(s.until([&s] {
            // The choice shows only in the colour of the mark's border. That is a grouped QML
            // property, so it is reached as an object first and its colour read from there.
            QQuickItem *mark = findShownItem(s.find(magazine201Row), QStringLiteral("radio-mark"));
            return mark && mark->property("border").value<QObject *>()->property("color").value<QColor>() == Theme::current()->brandOrange();
        }));
        QVERIFY(s.clickWhenReady(QStringLiteral("start-mode-spot")));
        QVERIFY(s.clickWhenReady(QStringLiteral("start-go")));
        QVERIFY(s.until([&s] {
            return s.route() == page_routes::inspection;
        }));
        // The procedure's arguments travel inside one object named p. The last body is the one
        // this press sent.
        const QJsonObject sent = s.bodiesOf(QStringLiteral("qel_start_inspection")).constLast().value(QStringLiteral("p")).toObject();
        QCOMPARE(sent.value(QStringLiteral("magazine_id")).toString(), listed::magazine201);
        QCOMPARE(sent.value(QStringLiteral("mode")).toString(), QStringLiteral("spot"));
        // The inspection page stands where the start page stood.
        QCOMPARE(s.router->depth(), 2);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // From 560 px the chip stands above the button in a column at the right; narrower,
    // both follow the text side by side.
    void theLicencesOfTheSectionAndTheirActions()
    {
        ListPagesScene s;
        // The access holds the section's licences and the right to inspect; the test goes on to
        // use the section tab and a licence's inspect button.
        QVERIFY(s.show({ permission::licencesAll, permission::inspect }));
        QVERIFY(s.router->replaceAll(page_routes::licences));
        const QString row = QStringLiteral("licence-") + listed::licence3;
        // Signed by the user: not the third.
        QVERIFY(s.shows(QStringLiteral("licence-6a000000-0000-4000-8000-000000000002")));
        QVERIFY(!s.find(row));
        QVERIFY(s.clickWhenReady(QStringLiteral("tab-section")));
        const QString inspect = QStringLiteral("licence-inspect-") + listed::licence3;
        QVERIFY(s.shows(row));
        QVERIFY(s.shows(QStringLiteral("licence-6a000000-0000-4000-8000-000000000001")));

        QVERIFY(s.clickWhenReady(QStringLiteral("licences-find")));
        s.type(QStringLiteral("rc-003"));
        QVERIFY(s.until([&s] {
            return !s.find(QStringLiteral("licence-6a000000-0000-4000-8000-000000000001"));
        }));

        // Gives an item's rectangle in the row's own coordinates. An item not shown gives an empty
        // rectangle, so the waits below stay false and poll on instead of reading a null item.
        const auto place = [&s, &row](const QString &key) {
            QQuickItem *item = findShownItem(s.find(row), key);
            return item ? item->mapRectToItem(s.find(row), QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        // The wide layout: the button ends flush with the row's right edge, and below the chip
        // must end there too, wholly above the button.
        QVERIFY(s.until([&] {
            return place(inspect).right() == s.find(row)->width();
        }));
        QCOMPARE(place(QStringLiteral("licence-stopped")).right(), s.find(row)->width());
        QVERIFY(place(QStringLiteral("licence-stopped")).bottom() <= place(inspect).top());

        // This width falls on the narrow side of the 560 px limit. The wait ends once the button
        // starts to the right of the chip, which cannot hold in the column layout.
        s.window.resize(520, 800);
        QVERIFY(s.until([&] {
            return place(inspect).left() > place(QStringLiteral("licence-stopped")).right();
        }));
        // Side by side, the chip begins at the row's left edge and both items share one vertical
        // centre.
        QCOMPARE(place(QStringLiteral("licence-stopped")).left(), 0.0);
        QCOMPARE(place(QStringLiteral("licence-stopped")).center().y(), place(inspect).center().y());

        QVERIFY(s.clickWhenReady(inspect));
        QVERIFY(s.until([&s] {
            // The route changes before the start page has read its magazines, so the wait asks for
            // the row as well.
            return s.route() == page_routes::startInspection && s.find(magazine201Row);
        }));
        QVERIFY(findShownItem(s.find(magazine201Row), QStringLiteral("radio-mark")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Follows two ways out of Today: a stopped magazine opens above it, while a tile takes its
    // place.
    void todayLeadsOn()
    {
        ListPagesScene s;
        QVERIFY(s.show());
        QVERIFY(s.router->replaceAll(QStringLiteral("/today")));
        QVERIFY(s.until([&s] {
            QQuickItem *tile = s.find(QStringLiteral("today-requests"));
            return tile && RouteWindow::textOf(findShownItem(tile, QStringLiteral("today-count"))) == QStringLiteral("2");
        }));
        // The kicker is the place name that setPermissions gives the access, in capitals.
        QCOMPARE(s.textOf(QStringLiteral("page-header-kicker")), QStringLiteral("GAUTENG EXPLOSIVES SECTION"));
        QVERIFY(s.find(QStringLiteral("today-stopped")));
        QVERIFY(s.clickWhenReady(QStringLiteral("today-stopped-") + listed::magazine201));
        QVERIFY(s.until([&s] {
            return s.route() == page_routes::inspection;
        }));
        // The stopped entry leads to the magazine's latest signed inspection, and does not start a
        // new one.
        QCOMPARE(s.routeParameter(QStringLiteral("id")), listed::inspection4);
        s.router->pop();
        QVERIFY(s.clickWhenReady(QStringLiteral("today-open")));
        QVERIFY(s.until([&s] {
            return s.route() == page_routes::inspections;
        }));
        // A depth of 1 shows that the tile replaced Today and did not stack the list on it.
        QCOMPARE(s.router->depth(), 1);
        QVERIFY(s.shows(QStringLiteral("tab-waiting")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The tiles share every row's places, and keep their items while the counts and the
    // access change, the access's going at a sign-out too: the page's frame gives way in
    // that same step, and nothing of the tiles is torn down under it.
    void todayTilesShareTheRowsAndKeepTheirItems()
    {
        ListPagesScene s(QSize(1600, 900));
        QVERIFY(s.show());
        QVERIFY(s.router->replaceAll(QStringLiteral("/today")));
        const QStringList names { QStringLiteral("today-requests"), QStringLiteral("today-open"), QStringLiteral("today-signed"),
            QStringLiteral("today-licences") };
        QVERIFY(s.until([&s] {
            return RouteWindow::textOf(findShownItem(s.find(QStringLiteral("today-requests")), QStringLiteral("today-count"))) == QStringLiteral("2");
        }));
        QQuickItem *grid = s.find(QStringLiteral("today-tiles"));
        QVERIFY(grid);
        // A QPointer turns null when its item is deleted, so a tile torn down later is noticed
        // without touching freed memory.
        QList<QPointer<QQuickItem>> tiles;
        for (const QString &name : names)
            tiles.append(findItem(grid, name));
        // True while each tile is alive, still a child of the grid and still the item found under
        // its name. The last check catches a replacement made under the same name.
        const auto kept = [&] {
            for (int i = 0; i < names.size(); ++i) {
                if (!tiles.at(i) || tiles.at(i)->parentItem() != grid || findItem(grid, names.at(i)) != tiles.at(i))
                    return false;
            }
            return true;
        };
        QVERIFY(kept());

        // The shown tiles in their places, row by row: the places of a row are shared
        // equally with 14 px between them, and a row is as tall as its tallest tile.
        const auto placed = [&](const QStringList &shown) {
            const int perRow = TodayScreen::tileColumns(grid->width());
            // With a grid of 1000 px and four places, three gaps take 42 px and each place gets
            // 958 / 4 = 239.5 px.
            const qreal place = (grid->width() - 14 * (perRow - 1)) / perRow;
            qreal rowTop = 0;
            for (int first = 0; first < shown.size(); first += perRow) {
                // The row's height must be known before a tile can be checked against it, hence
                // two passes over the same tiles.
                qreal tallest = 0;
                for (int i = first; i < std::min(first + perRow, int(shown.size())); ++i)
                    tallest = std::max(tallest, findItem(grid, shown.at(i))->implicitHeight());
                for (int i = first; i < std::min(first + perRow, int(shown.size())); ++i) {
                    const QQuickItem *tile = findItem(grid, shown.at(i));
                    if (!tile->isVisible() || tile->x() != (i - first) * (place + 14) || tile->y() != rowTop || tile->width() != place
                        || tile->height() != tallest)
                        return false;
                }
                rowTop += tallest + 14;
            }
            // The loop adds a gap after the last row too, so it is taken off again. Two rows of
            // 100 px tiles end at 228, and the grid is 214 px high.
            return qAbs(grid->implicitHeight() - (rowTop - 14)) < 0.01;
        };
        // These are window widths, not grid widths. The widest comes last, so the steps that
        // follow begin with all four tiles in one row.
        for (const auto &[width, perRow] : { std::pair { 900, 2 }, std::pair { 420, 1 }, std::pair { 1600, 4 } }) {
            s.window.resize(width, 900);
            QVERIFY2(s.until([&] {
                // The column count is checked as well as the places: until the resize takes
                // effect, the old layout would still pass placed on its own.
                return TodayScreen::tileColumns(grid->width()) == perRow && placed(names);
            }),
                qPrintable(QStringLiteral("%1 px").arg(width)));
            // Pictures are written only when the variable names a folder; otherwise the string is
            // empty and nothing is saved.
            if (const QString shots = qEnvironmentVariable("VORDA_TEST_SHOTS"); !shots.isEmpty())
                s.window.grabWindow().save(shots + QStringLiteral("/today-tiles-%1.png").arg(width));
        }

        // Fewer keys: the tiles left take the first places; the others hide. The window
        // changes its size before the next frame, with what the change let go deleted.
        s.setPermissions({ permission::licencesAll });
        // Deferred deletes are delivered by hand, as processEvents alone may leave them waiting.
        // Anything the change let go is thus really gone before the resize lays the tiles out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.window.resize(1500, 880);
        QCoreApplication::processEvents();
        QVERIFY(s.until([&] {
            // With this key the first two tiles hide and the last two move up to the first places,
            // so placed is given only those two.
            return placed({ QStringLiteral("today-signed"), QStringLiteral("today-licences") }) && !tiles.at(0)->isVisible() && !tiles.at(1)->isVisible();
        }));
        // Hidden tiles count as well: they must remain the same children of the grid, ready to be
        // shown again.
        QVERIFY(kept());
        s.setPermissions(ListPagesFixture::inspector);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.window.resize(1600, 900);
        QCoreApplication::processEvents();
        QVERIFY(s.until([&] {
            return placed(names);
        }));
        QVERIFY(kept());

        // The access goes, as at a sign-out: the splash takes the page's place.
        s.access.setAccess(std::nullopt);
        // Checked before events run, so this sees what the change did within its own step. The
        // check after settling covers what was put off.
        QVERIFY(kept());
        QVERIFY(s.shows(QStringLiteral("startup-splash")));
        s.settle();
        QVERIFY(kept());
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Every row has the places its width gives, shared equally with 14 px between them;
    // the places after the last tile stay empty, so that a tile keeps its width.
    void todayTilesStandInTheirPlaces_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<qreal>("gridWidth");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QList<qreal>>("xs");
        QTest::addColumn<qreal>("placeWidth");
        QTest::addColumn<QList<int>>("rows");
        // Unlike the fixture's list of the same name, this one has no licence key, so three tiles
        // show and not four.
        const QStringList inspector { permission::inspect };
        const QStringList holder { permission::licencesOwn };
        const QStringList three { QStringLiteral("today-requests"), QStringLiteral("today-open"), QStringLiteral("today-signed") };
        const QStringList two { QStringLiteral("today-signed"), QStringLiteral("today-licences") };
        // Four places of (1000 - 42) / 4 = 239.5 px; with the 14 px gap the next tiles start at
        // 253.5 and 507.
        QTest::newRow("inspector at 1000: the fourth place empty")
            << inspector << 1000.0 << three << QList<qreal> { 0, 253.5, 507 } << 239.5 << QList<int> { 0, 0, 0 };
        // One pixel less gives two places of (999 - 14) / 2 = 492.5 px, and the third tile starts
        // a new row at 0.
        QTest::newRow("inspector at 999: two to a row") << inspector << 999.0 << three << QList<qreal> { 0, 506.5, 0 } << 492.5 << QList<int> { 0, 0, 1 };
        QTest::newRow("inspector at 480") << inspector << 480.0 << three << QList<qreal> { 0, 247, 0 } << 233.0 << QList<int> { 0, 0, 1 };
        // 480 px is the least width with two places: (480 - 14) / 2 = 233. Below it a tile takes
        // the whole grid.
        QTest::newRow("inspector at 479: one to a row") << inspector << 479.0 << three << QList<qreal> { 0, 0, 0 } << 479.0 << QList<int> { 0, 1, 2 };
        QTest::newRow("licence holder at 1000: two of four places") << holder << 1000.0 << two << QList<qreal> { 0, 253.5 } << 239.5 << QList<int> { 0, 0 };
        QTest::newRow("licence holder at 999") << holder << 999.0 << two << QList<qreal> { 0, 506.5 } << 492.5 << QList<int> { 0, 0 };
        QTest::newRow("licence holder at 480") << holder << 480.0 << two << QList<qreal> { 0, 247 } << 233.0 << QList<int> { 0, 0 };
        QTest::newRow("licence holder at 479") << holder << 479.0 << two << QList<qreal> { 0, 0 } << 479.0 << QList<int> { 0, 1 };
    }
    void todayTilesStandInTheirPlaces()
    {
        QFETCH(QStringList, permissions);
        QFETCH(qreal, gridWidth);
        QFETCH(QStringList, tiles);
        QFETCH(qreal, placeWidth);
        ListPagesScene s(QSize(1400, 900));
        QVERIFY(s.show(permissions));
        QVERIFY(s.router->replaceAll(QStringLiteral("/today")));
        QVERIFY(s.shows(QStringLiteral("today-signed")));
        // The limits lie one pixel apart, so the grid itself must have the exact width; a window
        // width would not settle it.
        QVERIFY(widenUntil(s, QStringLiteral("today-tiles"), gridWidth));
        QQuickItem *grid = s.find(QStringLiteral("today-tiles"));

        QStringList shown;
        QList<qreal> xs;
        QList<qreal> tops;
        for (const char *name : { "today-requests", "today-open", "today-signed", "today-licences" }) {
            QQuickItem *tile = findShownItem(grid, QString::fromLatin1(name));
            // Hidden tiles stay in the grid, so only shown ones are collected, in the order of the
            // names above.
            if (!tile)
                continue;
            shown.append(tile->objectName());
            xs.append(tile->x());
            tops.append(tile->y());
            QCOMPARE(tile->width(), placeWidth);
        }
        QCOMPARE(shown, tiles);
        // QTEST looks up the expected column by its name, which is why xs and rows are not fetched
        // above.
        QTEST(xs, "xs");
        // Rows one under the other, 14 px apart.
        QList<qreal> rowTops = tops;
        std::sort(rowTops.begin(), rowTops.end());
        // Leaves each distinct top once, in ascending order, so its index is the row number. Tops
        // of 0, 0 and 114 leave 0 and 114, and the tiles get rows 0, 0 and 1.
        rowTops.erase(std::unique(rowTops.begin(), rowTops.end()), rowTops.end());
        QList<int> rows;
        for (const qreal top : tops)
            rows.append(int(rowTops.indexOf(top)));
        QTEST(rows, "rows");
        for (qsizetype row = 1; row < rowTops.size(); ++row) {
            // The first tile found in the row above stands for the whole row, as tiles of one row
            // share their height.
            const qsizetype above = tops.indexOf(rowTops.at(row - 1));
            QCOMPARE(rowTops.at(row), rowTops.at(row - 1) + findShownItem(grid, shown.at(above))->height() + 14);
        }
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // Nothing in the mirror: the note stands 16 px under the tabs, and no tab shows a count.
    void anEmptyListSaysSoUnderTheTabs()
    {
        ListPagesScene s;
        QVERIFY(s.show());
        // Wiped only after the scene has started, because starting fills the mirror from the
        // backend, and before the page opens and reads it.
        awaitTask(VordaRepository::wipeLocalMirror());
        QVERIFY(s.router->replaceAll(page_routes::inspections));
        QVERIFY(s.until([&s] {
            return s.textOf(QStringLiteral("inspections-note")).startsWith(QStringLiteral("Nothing waits for you. A company's"));
        }));
        s.settle();
        const QQuickItem *tabs = s.find(QStringLiteral("tab-strip-scroll"))->parentItem();
        QCOMPARE(RouteWindow::placeOf(s.find(QStringLiteral("inspections-note"))).top() - RouteWindow::placeOf(tabs).bottom(), 16.0);
        QVERIFY(s.find(QStringLiteral("tab-waiting")));
        QVERIFY(!s.find(QStringLiteral("tab-badge-waiting")));
        QVERIFY(s.textOf(QStringLiteral("page-header-description")).endsWith(QStringLiteral("Nothing waits for you.")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The count on the Waiting tab follows what waits; the other tabs show none.
    void theWaitingTabCountsWhatWaits()
    {
        ListPagesScene s;
        QVERIFY(s.show());
        // Asking for the service registers it, so this stands before the page is opened.
        LiveSyncService &live = s.liveSync();
        QVERIFY(s.router->replaceAll(page_routes::inspections));
        // The count is the badge's one text.
        const auto badge = [&s] {
            // A missing badge gives an empty text, which matches no count, so the waits poll on.
            QQuickItem *shown = s.find(QStringLiteral("tab-badge-waiting"));
            return shown && !shown->childItems().isEmpty() ? RouteWindow::textOf(shown->childItems().first()) : QString();
        };
        QVERIFY(s.until([&] {
            return badge() == QStringLiteral("4");
        }));
        for (const char *tab : { "tab-badge-done", "tab-badge-all" })
            QVERIFY2(!s.find(QString::fromLatin1(tab)), tab);

        // A new request reaches the mirror, and its view's counter moves.
        QelSpaceCheck request;
        request.id = QStringLiteral("3b000000-0000-4000-8000-0000000000ff");
        request.code = QStringLiteral("APP-2026-099");
        request.state = QStringLiteral("draft");
        request.createdAt = DateTime::fromFields(2026, 12, 19, 9, 0, 0, 0, true);
        LocalMirror &mirror = ListPagesFixture::repository().mirror();
        awaitTask(mirror.saveRecord(request, mirror.epoch()));
        // The counter moves after the record is saved, so the reading it sets off finds the new
        // request and the badge goes from 4 to 5.
        live.bumpCounters({ QStringLiteral("qel_space_checks") });
        QVERIFY(s.until([&] {
            return badge() == QStringLiteral("5");
        }));
        QVERIFY(s.shows(QStringLiteral("request-APP-2026-099")));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // A row's button opens its inspection; back from it, the list reads again.
    void anInspectionOpensFromItsRow_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inspection");
        QTest::addColumn<QString>("buttonText");
        QTest::newRow("an open one continues") << "tab-waiting"
                                               << "inspection-open-INS-0001" << QStringLiteral("2b000000-0000-4000-8000-000000000001")
                                               << QStringLiteral("Continue \u2192");
        QTest::newRow("a signed one opens") << "tab-done"
                                            << "inspection-open-INS-0004" << listed::inspection4 << QStringLiteral("Open");
    }
    void anInspectionOpensFromItsRow()
    {
        QFETCH(QString, tab);
        QFETCH(QString, button);
        QFETCH(QString, inspection);
        ListPagesScene s;
        QVERIFY(s.show());
        QVERIFY(s.router->replaceAll(page_routes::inspections));
        QVERIFY(s.clickWhenReady(tab));
        QVERIFY(s.shows(button));
        QTEST(s.textOf(button), "buttonText");
        // The list page stays in the stack under the inspection, so its controller can still be
        // asked after the way back.
        const InspectionsController *list = s.opened<InspectionsController>();
        QVERIFY(list);
        // Taken before the press, so a higher number later proves a new reading and not the page's
        // first one.
        const int reloads = list->reloads();
        QVERIFY(s.clickWhenReady(button));
        QVERIFY(s.until([&s] {
            return s.route() == page_routes::inspection;
        }));
        QCOMPARE(s.routeParameter(QStringLiteral("id")), inspection);
        QCOMPARE(s.router->depth(), 2);
        // Opening an existing inspection must not call the start procedure.
        QVERIFY(s.bodiesOf(QStringLiteral("qel_start_inspection")).isEmpty());

        s.router->pop();
        QVERIFY(s.until([&] {
            return s.route() == page_routes::inspections && list->reloads() > reloads;
        }));
        QVERIFY(s.shows(button));
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The problem line stands 10 px under the magazines (or their note), and the button
    // 16 px under it.
    void theStartPagesProblemLine_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("above");
        QTest::newRow("under a magazine") << "Highveld" << magazine201Row;
        // A search that matches no magazine leaves the note in the rows' place, so the line is
        // measured from the note.
        QTest::newRow("under the note") << "zzz"
                                        << "start-note";
    }
    void theStartPagesProblemLine()
    {
        QFETCH(QString, search);
        QFETCH(QString, above);
        ListPagesScene s;
        QVERIFY(s.show());
        QVERIFY(s.router->replaceAll(page_routes::startInspection));
        QVERIFY(s.until([&s] {
            const StartInspectionController *c = s.opened<StartInspectionController>();
            // The controller is not registered until its page is made, so it is asked for anew in
            // each poll and may be null at first.
            return c && c->isLoaded();
        }));
        QVERIFY(s.clickWhenReady(QStringLiteral("start-find")));
        s.type(search);
        // Nothing has been chosen: the search only filters. The press therefore gives the problem
        // text and starts nothing.
        QVERIFY(s.clickWhenReady(QStringLiteral("start-go")));
        QVERIFY(s.until([&s] {
            return s.textOf(QStringLiteral("page-problem")) == StartInspectionController::chooseFirst;
        }));
        s.settle();
        const QRectF problem = RouteWindow::placeOf(s.find(QStringLiteral("page-problem")));
        QVERIFY(s.find(above));
        QCOMPARE(problem.top() - RouteWindow::placeOf(s.find(above)).bottom(), 10.0);
        QCOMPARE(RouteWindow::placeOf(s.find(QStringLiteral("start-go"))).top() - problem.bottom(), 16.0);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

    // The page goes while the server holds its start; the answer then lands on nothing.
    void aPageClosedWhileItsStartIsHeld_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("the inspections list") << page_routes::inspections << request011Start;
        // This route names its magazine, so the button can start at once, without a choice on the
        // page.
        QTest::newRow("the start page") << page_routes::startFor(listed::magazine101) << QStringLiteral("start-go");
    }
    void aPageClosedWhileItsStartIsHeld()
    {
        QFETCH(QString, page);
        QFETCH(QString, button);
        ListPagesScene s;
        QVERIFY(s.show());
        QVERIFY(s.router->replaceAll(page));
        // The page has read what it shows.
        QVERIFY(s.until([&s] {
            const InspectionsController *list = s.opened<InspectionsController>();
            const StartInspectionController *start = s.opened<StartInspectionController>();
            // Either controller will do, since each data row opens only one of the two pages.
            return (list && list->reloads() > 0) || (start && start->isLoaded());
        }));
        s.backend.holdNext(ListPagesFixture::startPath);
        QVERIFY(s.clickWhenReady(button));
        // The page may go only after its request has reached the backend; otherwise no start would
        // be under way when it closes.
        QVERIFY(s.until([&s] {
            return !s.bodiesOf(QStringLiteral("qel_start_inspection")).isEmpty();
        }));
        QVERIFY(s.router->replaceAll(QStringLiteral("/today")));
        // Closed pages are released now, while the answer is still held, so that it finds its page
        // gone.
        s.router->releaseClosedPages();
        QVERIFY(s.shows(QStringLiteral("today-signed")));
        s.backend.releaseHeld();
        // The start's refresh runs and ends; nothing opens over Today.
        QVERIFY(s.until([&s] {
            // Starting the fixture read this view once already, so a count above 1 means that the
            // refresh after the start has come this far.
            return s.requestsTo(QStringLiteral("/rest/v1/qel_inspection_scans")) > 1;
        }));
        // That nothing happens cannot be polled for, so a late navigation gets a moment to show
        // itself before the route is read.
        QTest::qWait(100);
        QCOMPARE(s.route(), QStringLiteral("/today"));
        QCOMPARE(s.router->depth(), 1);
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join('\n')));
    }

private:
    // A member, because initTestCase hands out its address and the theme must outlive every test's
    // scene.
    Theme m_theme { nullptr };
    std::unique_ptr<TestClock> m_clock;
};

// The class with Q_OBJECT is defined in this source file, so its generated code is included below;
// without it the program would not link.
QTEST_MAIN(ListPagesTest)
#include "list_pages_test.moc"
