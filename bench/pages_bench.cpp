// pages_bench: the list pages' figures over the test backend's generated data.
//
//   pages_bench [--rows N] [--backend PROGRAM]
//
// The backend fills every view with generated rows (200 000 in all: about 1 600 in each
// view these pages read); the mirror takes the pages' views; then each page opens in a
// window of 1280 x 800 with the inspector's access (every licence seen). For each page:
// the time from the navigation to its first frame with the page's data, the longest frame
// while its list scrolls from top to bottom, and the longest frame after each change of a
// tab or a search letter; for every phase the longest stall of the event loop. Run by hand
// on a release-like build (the ci preset); CI only builds it.
#include "app/access_context.h"
#include "app/access_source.h"
#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "backend/backend_client.h"
#include "bench_support.h"
#include "find_item.h"
#include "list_page_routes.h"
#include "preference_store.h"
#include "records/section/qel_licence.h"
#include "records/section/qel_magazine.h"
#include "records/section/qel_space_check.h"
#include "routes/router.h"
#include "screens/data/inspection_data.h"
#include "screens/data/section_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/inspections/inspections_controller.h"
#include "screens/licences/licences_controller.h"
#include "screens/page_routes.h"
#include "screens/start_inspection/start_inspection_controller.h"
#include "screens/today/today_controller.h"
#include "service_registry.h"
#include "store/vorda_repository.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_hooks.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <functional>

// Both modules are brought in as static plugins, which nothing else in the program refers to by
// name. Without these lines the linker could drop them, and the root component's import of
// Vorda.Ui would fail.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::bench;

namespace {

// The inspector's access, granted.
class BenchAccess final : public AccessSource
{
public:
    // The access is filled in here and never changed, so it is already known when the first page
    // asks for it.
    BenchAccess()
    {
        AccessContext granted;
        granted.name = QStringLiteral("Thandi Mokoena");
        granted.place = QStringLiteral("Gauteng Explosives Section");
        granted.permissions = PermissionSet({ permission::inspect, permission::licencesAll });
        m_access = granted;
    }
    [[nodiscard]] const std::optional<AccessContext> &access() const override
    {
        return m_access;
    }

private:
    // Handed out by reference, so this object has to outlive whatever reads it; main declares it
    // ahead of the router, the engine and the window.
    std::optional<AccessContext> m_access;
};

// Answers yes to every question, so that no check made through it can turn a navigation away. What
// the pages may show is set by the permissions in the access object above instead.
class SignedIn final : public RouteSession
{
public:
    [[nodiscard]] bool isSignedIn() const override
    {
        return true;
    }
    [[nodiscard]] bool isAccessKnown() const override
    {
        return true;
    }
    [[nodiscard]] bool hasAnyPermission(const QStringList &) const override
    {
        return true;
    }
};

// Frames of the window, as they are shown.
struct Frames {
    explicit Frames(QQuickWindow &window)
        : window(window)
    {
        // The signal may be emitted on the render thread. With the window as the context object
        // the lambda runs on the window's own thread, so the counter needs no lock.
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
            ++count;
        });
    }
    // The time from now until the next frame after whatever was just changed, in ms.
    double next()
    {
        QElapsedTimer t;
        t.start();
        // Read before the frame is asked for, so that a frame shown at once still counts as a new
        // one.
        const int before = count;
        // Asks for a frame even when the change touched nothing on screen. Without it such a
        // change would wait for the whole time-out.
        window.update();
        // The result is not looked at. When no frame comes the call ends after about 5000 ms,
        // which then shows in the figures as a very long frame.
        spinUntil(
            [this, before] {
                return count > before;
            },
            5000);
        return double(t.nsecsElapsed()) / 1e6;
    }
    QQuickWindow &window;
    // Goes up by one for each frame shown and is never reset; callers compare it with an earlier
    // reading.
    int count = 0;
};

// The plan for measuring one page. The functions look the controller up when they are called, so a
// phase can be built long before its page exists, but its changes may run only while its route is
// open.
struct PagePhase {
    const char *name;
    QString route;
    QString list; // the scrolling view's key
    std::function<bool()> read; // the page's first read has ended
    std::vector<std::function<void()>> changes; // tabs and search letters, one by one
};

// The open route's controller of that type; null while none is registered.
template<typename T> T *opened()
{
    // The check comes first so that find is asked only for a type that is registered. The pointer
    // is not owned, and callers fetch it anew each time instead of keeping it.
    ServiceRegistry &registry = ServiceRegistry::app();
    return registry.isRegistered<T>() ? &registry.find<T>() : nullptr;
}

