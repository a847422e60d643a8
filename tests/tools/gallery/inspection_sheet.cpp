/*
 * Draws each inspection state in light and dark at two widths, sixteen PNG files for the four
 * states. Every picture gets a new scene: the state's first function yields the inspection's id,
 * the scene opens it, and the second function brings the page into the wanted condition. The
 * window then grows to the page's height and is saved. A failed picture is reported and makes the
 * result false, but the remaining ones are still drawn.
 */
#include "inspection_sheet.h"

#include "inspection_scene.h"

#include <cstdio>
#include <functional>

namespace vorda::testing {

namespace {

struct InspectionState {
    QString name;
    // The inspection to open, found or made over the scene's backend.
    std::function<QString(InspectionScene &)> inspection;
    // What happens on the page before the picture.
    std::function<void(InspectionScene &)> fill;
};

// Keeps events running while it polls, so the scene's pending work can go on; gives up with false
// after 10 seconds.
bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 10000);
}

QList<InspectionState> inspectionStates()
{
    return {
        { QStringLiteral("spot-check-waiting"),
            [](InspectionScene &) {
                return demoInspection::openSpotCheck;
            },
            [](InspectionScene &s) {
                // Offline comes before the scans, so that the codes are still waiting when the
                // picture is taken.
                s.goOffline();
                for (const char *code : { "VRD-008-01", "VRD-009-02" })
                    s.controller->submitScan(QString::fromLatin1(code));
                waitFor([&s] {
                    return s.controller->waitingCodes().size() == 2;
                });
            } },
        { QStringLiteral("every-box"),
            [](InspectionScene &) {
                return demoInspection::openEveryBox;
            },
            [](InspectionScene &s) {
                s.controller->submitScan(QStringLiteral("VRD-001-03"));
                // The scan's result arrives later than submitScan returns; the answers below are
                // given only after this wait.
                waitFor([&s] {
                    return s.controller->lastScan().has_value();
                });
                s.clock.advance(ScanRoad::refreshPauseMs);
                awaitTask(s.controller->answer(QStringLiteral("locked"), true));
                awaitTask(s.controller->answer(QStringLiteral("clear"), false));
                s.controller->setChosenVerdict(QStringLiteral("not_in_order"));
                s.controller->setRemarksText(QStringLiteral("Grass against the east wall; the fire extinguisher is out of date."));
            } },
        { QStringLiteral("import"),
            [](InspectionScene &s) {
                // Makes a new inspection for each of the four pictures, in that picture's own
                // scene.
                return awaitTask(s.data.startInspection({ { QStringLiteral("application_id"), demoInspection::importRequest } }));
            },
            [](InspectionScene &s) {
                s.controller->setChosenVerdict(QStringLiteral("in_order"));
                s.controller->setSpaceAnswer(true);
            } },
        { QStringLiteral("signed-not-in-order"),
            [](InspectionScene &) {
                return demoInspection::signedNotInOrder;
            },
            [](InspectionScene &) {} },
    };
}

// Grows the window until the whole page shows, then writes it.
bool grabWholePage(InspectionScene &s, const QString &file)
{
    settle(300);
    // A taller window can change the layout and with it the content height, so the page is
    // measured again, at most four times.
    for (int step = 0; step < 4; ++step) {
        QQuickItem *padding = s.find(QStringLiteral("page-padding"));
        if (!padding)
            break;
        // Rounded up so that no part of a pixel row is cut off: content of 1310.4 in a height of
        // 860 misses 451, and a window 900 high becomes 1351.
        const int missing = int(std::ceil(padding->property("contentHeight").toReal() - padding->height()));
        if (missing <= 0)
            break;
        s.resize(QSize(s.window.width(), s.window.height() + missing));
        settle(200);
    }
    return saveGrab(s.window, file);
}

} // namespace

bool renderInspectionSheet(GalleryScene &gallery, const QString &out)
{
    bool ok = true;
    for (const InspectionState &state : inspectionStates()) {
        for (bool dark : { false, true }) {
            for (int width : { 1440, 420 }) {
                const QString file
                    = QStringLiteral("%1/inspection-%2-%3-%4.png").arg(out, state.name, dark ? "dark" : "light", width >= 600 ? "wide" : "narrow");
                Theme::current()->setDark(dark);
                bool drawn = false;
                {
                    // The inner block ends this scene before the next one starts; its warnings are
                    // printed while it still exists.
                    InspectionScene s;
                    if (s.start()) {
                        Motion::registered().setReduced(true);
                        if (s.open(state.inspection(s), QSize(width, 900))) {
                            state.fill(s);
                            drawn = grabWholePage(s, file);
                        }
                    }
                    for (const QString &warning : std::as_const(s.warnings))
                        std::fprintf(stderr, "%s\n", qPrintable(warning));
                }
                if (!drawn)
                    std::fprintf(stderr, "inspection picture failed: %s\n", qPrintable(file));
                ok = drawn && ok;
            }
        }
    }
    // The gallery's clock outlives the scenes and their clocks, so the UI is pointed back at it.
    setUiClock(&gallery.clock);
    return ok;
}

} // namespace vorda::testing
