/*
 * Drives the inspection page in a window against a test backend and checks the texts and items
 * shown, the controller's state and the requests that reach the server. For each test, init builds
 * a fresh scene with the inspect permission, and cleanup checks the scene's warnings before it
 * drops it; the theme object lives as long as the test object. A test arranges server rows, kept
 * scans or access first, then opens an inspection, finds items by key, clicks or types, and waits
 * for the outcome. Rows changed on the backend reach the device's data through
 * refreshAndReconcile, so that call stands between a change and the page that should show it.
 */
#include "detach.h"
#include "inspection_scene.h"
#include "ui/fonts.h"
#include "ui/formats.h"
#include "ui/motion.h"
#include "ui/theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

// Needed where the QML modules are linked in statically: without a reference to the plugin the
// linker may drop it, and the page's imports would then fail at run time.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

// The full paths are for holding and counting requests; lastBody takes the bare function name
// instead.
const QString sitePath = QStringLiteral("/rest/v1/rpc/qel_answer_site");
const QString signPath = QStringLiteral("/rest/v1/rpc/qel_sign_inspection");

} // namespace

// The inspection page over the test backend's demo inspections, driven with real keys
// and clicks.
class InspectionPageTest : public QObject
{
    Q_OBJECT

    Theme m_theme { nullptr };
    // Replaced in init and dropped in cleanup. The helpers below use it without a null check, so
    // they may run only while a test is under way.
    std::unique_ptr<InspectionScene> s;

    // Widens the window until the item is exactly `width` wide (the shell's sidebar and
    // padding lie around it).
    bool widen(QQuickItem *item, qreal width)
    {
        // Each step adds the gap still left to the window's width. One step may not do, because
        // the layout around the item can change with the window, so the width is measured again
        // each time.
        for (int step = 0; step < 6; ++step) {
            if (qFuzzyCompare(item->width(), width))
                return true;
            // An item 1100 wide in a window 1400 wide, asked for 980, makes the window 1400 + (980
            // - 1100) = 1280. The height stays as it is.
            s->resize(QSize(s->window.width() + int(width - item->width()), s->window.height()));
            // Runs the event loop, so that the resize and the new layout are through before the
            // width is read again.
            QTest::qWait(20);
        }
        // Reached when the width did not settle; callers wrap the call in QVERIFY, so later checks
        // never run at a wrong width.
        return false;
    }

    // Another device answers Yes to a check of the open inspection; the page reloads, and
    // this returns as soon as the controller has the new inspection, before the page is
    // drawn again.
    bool answeredElsewhere(const char *column)
    {
        // The server's row changes first and the device's copy follows; the controller still holds
        // the old inspection until its own reload.
        s->backend.updateRows(QStringLiteral("qel_inspections"), demoInspection::openEveryBox, { { QLatin1String(column), true } });
        awaitTask(refreshAndReconcile<QelInspection>());
        // Set up before the reload begins, so that the signal cannot go by unseen.
        QSignalSpy taken(s->controller.get(), &InspectionController::inspectionChanged);
        // Started without being awaited: awaiting the whole reload could give the page time to
        // draw, and the moment before that drawing is what callers need.
        detach(QStringLiteral("reload"), s->controller->reloadInspection());
        return taken.wait(10000);
    }

    // The window has drawn a frame: the page is laid out as the user sees it.
    bool drawn()
    {
        QSignalSpy swapped(&s->window, &QQuickWindow::frameSwapped);
        // Asks for a frame even if nothing has changed; without it a window at rest might swap
        // none and the wait would run out.
        s->window.update();
        return swapped.wait(10000);
    }
    // Reads the backend's own row rather than the device's copy, so a test can tell what the
    // server really took in.
    QJsonObject serverRow(const QString &inspectionId) const
    {
        for (const QJsonObject &row : s->backend.rows(QStringLiteral("qel_inspections"))) {
            if (row.value(QStringLiteral("id")).toString() == inspectionId)
                return row;
        }
        // An empty object gives undefined for any column, which is not equal to JSON null; a check
        // for null therefore fails when the row is not there.
        return {};
    }

    // The item's top, or its bottom, in the coordinates of the item of the key `within`.
    qreal topIn(QQuickItem *item, const QString &within) const
    {
        // The key must be on the page: with a null item Qt maps to the scene, and the result would
        // count from the window's top instead.
        return item->mapToItem(s->find(within), QPointF(0, 0)).y();
    }
    qreal bottomIn(QQuickItem *item, const QString &within) const
    {
        return topIn(item, within) + item->height();
    }
    // Changes the server's rows of a table that belong to the inspection, or its
    // application, for the column `owner`.
    void patchRowsOf(const QString &table, const char *owner, const QString &ownerId, const QJsonObject &patch)
    {
        // Rows are picked by the owner column but patched one by one by their own id. The device
        // sees nothing of it until the caller refreshes that table.
        for (const QJsonObject &row : s->backend.rows(table)) {
            if (row.value(QLatin1String(owner)).toString() == ownerId)
                s->backend.updateRows(table, row.value(QStringLiteral("id")).toString(), patch);
        }
    }