// Adds one change for each letter typed and one for each letter deleted, twice the word's length
// in all. For "rand" the texts are r, ra, ran, rand, ran, ra, r and the empty text.
void typeInto(const std::function<void(const QString &)> &set, const QString &word, std::vector<std::function<void()>> &changes)
{
    // Each closure owns its copy of the setter and of the text, because it runs long after this
    // loop and its arguments are gone.
    for (qsizetype i = 1; i <= word.size(); ++i)
        changes.push_back([set, text = word.left(i)] {
            set(text);
        });
    // Starts one letter short, since the whole word was the last text typed, and ends with the
    // empty text, so the scrolling that follows runs without a search.
    for (qsizetype i = word.size() - 1; i >= 0; --i)
        changes.push_back([set, text = word.left(i)] {
            set(text);
        });
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QGuiApplication is constructed, so both variables must
    // be set before that. A platform or a display given by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads the variable again, so it covers the value set just above as well as one set by the
    // caller. A scene graph backend that was named outright is kept.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The list pages' figures over generated data."));
    parser.addHelpOption();
    const QCommandLineOption rowsOption(
        QStringLiteral("rows"), QStringLiteral("Generated rows over all views."), QStringLiteral("N"), QStringLiteral("200000"));
    const QCommandLineOption backendOption(
        QStringLiteral("backend"), QStringLiteral("The test backend program."), QStringLiteral("PROGRAM"), QStringLiteral(VORDA_TEST_BACKEND_PROGRAM));
    parser.addOptions({ rowsOption, backendOption });
    parser.process(app);

    QProcess server;
    // The row count is passed on as the text that was given; it is not parsed here.
    const std::optional<BenchBackend> backend = startBenchBackend(server, parser.value(backendOption),
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), QStringLiteral("demo"), QStringLiteral("--generate"),
            parser.value(rowsOption) });
    if (!backend)
        return 1;

    // Declared outside the try block, so the folder is removed only after the repository in it has
    // been closed at the end of main.
    QTemporaryDir folder;
    SettingsPreferenceStore preferences(folder.filePath(QStringLiteral("preferences.ini")));
    int exitCode = 0;
    try {
        // Must have ended before the sign-in, which fetches the configured repository.
        runVoid(VordaRepository::configure(benchRepositoryOptions(*backend, folder.path(), preferences)));
        signInDemoInspector();
        QElapsedTimer mirrorTime;
        mirrorTime.start();
        runVoid(testing::refreshListPageViews());
        VordaRepository &repository = VordaRepository::requireRepository();
        // These reads serve the counts alone. The clock is read in the print below, so the seconds
        // shown cover the refresh and the four reads together.
        const size_t inspections = run(repository.readAll<QelInspection>()).size();
        const size_t licences = run(repository.readAll<QelLicence>()).size();
        const size_t magazines = run(repository.readAll<QelMagazine>()).size();
        const size_t requests = run(repository.readAll<QelSpaceCheck>()).size();
        std::printf("pages_bench: %s rows generated; the mirror holds %zu inspections, %zu requests, %zu magazines, %zu licences (%.1f s)\n",
            qPrintable(parser.value(rowsOption)), inspections, requests, magazines, licences, double(mirrorTime.elapsed()) / 1000);
        std::fflush(stdout);

        // A missing font is reported and the run goes on, though text is then laid out with
        // another font.
        for (const QString &f : registerFonts())
            std::fprintf(stderr, "font did not load: %s\n", qPrintable(f));
        // The theme, the reduced motion and the access source are all in place before the first
        // QML object is created, so no page is timed while one of them changes.
        Theme theme(nullptr);
        Theme::setCurrent(&theme);
        ServiceRegistry &registry = ServiceRegistry::app();
        Motion::registered().setReduced(true);
        BenchAccess access;
        UiHooks::registered().access()->setSource(&access);
        WaitingScanStore waiting(preferences);
        registry.registerService(std::make_shared<InspectionData>(waiting, registry));
        registry.registerService(std::make_shared<SectionData>(registry));

        // The parts need one another in a ring: the routes want the stack, the stack wants the
        // router and the router wants the routes. The lambda breaks it by reading the pointer when
        // it is called; it gives null until the stack is made below, and no route is opened before
        // that.
        std::unique_ptr<RouterPageStack> pages;
        const auto stack = [&pages]() -> PageStack * {
            return pages.get();
        };
        const RoutePages table = testing::listPageRoutes(access, stack, registry, Clock::system());
        SignedIn session;
        // The cast gives the lambda the interface pointer as its return type. The session is
        // declared before the router and so outlives it.
        Router router(rootRoutes(table), [&session] {
            return static_cast<const RouteSession *>(&session);
        });
        pages = std::make_unique<RouterPageStack>(router);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Goes to stderr, so that QML warnings do not mix with the figures on stdout.
        QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
        });
        // The root component's text uses this name, so it has to be set before the component is
        // created.
        engine.rootContext()->setContextProperty(QStringLiteral("benchRouter"), &router);
        QQuickWindow window;
        window.resize(1280, 800);
        QQmlComponent component(&engine);
        // The address serves as the base for relative paths and as the name in error messages; the
        // text itself comes from the literal.
        component.setData(
            "import QtQuick\nimport Vorda.Ui\nRouteStack { anchors.fill: parent; router: benchRouter }", QUrl(QStringLiteral("qrc:/bench/Root.qml")));
        auto *root = qobject_cast<QQuickItem *>(component.create());
        if (!root)
            throw std::runtime_error(component.errorString().toStdString());
        // This makes the item a visual child, which also gives its anchors a parent to fill. It
        // does not hand over ownership, hence the delete at the end of the block.
        root->setParentItem(window.contentItem());
        window.show();
        Frames frames(window);
        // Draws the window once before any page is measured; otherwise the cost of the very first
        // frame would be added to the first page's opening time.
        frames.next();

        std::vector<PagePhase> phases;
        {
            PagePhase today { "today", routes::today, QStringLiteral("today-list"), {}, {} };
            // Right after the navigation the controller may not be registered yet, so null counts
            // as not read.
            today.read = [] {
                TodayController *c = opened<TodayController>();
                return c && c->reloads() > 0;
            };
            phases.push_back(today);
        }
        {
            PagePhase list { "inspections", page_routes::inspections, QStringLiteral("inspections-list"), {}, {} };
            list.read = [] {
                InspectionsController *c = opened<InspectionsController>();
                return c && c->reloads() > 0;
            };
            // No tab follows itself, so each step is a real change of the filter, and the last one
            // leaves "all" in force for the scrolling. The closures keep just the pointer, which
            // is enough for a string literal.
            for (const char *tab : { "done", "all", "waiting", "all" })
                list.changes.push_back([tab] {
                    // Not tested for null: the changes run after the read condition has held, and
                    // that needs a registered controller. The same goes for the other pages'
                    // changes.
                    opened<InspectionsController>()->setStatusFilter(QString::fromLatin1(tab));
                });
            phases.push_back(list);
        }
        {
            PagePhase start { "start", page_routes::startInspection, QStringLiteral("page-padding"), {}, {} };
            start.read = [] {
                StartInspectionController *c = opened<StartInspectionController>();
                return c && c->isLoaded();
            };
            // Five characters, the space among them, make ten changes.
            typeInto(
                [](const QString &text) {
                    opened<StartInspectionController>()->setSearchText(text);
                },
                QStringLiteral("mag 1"), start.changes);
            phases.push_back(start);
        }
        {
            PagePhase licencesPage { "licences", page_routes::licences, QStringLiteral("licences-list"), {}, {} };
            licencesPage.read = [] {
                LicencesController *c = opened<LicencesController>();
                return c && c->reloads() > 0;
            };
            // Comes first, so the search letters and the scrolling after them run within this
            // filter. With the eight changes for "rand" the page has nine.
            licencesPage.changes.push_back([] {
                opened<LicencesController>()->setLicenceFilter(QStringLiteral("section"));
            });
            typeInto(
                [](const QString &text) {
                    opened<LicencesController>()->setSearchText(text);
                },
                QStringLiteral("rand"), licencesPage.changes);
            phases.push_back(licencesPage);
        }

        StallMeter stalls;
        // Once false it stays false. It decides the closing line alone; a missed target does not
        // change the exit code.
        bool within = true;
        for (const PagePhase &phase : phases) {
            // Opening: from the navigation to the first frame once the page has read its data.
            stalls.start();
            QElapsedTimer opening;
            opening.start();
            router.replaceAll(phase.route);
            // Each phase waits for a controller type of its own, so the page before it cannot
            // satisfy the condition. A time-out ends the whole run.
            if (!spinUntil(phase.read, 20000))
                throw std::runtime_error(std::string("the page did not read: ") + phase.name);
            frames.next();
            const double openMs = double(opening.nsecsElapsed()) / 1e6;
            const double openStall = stalls.stopMs();

            // Changes: each tab or search letter, to its frame.
            stalls.start();
            double worstChange = 0;
            for (const auto &change : phase.changes) {
                // Started before the change, because the work done inside the setter itself
                // belongs to the figure as much as the frame after it.
                QElapsedTimer t;
                t.start();
                change();
                frames.next();
                worstChange = std::max(worstChange, double(t.nsecsElapsed()) / 1e6);
            }
            // With no changes the meter is left running and its figure is not used; the start
            // before the scrolling sets it back to zero.
            const double changeStall = phase.changes.empty() ? 0 : stalls.stopMs();

            // Scrolling: 120 px a frame from the top to the bottom of the page's list.
            auto *view = qobject_cast<QQuickItem *>(testing::findItem(window.contentItem(), phase.list));
            double worstScroll = 0;
            std::vector<double> scrollFrames;
            int steps = 0;
            stalls.start();
            // Without such a view the scroll figures stay at 0 and the line reports 0 frames over
            // nothing.
            if (view) {
                // A list view may move its origin away from 0 as it estimates the heights of its
                // rows, so the top is read and not assumed. The frame for this jump is not among
                // the scroll frames.
                view->setProperty("contentY", view->property("originY"));
                frames.next();
                // Ends at the bottom or after 2000 steps, which is 240 000 px. The end is tested
                // before each step, so a list that fits in the window gives no frames.
                for (; steps < 2000; ++steps) {
                    if (view->property("atYEnd").toBool())
                        break;
                    QElapsedTimer t;
                    t.start();
                    view->setProperty("contentY", view->property("contentY").toDouble() + 120);
                    frames.next();
                    scrollFrames.push_back(double(t.nsecsElapsed()) / 1e6);
                    worstScroll = std::max(worstScroll, scrollFrames.back());
                }
            }
            const double scrollStall = stalls.stopMs();
            // A list tells its rows; a scrolled page (the start page's form) only its height.
            QByteArray scrolled = "nothing";
            // An item without a property of this name gives an invalid value, which tells a list
            // from a plain scrolling view.
            if (view && view->property("count").isValid())
                scrolled = QByteArray::number(view->property("count").toInt()) + " rows";
            else if (view)
                scrolled = QByteArray::number(qRound(view->property("contentHeight").toDouble())) + " px";
            std::sort(scrollFrames.begin(), scrollFrames.end());
            // The upper of the two middle values for an even number: of 4 frames the one at index
            // 2.
            const double medianScroll = scrollFrames.empty() ? 0 : scrollFrames[scrollFrames.size() / 2];
            // Of 200 frames this is index 198, the second longest; with 100 frames or fewer it is
            // the longest itself.
            const double p99Scroll = scrollFrames.empty() ? 0 : scrollFrames[std::min(scrollFrames.size() - 1, scrollFrames.size() * 99 / 100)];
            // The stall while opening is printed but not held against a target.
            within = within && openMs <= 200 && std::max({ worstChange, worstScroll, changeStall, scrollStall }) <= 50;
            std::printf("%-12s open %.1f ms (longest stall %.1f ms); %zu changes: longest to frame %.1f ms, longest stall %.1f ms; "
                        "scroll %d frames over %s: frame median %.1f ms, 99th %.1f ms, longest %.1f ms, longest stall %.1f ms\n",
                phase.name, openMs, openStall, phase.changes.size(), worstChange, changeStall, steps, scrolled.constData(), medianScroll, p99Scroll,
                worstScroll, scrollStall);
            // Puts each page's line out at once, so the finished ones are there even if a later
            // page ends the run.
            std::fflush(stdout);
        }
        std::printf("pages_bench: %s\n", within ? "every page within 200 ms to open and 50 ms a frame" : "OVER the 200 ms / 50 ms targets");
        // Deleted by hand while the engine, the router and the window it uses are still alive.
        delete root;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "pages_bench: %s\n", e.what());
        exitCode = 1;
    }
    // Reached after success and failure alike. The repository is closed while the backend still
    // runs, and the backend is ended last.
    ServiceRegistry::app().releaseAtExit();
    VordaRepository::closeAtExit();
    server.terminate();
    server.waitForFinished(5000);
    return exitCode;
}