    // Gives null when the scene does not start, since QVERIFY returns without a value and so
    // cannot stand in a function that returns one; init checks the result.
    std::unique_ptr<InspectionScene> startScene(const QStringList &permissions = { permission::inspect })
    {
        auto scene = std::make_unique<InspectionScene>();
        if (!scene->start(permissions))
            return nullptr;
        return scene;
    }

private slots:
    void initTestCase()
    {
        // Done once and before the first scene, because the widths and line breaks the tests
        // measure depend on the fonts.
        QVERIFY(registerFonts().isEmpty());
        Theme::setCurrent(&m_theme);
    }
    void init()
    {
        // Set again for each test and before the scene is built, so the page never starts with
        // full motion.
        Motion::registered().setReduced(true);
        s = startScene();
        QVERIFY(s);
    }
    void cleanup()
    {
        // The scene is null here when init could not start it; that failure is already reported,
        // and there are no warnings to read.
        if (s)
            QVERIFY2(s->warnings.isEmpty(), qPrintable(s->warnings.join(QLatin1Char('\n'))));
        s.reset();
    }

    // An open inspection shows the verdict as a form and no strip of a signed verdict. The lot's
    // 2/3 is the starting point that aTypedCodeAndEnter later moves to 3/3.
    void theHeadAndTheParts()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        QTRY_VERIFY(s->find("inspection-back"));
        QCOMPARE(s->textOf("inspection-back-tail"), QStringLiteral("INS-0001"));
        QCOMPARE(s->textOf("page-header-kicker"), QStringLiteral("MAG-101 · RAND BLASTING QUARRY"));
        QCOMPARE(s->textOf("page-header-title"), QStringLiteral("Rand Blasting (Pty) Ltd"));
        QCOMPARE(s->find("inspection-reason")->property("text").toString(), QStringLiteral("ROUTINE"));
        QVERIFY(s->find("part-boxes"));
        QVERIFY(s->find("part-rules"));
        QVERIFY(s->find("verdict"));
        QVERIFY(!s->find("verdict-strip"));
        QCOMPARE(s->textOf("licence-note"),
            QStringLiteral("Licence lines are checked against the register in 3 · The rules. The space bars show only before an import permit."));
        QCOMPARE(s->textIn("lot-B24-001", "lot-count"), QStringLiteral("2/3"));
        QCOMPARE(s->textIn("lot-B24-001", "lot-detail"), QStringLiteral("B24-001 · ends 1 May 2027"));
        // The breadcrumb goes back to the page before.
        s->click(s->find("inspection-back"));
        // The scene's pages count the request to go back, so one click must give exactly one.
        QCOMPARE(s->pages.backs, 1);
    }

    // An empty id matches no inspection, so once the reload is done the page must settle on the
    // missing note and leave neither the looking note nor an empty form.
    void anInspectionNotOnTheDevice()
    {
        QVERIFY(s->open(QString()));
        QTRY_VERIFY(s->find("inspection-missing"));
        QCOMPARE(s->textOf("inspection-missing"), QStringLiteral("This inspection is not on this device yet."));
        QVERIFY(!s->find("inspection-looking"));
        QVERIFY(!s->find("part-boxes"));
    }

    // Before its first reload is done the page says it is looking, and shows a problem the
    // scans tell meanwhile; the problem stays once the inspection is there.
    void lookingBeforeTheFirstReload()
    {
        // Once the window is up, showing the page runs no events, so the reload that its
        // controller began cannot have come back before the checks below.
        QVERIFY(s->open(demoInspection::signedInOrder));
        QVERIFY(s->show(demoInspection::openEveryBox));
        QVERIFY(!s->controller->loaded());
        QVERIFY(s->find("inspection-looking"));
        QCOMPARE(s->textOf("inspection-looking"), QStringLiteral("Looking…"));
        QVERIFY(!s->find("inspection-problem"));
        // Puts the problem in through the controller's base class, in place of a real scan that
        // fails. It must appear beside the looking note, not instead of it.
        static_cast<ScanRoadPage &>(*s->controller).setProblem(QStringLiteral("A problem while looking."));
        QVERIFY(s->find("inspection-looking"));
        QCOMPARE(s->textOf("inspection-problem"), QStringLiteral("A problem while looking."));
        QVERIFY(!s->find("part-boxes"));

        // The reload that ends the looking must not clear the problem: it was told before the
        // inspection came, and the user may not have read it yet.
        QTRY_VERIFY(s->find("part-boxes"));
        QVERIFY(!s->find("inspection-looking"));
        QCOMPARE(s->textOf("inspection-problem"), QStringLiteral("A problem while looking."));
    }

    // Until the access is known, and while it is refused, the start-up splash stands in.
    void theSplashWithoutAccess()
    {
        // No value means the access is not known yet. It is set before the page opens, so the
        // header cannot show even for a moment on the scene's first permissions.
        s->access.setAccess(std::nullopt);
        QVERIFY(s->open(demoInspection::openEveryBox));
        QTRY_VERIFY(s->find("startup-splash"));
        QVERIFY(!s->find("inspection-header"));
        s->access.setAccess(refusalOf(QStringLiteral("Not in this section"), QStringLiteral("Ask your admin.")));
        QTRY_VERIFY(s->find("startup-splash"));
        QVERIFY(!s->find("inspection-header"));
        // The same page comes up in place once access is granted; it is not opened again.
        s->grant({ permission::inspect });
        QTRY_VERIFY(s->find("inspection-header"));
        QVERIFY(!s->find("startup-splash"));
    }

    // Checks both sides of each width limit: 980 and 979 for the two columns, 560 and 559 for the
    // count tiles. The limits are widths of the items themselves, which is why widen measures the
    // item and not the window.
    void thePageAndTheBoxesByTheirWidth()
    {
        QVERIFY(s->open(demoInspection::openEveryBox, QSize(1400, 900)));
        QTRY_VERIFY(s->find("inspection-side-by-side"));
        QQuickItem *body = s->find("inspection-side-by-side");
        QVERIFY(widen(body, 980));
        QQuickItem *verdict = s->find("verdict");
        QQuickItem *boxes = s->find("part-boxes");
        QCOMPARE(verdict->width(), 420.0);
        // The verdict keeps 420 on the right, so its left edge lies 980 - 420 = 560 from the left
        // edge of the boxes.
        QCOMPARE(verdict->mapToScene(QPointF()).x() - boxes->mapToScene(QPointF()).x(), 980.0 - 420);
        // The boxes part lies inside a column, so it is the column's top that has to line up with
        // the verdict.
        QCOMPARE(verdict->y(), s->find("part-boxes")->parentItem()->y());

        QVERIFY(widen(body, 979));
        // The same item changes its name with the layout, so the pointers taken in the wide layout
        // still serve here; a search for the old key would find nothing.
        QCOMPARE(body->objectName(), QStringLiteral("inspection-stacked"));
        QCOMPARE(verdict->width(), 979.0);
        QVERIFY(verdict->mapToScene(QPointF()).y() > s->find("part-rules")->mapToScene(QPointF()).y());

        // The boxes part: four tiles in a row from 560 wide, two by two below.
        QQuickItem *counting = s->find("counting");
        QVERIFY(widen(counting, 560));
        QCOMPARE(s->find("count-tile-4")->y(), s->find("count-tile-1")->y());
        QCOMPARE(s->find("scan-typed")->property("placeholderText").toString(), QStringLiteral("Scan with the scanner, or type a case code and press Enter"));
        QVERIFY(widen(counting, 559));
        // Two by two: tile 3 starts the second row while tile 2 stays beside tile 1. The shorter
        // hint comes at the same limit.
        QVERIFY(s->find("count-tile-3")->y() > s->find("count-tile-1")->y());
        QCOMPARE(s->find("count-tile-2")->y(), s->find("count-tile-1")->y());
        QCOMPARE(s->find("scan-typed")->property("placeholderText").toString(), QStringLiteral("Scan, or type a code and Enter"));
    }

    // The answer to a scan and the new counts come at different times: the heard line follows the
    // server's reply, the counts follow a refresh after a pause.
    void aTypedCodeAndEnter()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        QQuickItem *field = s->find("scan-typed");
        QVERIFY(field);
        s->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        s->type(QStringLiteral("VRD-001-03"));
        s->pressEnter();
        QTRY_COMPARE_WITH_TIMEOUT(s->textOf("scan-heard-label"), QStringLiteral("Found"), 10000);
        QCOMPARE(s->textOf("scan-heard-lot"), QStringLiteral("Emulsion cartridge 32 mm · lot B24-001"));
        // The field is emptied once the code is taken, so the next scan does not join on to it.
        QCOMPARE(field->property("text").toString(), QString());
        QCOMPARE(s->sounds.played, QStringList { "good" });
        // The counts move once the pause after the scan has passed.
        s->clock.advance(ScanRoad::refreshPauseMs);
        QTRY_COMPARE_WITH_TIMEOUT(s->textIn("lot-B24-001", "lot-count"), QStringLiteral("3/3"), 10000);
        QCOMPARE(s->textIn("count-tile-1", "count-tile-number"), QStringLiteral("3"));

        // Offline the code is kept, and the page says so.
        s->goOffline();
        s->click(field);
        s->type(QStringLiteral("VRD-002-01"));
        s->pressEnter();
        QTRY_COMPARE(s->textOf("scan-heard-label"), QStringLiteral("Kept on this phone: checked when VORDA is reached"));
        QCOMPARE(s->textOf("scans-waiting"), QStringLiteral("1 scanned case is kept on this device, sent when VORDA can be reached."));
    }

    // The device could not keep it: the field keeps the code, the problem line says so, and
    // Enter tries again.
    void aCodeThatCannotBeKept()
    {
        // Offline, a code has to be written to the device, and the failing preferences refuse
        // that. The failure is lifted as soon as the problem shows, so the second Enter meets a
        // working store.
        QVERIFY(s->open(demoInspection::openEveryBox));
        s->goOffline();
        QQuickItem *field = s->find("scan-typed");
        s->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        s->type(QStringLiteral("VRD-002-01"));
        s->preferences.setFailing(true);
        s->pressEnter();
        QTRY_VERIFY(s->find("inspection-problem"));
        s->preferences.setFailing(false);
        QCOMPARE(s->textOf("inspection-problem"), QStringLiteral("VRD-002-01 could not be kept on this device: scan it again once VORDA can be reached."));
        QCOMPARE(field->property("text").toString(), QStringLiteral("VRD-002-01"));
        QVERIFY(!s->find("scan-heard"));
        // A code that was not kept must not be counted as waiting, or the page would promise to
        // send something it does not have.
        QVERIFY(!s->find("scans-waiting"));
        QCOMPARE(s->sounds.played, QStringList { "bad" });

        // Nothing is typed again: the retry works only because the field still holds the code.
        s->pressEnter();
        QTRY_COMPARE(s->textOf("scan-heard-label"), QStringLiteral("Kept on this phone: checked when VORDA is reached"));
        QCOMPARE(field->property("text").toString(), QString());
        QCOMPARE(s->sounds.played, (QStringList { "bad", "good" }));
    }

    // The page opens over a damaged list of kept codes and says once that it could not
    // be read; signing goes on.
    void aDamagedWaitingList()
    {
        // Written before the page opens, because the kept codes are read at the opening.
        s->preferences.write(InspectionData::waitingScansKey(demoInspection::openEveryBox), QStringLiteral("B,A"));
        QVERIFY(s->open(demoInspection::openEveryBox));
        QTRY_VERIFY(s->find("part-boxes"));
        QVERIFY(!s->find("inspection-looking"));
        QVERIFY(!s->find("scans-waiting"));
        QCOMPARE(
            s->textOf("inspection-problem"), QStringLiteral("The scans kept on this device for this inspection could not be read: scan those cases again."));
        // With no verdict chosen, this answer shows that signing got past the check for kept
        // scans; a damaged list that still counted as waiting would bring the refusal about
        // scanned cases instead.
        s->click(s->find("verdict-sign"));
        QTRY_COMPARE_WITH_TIMEOUT(s->textOf("inspection-problem"), QStringLiteral("Choose your verdict."), 10000);

        // Not again on the next opening.
        QVERIFY(s->open(demoInspection::openEveryBox));
        // The first opening has told of the damage and must leave nothing behind that would raise
        // it again.
        QTRY_VERIFY(s->find("part-boxes"));
        QVERIFY(!s->find("inspection-problem"));
    }

    // Kept codes promise only what will happen: another inspector's go in that inspector's
    // session, not in this one.
    void keptCasesAndSigning_data()
    {
        // The note is the standing line about kept scans, the refusal is the problem line after a
        // press on sign. For another inspector's scans the refusal repeats the note, since this
        // session cannot send them.
        QTest::addColumn<bool>("another");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the inspector's own") << false << "2 scanned cases are kept on this device, sent when VORDA can be reached."
                                             << "2 scanned cases wait to be sent: sign once VORDA has them.";
        QTest::newRow("another inspector's") << true << "2 scanned cases of another inspector wait on this device: they go when that inspector signs in here."
                                             << "2 scanned cases of another inspector wait on this device: they go when that inspector signs in here. "
                                                "Sign once VORDA has them.";
    }
    void keptCasesAndSigning()
    {
        QFETCH(bool, another);
        QFETCH(QString, note);
        QFETCH(QString, refusal);
        const std::optional<QString> scannedBy = another ? std::optional<QString>(QStringLiteral("someone-else")) : s->user;
        s->waiting.add(demoInspection::openEveryBox, QStringLiteral("VRD-002-01"), scannedBy);
        s->waiting.add(demoInspection::openEveryBox, QStringLiteral("VRD-002-02"), scannedBy);
        s->goOffline(); // the inspector's own would go at once
        QVERIFY(s->open(demoInspection::openEveryBox));
        QTRY_COMPARE(s->textOf("scans-waiting"), note);
        // A verdict is chosen first, so that the refusal can only be about the kept cases.
        s->click(s->find("verdict-in_order"));
        s->click(s->find("verdict-sign"));
        QTRY_COMPARE(s->textOf("inspection-problem"), refusal);
        // No body means that no sign request went out: the refusal comes from the device itself.
        QVERIFY(s->lastBody(QStringLiteral("qel_sign_inspection")).isEmpty());
    }

    // A hardware scanner types fast into no field: the page takes the code all the same.
    void aScannerWithoutTheField()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        // Makes sure no text field has the focus; otherwise the field would take the keys and the
        // test would prove nothing about the page.
        QVERIFY(!s->window.activeFocusItem() || !s->window.activeFocusItem()->inherits("QQuickTextInput"));
        s->type(QStringLiteral("VRD-003-01"));
        s->pressEnter();
        QTRY_COMPARE_WITH_TIMEOUT(s->textOf("scan-heard-label"), QStringLiteral("Found"), 10000);
        QCOMPARE(s->textOf("scan-heard-code"), QStringLiteral("VRD-003-01"));
    }

    // The chips can be used when the inspection is open and the user may inspect; the second and
    // third rows each lack one of the two. A signed inspection still shows its Yes answers, though
    // they are locked.
    void siteChips_data()
    {
        QTest::addColumn<QString>("inspection");
        QTest::addColumn<bool>("mayInspect");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("yesSelected");
        QTest::newRow("open, an inspector") << demoInspection::openEveryBox << true << true << false;
        QTest::newRow("signed: the answers stay") << demoInspection::signedInOrder << true << false << true;
        QTest::newRow("open, without qel.inspect") << demoInspection::openEveryBox << false << false << false;
    }
    void siteChips()
    {
        QFETCH(QString, inspection);
        QFETCH(bool, mayInspect);
        QFETCH(bool, enabled);
        QFETCH(bool, yesSelected);
        if (!mayInspect)
            s->grant({ permission::licencesOwn });
        QVERIFY(s->open(inspection));
        for (const char *key : { "locked", "signs", "apart", "clear" }) {
            const QString row = QStringLiteral("site-") + QLatin1String(key);
            QQuickItem *yes = s->find(row + QStringLiteral("-true"));
            QQuickItem *no = s->find(row + QStringLiteral("-false"));
            QVERIFY2(yes && no, key);
            QCOMPARE(yes->isEnabled(), enabled);
            QCOMPARE(no->isEnabled(), enabled);
            QCOMPARE(yes->property("selected").toBool(), yesSelected);
            QVERIFY(!no->property("selected").toBool());
        }
        // The note that an inspection is under way is for a reader without the right to inspect;
        // an inspector sees the form or the signed verdict instead.
        QCOMPARE(s->find("verdict-under-way") != nullptr, !mayInspect);
        QCOMPARE(s->find("scan-typed") != nullptr, enabled);
        if (!enabled) {
            s->click(s->find("site-locked-false"));
            // Gives a wrongly sent request time to arrive, since a count read right after the
            // click would be 0 either way.
            QTest::qWait(50);
            QCOMPARE(s->requestsTo(sitePath), 0);
        }
    }

    // A tap answers, shown at once; a tap on the answer given takes it back, also while the
    // answer is still on its way. The server gets both, in order.
    void aSiteAnswerAndItsWithdrawal()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        // Looks the chip up anew at each call, so it does not depend on an item the page may have
        // replaced after a change.
        const auto noSelected = [this] {
            return s->find("site-signs-false")->property("selected").toBool();
        };
        // Holds the first answer at the backend, so the second tap surely falls while it is on its
        // way. It has to be set before the click.
        s->backend.holdNext(sitePath);
        s->click(s->find("site-signs-false"));
        QVERIFY(noSelected());
        QVERIFY(s->until([this] {
            return s->backend.heldCount() == 1;
        }));
        s->click(s->find("site-signs-false"));
        QVERIFY(!noSelected());
        s->backend.releaseHeld();
        // Waits for both requests and for the controller to hold no answer; the state alone could
        // be empty before the second request had arrived.
        QVERIFY(s->until([this] {
            return s->requestsTo(sitePath) == 2 && !s->controller->inspection()->siteSigns;
        }));
        // Taking an answer back sends an explicit null. A body without the key would give
        // undefined and fail here.
        QCOMPARE(s->lastBody("qel_answer_site").value("p").toObject().value("ok"), QJsonValue(QJsonValue::Null));
        QCOMPARE(serverRow(demoInspection::openEveryBox).value("site_signs"), QJsonValue(QJsonValue::Null));
        QVERIFY(!noSelected());
        QVERIFY(!s->find("site-signs-true")->property("selected").toBool());
    }

    // A tap counts for the chip where the user sees it, also when the page has just taken in
    // a change it has not drawn yet, and when a change comes between press and release.
    void aSiteTapWhileThePageTakesAChange()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        QQuickItem *no = s->find("site-signs-false");
        s->scrollTo(no);
        QVERIFY(drawn());
        // The point is taken once, from a drawn frame, and used for every event below, as a finger
        // stays where the user saw the chip.
        const QPoint seen = s->centreOf(no);

        QVERIFY(answeredElsewhere("site_locked"));
        // Clicks the bare point in the window and does not look the chip up, since the controller
        // already has a change that the page has not drawn.
        QTest::mouseClick(&s->window, Qt::LeftButton, {}, seen);
        QVERIFY(s->until([this] {
            return s->controller->inspection()->siteSigns == std::optional<bool>(false);
        }));
        QCOMPARE(s->requestsTo(sitePath), 1);
        QCOMPARE(s->lastBody("qel_answer_site").value("p").toObject(), (QJsonObject { { "key", "signs" }, { "ok", false } }));

        // No is now the answer given, so this tap takes it back: the second request carries null
        // where the first carried false. The reload between press and release must not lose the
        // tap.
        QTest::mousePress(&s->window, Qt::LeftButton, {}, seen);
        QVERIFY(answeredElsewhere("site_apart"));
        QTest::mouseRelease(&s->window, Qt::LeftButton, {}, seen);
        QVERIFY(s->until([this] {
            return !s->controller->inspection()->siteSigns;
        }));
        QCOMPARE(s->requestsTo(sitePath), 2);
        QCOMPARE(s->lastBody("qel_answer_site").value("p").toObject(), (QJsonObject { { "key", "signs" }, { "ok", QJsonValue::Null } }));
        // Both answers from the other device stand beside the user's own, so neither the taps nor
        // the reloads wrote over them.
        QVERIFY(s->find("site-locked-true")->property("selected").toBool());
        QVERIFY(s->find("site-apart-true")->property("selected").toBool());
        QVERIFY(!s->find("site-signs-false")->property("selected").toBool());
    }

    // The switch follows the chosen verdict: not in order brings it up already on, in order takes
    // it away again.
    void theStopSwitchOnlyForNotInOrder()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        QVERIFY(!s->find("verdict-stop"));
        s->click(s->find("verdict-not_in_order"));
        QTRY_VERIFY(s->find("verdict-stop"));
        QCOMPARE(s->find("verdict-not_in_order")->property("selected").toBool(), true);
        // The section starts it on.
        QVERIFY(s->find("verdict-stop")->property("checked").toBool());
        s->click(s->find("verdict-stop"));
        QCOMPARE(s->controller->stopSwitch(), std::optional<bool>(false));
        s->click(s->find("verdict-in_order"));
        QTRY_VERIFY(!s->find("verdict-stop"));
    }

    void theSpaceQuestionOnlyBeforeAnImport()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        QVERIFY(s->find("verdict-remarks-text"));
        QVERIFY(!s->find("verdict-space"));
        QVERIFY(!s->find("verdict-space-true"));

        // Starts a new inspection for an import application and gets its id back; this is what
        // makes the space question and the licence bars appear.
        const QString import = awaitTask(s->data.startInspection({ { QStringLiteral("application_id"), demoInspection::importRequest } }));
        QVERIFY(s->open(import));
        QCOMPARE(s->find("inspection-reason")->property("text").toString(), QStringLiteral("BEFORE AN IMPORT PERMIT"));
        QVERIFY(s->find("verdict-space"));
        s->click(s->find("verdict-space-false"));
        QCOMPARE(s->controller->spaceAnswer(), std::optional<bool>(false));
        QVERIFY(s->find("verdict-space-false")->property("selected").toBool());
        QVERIFY(s->find("licence-key"));
        // The thousands are parted by a no-break space, so a plain space in the expected text
        // would not match.
        QCOMPARE(s->textIn("licence-line-1", "licence-headroom"), QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("200 over"));
        QCOMPARE(s->textIn("licence-line-2", "licence-headroom"), QStringLiteral("18 free after"));
        QVERIFY(!findShownItem(s->find("licence-line-0"), "licence-bar"));
    }

    // The limit of 2000 holds for typing and pasting alike: what fits goes in, the rest is
    // dropped, and field and controller stay equal.
    void theRemarksTakeNo2001stCharacter()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        s->controller->setRemarksText(QString(1998, QLatin1Char('r')));
        QQuickItem *field = s->find("verdict-remarks-text");
        // Waits until the field has taken the controller's text; keys sent earlier would meet a
        // shorter text.
        QTRY_COMPARE(field->property("length").toInt(), 1998);
        s->click(s->find("verdict-remarks-field"));
        QTRY_VERIFY(field->hasActiveFocus());
        // The click may put the cursor anywhere in the text, so it is moved to the very end before
        // typing.
        QTest::keyClick(&s->window, Qt::Key_End, Qt::ControlModifier);
        s->type(QStringLiteral("abc"));
        QCOMPARE(s->controller->remarksText().size(), 2000);
        // 1998 characters leave room for two: a and b go in, c does not, so the text ends with the
        // last r and then ab.
        QVERIFY(s->controller->remarksText().endsWith(QStringLiteral("rab")));
        QCOMPARE(field->property("text").toString(), s->controller->remarksText());

        // A paste keeps what fits of it.
        s->controller->setRemarksText(QString(1995, QLatin1Char('r')));
        QTRY_COMPARE(field->property("length").toInt(), 1995);
        QTest::keyClick(&s->window, Qt::Key_End, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("0123456789"));
        QTest::keyClick(&s->window, Qt::Key_V, Qt::ControlModifier);
        // 1995 characters leave room for five of the ten pasted, 01234, and the cursor ends behind
        // them at 2000.
        QCOMPARE(s->controller->remarksText(), QString(1995, QLatin1Char('r')) + QStringLiteral("01234"));
        QCOMPARE(field->property("text").toString(), s->controller->remarksText());
        QCOMPARE(field->property("cursorPosition").toInt(), 2000);
    }

    void signingWithoutAVerdict()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        // Set before the click, so the call stays out long enough to see the button busy.
        s->backend.holdNext(signPath);
        s->click(s->find("verdict-sign"));
        // Busy while the call is out.
        QVERIFY(s->until([this] {
            return s->backend.heldCount() == 1;
        }));
        QCOMPARE(s->textOf("verdict-sign"), QStringLiteral("Signing…"));
        QVERIFY(!s->find("verdict-sign")->isEnabled());
        // A second press while signing sends nothing more, whether it reaches the button or
        // the controller.
        s->click(s->find("verdict-sign"));
        // Goes round the disabled button, so the controller has to turn the second call away
        // itself.
        s->controller->signInspection();
        s->backend.releaseHeld();
        // The refusal is the server's answer and appears after the held call is let go; the button
        // then works again, so the inspector can choose and retry.
        QTRY_COMPARE_WITH_TIMEOUT(s->textOf("inspection-problem"), QStringLiteral("Choose your verdict."), 10000);
        QVERIFY(s->find("verdict-sign")->isEnabled());
        QCOMPARE(s->textOf("verdict-sign"), QStringLiteral("Sign the inspection"));
        QCOMPARE(s->requestsTo(signPath), 1);
    }

    void signingWithAVerdict()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        s->click(s->find("site-locked-true"));
        // Waits for the answer to show before signing, because the chips are locked afterwards and
        // the test checks that the Yes remains.
        QTRY_VERIFY_WITH_TIMEOUT(s->find("site-locked-true")->property("selected").toBool(), 10000);
        s->click(s->find("verdict-not_in_order"));
        s->click(s->find("verdict-remarks-text"));
        s->type(QStringLiteral("Door lock broken"));
        s->click(s->find("verdict-sign"));
        QTRY_VERIFY_WITH_TIMEOUT(s->find("verdict-signed"), 10000);
        QCOMPARE(s->textOf("verdict-signed"), QStringLiteral("Not in order"));
        QCOMPARE(s->textOf("verdict-heading"), QStringLiteral("4 · THE VERDICT"));
        QCOMPARE(s->textOf("verdict-signed-remarks"), QStringLiteral("Door lock broken"));
        // The stop switch was never touched, so it kept its starting state, on, and signing not in
        // order stops new stock.
        QCOMPARE(s->textOf("verdict-strip-stop"), QStringLiteral("New stock into MAG-101 is stopped until a later inspection finds it in order."));
        QVERIFY(s->textOf("verdict-strip-signed").startsWith(QStringLiteral("Signed by Thandi Mokoena · ")));
        QVERIFY(!s->find("site-locked-true")->isEnabled());
        QVERIFY(s->find("site-locked-true")->property("selected").toBool());
        QVERIFY(!s->find("scan-typed"));
        QCOMPARE(s->textOf("count-tile-caption"), QStringLiteral("FOUND OF 20"));
    }

    void aSignedNotInOrderWithStoppedReceipts()
    {
        // The reader has no right to inspect here, yet a signed verdict with its stop and remarks
        // is shown in full.
        s->grant({ permission::licencesOwn });
        QVERIFY(s->open(demoInspection::signedNotInOrder));
        QCOMPARE(s->textOf("verdict-strip-label"), QStringLiteral("Not in order"));
        QCOMPARE(s->textOf("verdict-signed"), QStringLiteral("Not in order"));
        QCOMPARE(s->textOf("verdict-signed-stop"), QStringLiteral("New stock into MAG-201 is stopped until a later inspection finds it in order."));
        QCOMPARE(s->textOf("verdict-signed-remarks"), QStringLiteral("Door lock broken; boxes stacked against the wall."));
        QVERIFY(!s->find("verdict-signed-space"));
        QVERIFY(s->find("lot-B24-009")->opacity() < 1);
    }

    // The four tiles two by two: each row takes the height of its own tallest tile.
    void theCountTilesTakeTheHeightOfTheirRow()
    {
        QVERIFY(s->open(demoInspection::openEveryBox, QSize(700, 900)));
        QQuickItem *counting = s->find("counting");
        QVERIFY(widen(counting, 260));
        QVERIFY(drawn());
        const auto height = [this](int tile) {
            return s->find(QStringLiteral("count-tile-%1").arg(tile))->height();
        };
        // "ELSEWHERE OR UNKNOWN" takes two lines at this width, the first row's captions one.
        QVERIFY2(height(4) > height(1), qPrintable(QStringLiteral("%1 %2").arg(height(4)).arg(height(1))));
        // The two-line caption of tile 4 also stretches tile 3 beside it, while the first row
        // keeps its lower height; one common height for all four would fail above.
        QCOMPARE(height(3), height(4));
        QCOMPARE(height(2), height(1));
        // The second row starts below the first row's own height plus a gap of 10.
        QCOMPARE(s->find("count-tile-3")->y(), s->find("count-tile-1")->y() + height(1) + 10);
    }

    // The verdict's content stands 20 px below the rule across the box's top; the stop
    // switch's note is in the text colour of its style.
    void theVerdictBoxAndTheStopNote()
    {
        QVERIFY(s->open(demoInspection::openEveryBox));
        QVERIFY(drawn());
        // The 4 is the rule across the top and the 20 the space below it, both counted from the
        // top edge of the verdict box.
        QCOMPARE(topIn(s->find("verdict-heading"), QStringLiteral("verdict")), 4.0 + 20);
        QCOMPARE(s->find("verdict-heading")->x() + s->find("verdict-heading")->parentItem()->x(), 22.0);
        s->click(s->find("verdict-not_in_order"));
        QTRY_VERIFY(s->find("verdict-stop-note"));
        const QColor note = s->find("verdict-stop-note")->property("color").value<QColor>();
        QCOMPARE(note, m_theme.sans12Medium().value(QStringLiteral("colour")).value<QColor>());
        // Also checks that the style's colour differs from the muted one; if the two were equal,
        // the check above could not tell them apart.
        QVERIFY(note != m_theme.property("muted").value<QColor>());
    }

    // What the form shows of today follows the clock: the signer's date turns at local
    // midnight, and the register's last count fails once it lies 32 whole days back.
    void todayFollowsTheClock()
    {
        const QDateTime now = s->clock.now();
        // 32 days back plus 60 seconds: when the page opens, the count is a minute short of 32
        // whole days old and still passes.
        const QString lastCount = now.addDays(-32).addSecs(60).toString(Qt::ISODateWithMs);
        s->backend.updateRows(QStringLiteral("qel_inspections"), demoInspection::openEveryBox, { { QStringLiteral("rule_last_count"), lastCount } });
        awaitTask(refreshAndReconcile<QelInspection>());
        QVERIFY(s->open(demoInspection::openEveryBox));
        const QDate today = now.toLocalTime().date();
        const QString signer = s->textOf("verdict-signer");
        QVERIFY2(signer.endsWith(QStringLiteral(" · ") + formatDay(today).toUpper()), qPrintable(signer));
        QQuickItem *lastCountMark = findShownItem(s->find("register-check-3"), QStringLiteral("register-check-mark"));
        QVERIFY(lastCountMark);
        QCOMPARE(lastCountMark->property("name").toString(), QStringLiteral("check"));

        // 61 seconds take the count one second past 32 days, so the mark turns to a cross with no
        // reload and no new data.
        s->clock.advance(61 * 1000);
        QTRY_COMPARE(findShownItem(s->find("register-check-3"), QStringLiteral("register-check-mark"))->property("name").toString(), QStringLiteral("cross"));
        QCOMPARE(s->textOf("verdict-signer"), signer);

        // Midnight is built in local time and the clock is moved exactly onto it, so the date must
        // turn at the first instant of the new day and not at midnight UTC.
        const QDateTime midnight(today.addDays(1), QTime(0, 0), Qt::LocalTime);
        s->clock.advance(s->clock.now().msecsTo(midnight));
        // The date is the last part after the dot, so the signer's name before it does not matter
        // here.
        QTRY_COMPARE(s->textOf("verdict-signer").section(QStringLiteral(" · "), -1), formatDay(today.addDays(1)).toUpper());
    }

    // Lines of which none can be counted show no legend; the legend's items stand on
    // one line when they fit.
    void theLegendOnlyForLinesThatCount()
    {
        const QString import = awaitTask(s->data.startInspection({ { QStringLiteral("application_id"), demoInspection::importRequest } }));
        QVERIFY(s->open(import));
        QVERIFY(s->find("licence-key"));
        // Gives every line of this application a unit that is not counted. The legend was there
        // before, so its absence afterwards comes from this change.
        patchRowsOf(
            QStringLiteral("qel_space_lines"), "application_id", demoInspection::importRequest, { { QStringLiteral("unit_kind"), QStringLiteral("litres") } });
        awaitTask(refreshAndReconcile<QelSpaceLine>());
        QVERIFY(s->open(import));
        QVERIFY(s->find("licence-line-1"));
        QCOMPARE(s->textIn("licence-line-1", "licence-headroom"), QStringLiteral("not counted"));
        QVERIFY(!s->find("licence-key"));
    }

    // An inspection without lots says so right after the heading of the lots.
    void noLotsAfterTheirHeading()
    {
        // The backend's table is replaced as a whole, so the lots of the other inspections are
        // gathered first and put back.
        QList<QJsonObject> kept;
        for (const QJsonObject &row : s->backend.rows(QStringLiteral("qel_inspection_lots"))) {
            if (row.value(QStringLiteral("inspection_id")).toString() != demoInspection::openEveryBox)
                kept.append(row);
        }
        s->backend.setRows(QStringLiteral("qel_inspection_lots"), kept);
        awaitTask(refreshAndReconcile<QelInspectionLot>());
        QVERIFY(s->open(demoInspection::openEveryBox));
        QVERIFY(drawn());
        QQuickItem *none = s->find("lots-none");
        QVERIFY(none);
        QCOMPARE(s->textOf("lots-none"), QStringLiteral("The register shows no whole cases in this magazine."));
        // The two items touch with no gap between them; the space the user sees is the note's own
        // top padding of 8.
        QCOMPARE(topIn(none, QStringLiteral("counting")), bottomIn(s->find("lots-heading"), QStringLiteral("counting")));
        QCOMPARE(none->property("topPadding").toReal(), 8.0);
    }
};

// Supplies main with the application object and runs the private slots as tests. The moc file is
// included below because a class with Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(InspectionPageTest)
#include "inspection_page_test.moc"
