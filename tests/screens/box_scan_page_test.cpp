/*
 * Drives the box scan page in a QML engine and a window, from key presses, mouse clicks and video
 * frames at one end to the codes sent and the texts shown at the other. Each test builds its own
 * PageScene, calls start() and then open(), and reaches the page's items by their keys. QML
 * warnings gather in the scene, where a test can require that there are none. The camera seams are
 * shared by the whole process, so they are reset before and after each test.
 */
#include "kit_scene.h"
#include "label_pictures.h"
#include "scan_road_fixture.h"
#include "screens/box_scan/box_scan_page_model.h"
#include "screens/box_scan/box_scan_state.h"
#include "screens/box_scan/camera_gate.h"
#include "shell_fakes.h"
#include "ui/fonts.h"
#include "ui/motion.h"
#include "ui/theme.h"
#include "ui/ui_hooks.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVideoSink>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module needs its plugin class named in the program; otherwise the linker
// may leave it out and the page's imports would not resolve.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::testing;

namespace {

// The camera page over a controller of the scan road, in an offscreen window of a phone's
// size, for the demo inspector whose access is granted. This machine has no camera.
struct PageScene : ScanRoadFixture {
    // Members are destroyed in reverse order, so the engine goes before the window, and both go
    // before the base fixture.
    QQuickWindow window;
    QQmlEngine engine;
    FakeAccess access;
    std::shared_ptr<InspectionController> controller;
    // Null until open() has made it. The scene owns it, because a component hands its root object
    // to the caller.
    QQuickItem *page = nullptr;
    // What the engine warned of, and the component's errors when the page could not be made. Tests
    // print it when open() fails.
    QStringList warnings;

    ~PageScene() override
    {
        // The page goes first, since it was built over the controller. Deleting null is fine when
        // open() was not called or failed.
        delete page;
        if (controller)
            controller->close();
    }

    // Makes the page over one inspection and returns once its window is exposed. False means that
    // there was no controller, that the QML gave no item, or that the window did not appear in
    // time. An empty id still gives a controller, one without an inspection.
    bool open(const QString &inspectionId)
    {
        // The permission is in place before the page is built, so its first bindings already see
        // it.
        access.setAccess(accessWith({ permission::inspect }));
        UiHooks::registered(ServiceRegistry::app()).access()->setSource(&access);
        // This open() hides the base fixture's, so the qualified name is needed to reach the one
        // that makes the controller.
        controller = ScanRoadFixture::open(inspectionId);
        if (!controller)
            return false;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Warnings go to the list instead of the error output. The connection is made before the
        // component, so that warnings from loading and creating the page are caught too.
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings.append(e.toString());
        });
        // A qrc address loads synchronously, so the component can be created from on the next line
        // without waiting for its status.
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Vorda/Screens/box_scan/BoxScanPage.qml")));
        // As an initial property the controller is there while the page is being created; set
        // afterwards, it would be missing when the bindings first run.
        QObject *made = component.createWithInitialProperties({ { QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller.get()) } });
        page = qobject_cast<QQuickItem *>(made);
        // Here made is null if creation failed, but not if the root is something other than an
        // item; the delete below covers both.
        if (!page) {
            warnings.append(component.errorString());
            delete made;
            return false;
        }
        window.resize(400, 800);
        // A visual parent neither sizes the page nor owns it, hence the explicit size here and the
        // delete in the destructor.
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(400, 800));
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Looks the item up afresh on each call. Null when there is none, as for "scan-camera" while
    // the camera is blocked.
    QQuickItem *find(const QString &key) const
    {
        return findItem(window.contentItem(), key);
    }
    // Shown: visible itself and inside every parent.
    bool shows(const QString &key) const
    {
        // A missing item counts as not shown, so a test that needs the item to be absent asks
        // find() instead.
        const QQuickItem *item = find(key);
        return item && item->isVisible();
    }
    // A missing item reads as "<missing key>", so that a comparison with an empty text cannot pass
    // by accident.
    QString textOf(const QString &key) const
    {
        const QQuickItem *item = find(key);
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(key);
    }
    // The middle of the item in window coordinates, as QTest's mouse functions take it: an item of
    // 100 by 40 at (20, 700) gives (70, 720). A missing item gives the null point, which QTest
    // takes for the middle of the window.
    QPoint centreOf(const QString &key) const
    {
        const QQuickItem *item = find(key);
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
    }
    // Reads through page without a check, so open() must have succeeded.
    BoxScanState *scanState() const
    {
        return qobject_cast<BoxScanState *>(page->property("scanState").value<QObject *>());
    }
    // The number of the first tile, the boxes found.
    QString foundTile() const
    {
        // The number comes back as the text on the tile, and empty while the model has no tiles.
        const auto *model = qobject_cast<BoxScanPageModel *>(page->property("model").value<QObject *>());
        return model && !model->tiles().isEmpty() ? model->tiles().first().toMap().value(QStringLiteral("number")).toString() : QString();
    }
};

} // namespace

// The theme is a member because its address is handed out in initTestCase(); this way it outlives
// the scenes, which are locals of the tests.
class BoxScanPageTest : public QObject
{
    Q_OBJECT

    Theme m_theme { nullptr };

    static void useDesktopSeams()
    {
        CameraGate::cameraStatusSeam() = nullptr;
        CameraGate::cameraRequestSeam() = nullptr;
        CameraGate::openSettingsSeam() = nullptr;
    }

private slots:
    void initTestCase()
    {
        // If this fails, QTest runs none of the tests.
        QVERIFY(registerFonts().isEmpty());
        Theme::setCurrent(&m_theme);
    }
    void init()
    {
        // The desktop's own answers: this system lets every app use a camera.
        useDesktopSeams();
        Motion::registered().setReduced(true);
    }
    void cleanup()
    {
        // Runs after a failed test as well. A seam left behind would change the next test's
        // camera, and one of them refers to a local of its test.
        useDesktopSeams();
    }

    void withoutACameraTypedCodesReachTheInspection()
    {
        PageScene scene;
        QVERIFY(scene.start());
        const QString id = scene.startInspection();
        QVERIFY2(scene.open(id), qPrintable(scene.warnings.join('\n')));

        // The camera reports its failure some time after the page is up, hence the retrying check.
        QTRY_VERIFY(scene.shows("scan-camera-failed"));
        QCOMPARE(scene.textOf("scan-camera-failed"), QStringLiteral("The camera did not start. Type the codes below."));
        QCOMPARE(scene.textOf("scan-title"), QStringLiteral("The boxes · ") + scene.controller->inspection()->magazine);
        QVERIFY(scene.shows("scan-tiles"));
        QVERIFY(!scene.shows("scan-heard"));

        QQuickItem *typed = scene.find("scan-typed");
        QVERIFY(typed);
        // Key clicks are sent to the window, which passes them to the focused item, so the field
        // must have the focus before anything is typed.
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf("scan-typed"));
        QTRY_VERIFY(typed->hasActiveFocus());
        // The blanks at both ends are part of the test: the code sent has none. A plain string
        // literal in this loop would also type its closing null character.
        for (const char key : QByteArrayLiteral(" VRD-001-01 "))
            QTest::keyClick(&scene.window, key);
        QTest::keyClick(&scene.window, Qt::Key_Return);
        QVERIFY(ScanRoadFixture::until([&scene] {
            return scene.shows("scan-heard");
        }));
        QCOMPARE(scene.codesSent(), QStringList { "VRD-001-01" });
        // The field is emptied by sending, so the next code starts from nothing.
        QCOMPARE(typed->property("text").toString(), QString());
        QCOMPARE(scene.textOf("scan-heard-label"), QStringLiteral("Found"));
        // The counts follow once the pause after the scan has passed.
        const QString found = QString::number(scene.controller->inspection()->boxesFound + 1);
        // The expected number is worked out from the old count before the clock moves; read after
        // the refresh, it would ask for one box too many. The pause itself takes no real time, and
        // the ten seconds are for the answer.
        scene.clock.advance(ScanRoad::refreshPauseMs);
        QTRY_COMPARE_WITH_TIMEOUT(scene.foundTile(), found, 10000);

        // Offline the code is kept, and the page says so.
        scene.goOffline();
        // The focus is still in the field, so no second click is needed.
        for (const char key : QByteArrayLiteral("VRD-001-02"))
            QTest::keyClick(&scene.window, key);
        QTest::keyClick(&scene.window, Qt::Key_Return);
        QTRY_VERIFY(scene.shows("scan-kept"));
        // One, not two: the first code was sent before the connection went.
        QCOMPARE(scene.textOf("scan-kept"), QStringLiteral("1 kept on this phone until VORDA is reached"));
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    // What the camera shows goes to its picture sink, is read there, and what is read goes
    // to the inspection while the hold button is down.
    void aLabelBeforeTheCameraReachesTheInspection()
    {
        PageScene scene;
        QVERIFY(scene.start());
        QVERIFY2(scene.open(scene.startInspection()), qPrintable(scene.warnings.join('\n')));
        QQuickItem *output = scene.find(QStringLiteral("scan-camera-output"));
        QVERIFY(output);
        // Frames put into this sink by hand take the place of the camera's.
        auto *sink = output->property("videoSink").value<QVideoSink *>();
        QVERIFY(sink);
        // The label sits in the middle of the picture: 110 + 420 + 110 makes 640 across, and 180 +
        // 120 + 180 makes 480 down.
        const QImage picture
            = cameraPicture(QSize(640, 480), { { labelPicture(ZXing::BarcodeFormat::Code128, QStringLiteral("VRD-001-01"), 420, 120), { 110, 180 } } });

        // Not taken while nobody holds the button.
        sink->setVideoFrame(videoFrameOf(picture));
        // That nothing happens cannot be waited for, so events run for 200 ms to give a code sent
        // by mistake the time to turn up.
        QTest::qWait(200);
        QCOMPARE(scene.codesSent(), QStringList {});

        QTest::mousePress(&scene.window, Qt::LeftButton, {}, scene.centreOf("scan-hold"));
        QVERIFY(scene.scanState()->holding());
        // The reader takes a picture at most once in a while; the sink passes on only a
        // frame it did not have.
        QVERIFY(ScanRoadFixture::until([&] {
            sink->setVideoFrame(videoFrameOf(picture));
            return scene.shows("scan-heard");
        }));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, scene.centreOf("scan-hold"));
        // Several frames may have been read, but the same label in a row is taken again only after
        // 3 seconds.
        QCOMPARE(scene.codesSent(), QStringList { "VRD-001-01" });
        QCOMPARE(scene.textOf("scan-heard-label"), QStringLiteral("Found"));
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    // Back and Done leave through the controller, as the inspection page's breadcrumb does.
    void backAndDoneGoBackThroughTheController_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("back") << "scan-back";
        QTest::newRow("done") << "scan-done";
    }
    void backAndDoneGoBackThroughTheController()
    {
        QFETCH(QString, key);
        PageScene scene;
        QVERIFY(scene.start());
        QVERIFY2(scene.open(scene.startInspection()), qPrintable(scene.warnings.join('\n')));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(key));
        // Exactly one step back: a button that left twice would fail here.
        QCOMPARE(scene.pages.backs, 1);
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    void theButtonsSetWhatIsTaken()
    {
        PageScene scene;
        QVERIFY(scene.start());
        QVERIFY2(scene.open(scene.startInspection()), qPrintable(scene.warnings.join('\n')));
        BoxScanState *state = scene.scanState();
        QVERIFY(state);

        // Press and release are sent apart, so that the state between them can be checked;
        // mouseClick() would do both at once.
        QTest::mousePress(&scene.window, Qt::LeftButton, {}, scene.centreOf("scan-hold"));
        QVERIFY(state->holding());
        QCOMPARE(scene.textOf("scan-state"), QStringLiteral("SCANNING"));
        QCOMPARE(state->holdText(), QStringLiteral("Scanning…"));
        QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, scene.centreOf("scan-hold"));
        QVERIFY(!state->holding());
        QCOMPARE(scene.textOf("scan-state"), QStringLiteral("AIM, THEN HOLD THE BUTTON"));

        // This button is a switch: one click turns scanning on with nothing held down, the next
        // turns it off.
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf("scan-keep"));
        QVERIFY(state->keepScanning());
        QCOMPARE(state->holdText(), QStringLiteral("Scanning: tap \"Keep scanning\" to stop"));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf("scan-keep"));
        QVERIFY(!state->keepScanning());
    }

    void aSpotCheckListsTheDrawnLotsOnly()
    {
        PageScene scene;
        QVERIFY(scene.start());
        QVERIFY2(scene.open(scene.startInspection(QStringLiteral("spot"))), qPrintable(scene.warnings.join('\n')));
        qsizetype sampled = 0;
        for (const QelInspectionLot &lot : scene.controller->lots())
            sampled += lot.sampled;
        // The sample must be a real part of the lots. With all drawn, an unfiltered list would
        // pass the count below; with none drawn, an empty one would.
        QVERIFY(sampled > 0 && sampled < qsizetype(scene.controller->lots().size()));
        QCOMPARE(scene.textOf("scan-mode"), QStringLiteral("SPOT CHECK"));
        QTRY_COMPARE(scene.find("scan-lots")->property("count").toInt(), int(sampled));
    }

    void theKeptLine_data()
    {
        QTest::addColumn<bool>("another");
        QTest::addColumn<QString>("line");
        QTest::newRow("the inspector's own") << false << "2 kept on this phone until VORDA is reached";
        QTest::newRow("another inspector's") << true << "2 of another inspector kept on this phone until that inspector signs in here";
    }
    void theKeptLine()
    {
        QFETCH(bool, another);
        QFETCH(QString, line);
        PageScene scene;
        QVERIFY(scene.start());
        const QString id = scene.startInspection();
        // Whose codes are waiting decides the wording: those of the signed-in user or those of
        // someone else.
        const std::optional<QString> scannedBy = another ? std::optional<QString>(QStringLiteral("someone-else")) : scene.user;
        // Both codes wait before the page is opened, so the line must count what was already
        // there, not just what this page adds.
        scene.waiting.add(id, QStringLiteral("VRD-001-01"), scannedBy);
        scene.waiting.add(id, QStringLiteral("VRD-001-02"), scannedBy);
        scene.goOffline(); // the inspector's own would go at once
        QVERIFY2(scene.open(id), qPrintable(scene.warnings.join('\n')));
        QTRY_VERIFY(scene.shows("scan-kept"));
        QCOMPARE(scene.textOf("scan-kept"), line);
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    void withoutALoadedInspection()
    {
        PageScene scene;
        QVERIFY(scene.start());
        QVERIFY2(scene.open(QString()), qPrintable(scene.warnings.join('\n')));
        QVERIFY(!scene.controller->inspection());
        // The title keeps its beginning with no magazine after it, and the mode falls back to
        // "EVERY BOX".
        QCOMPARE(scene.textOf("scan-title"), QStringLiteral("The boxes · "));
        QCOMPARE(scene.textOf("scan-mode"), QStringLiteral("EVERY BOX"));
        QVERIFY(!scene.shows("scan-tiles"));
        QVERIFY(!scene.shows("scan-kept"));
        QCOMPARE(scene.find("scan-lots")->property("count").toInt(), 0);
        QVERIFY2(scene.warnings.isEmpty(), qPrintable(scene.warnings.join('\n')));
    }

    void aBlockedCameraSendsToTheSettings()
    {
        // Declared before the scene, so that it outlives the page whose button calls the seam.
        int opened = 0;
        // The seams are set before open(), because the page asks for the camera's status as it
        // comes up. This answer is ready at once, so the checks below need no retries.
        CameraGate::cameraStatusSeam() = []() -> QCoro::Task<CameraPermission> {
            co_return CameraPermission::permanentlyDenied;
        };
        CameraGate::openSettingsSeam() = [&opened] {
            ++opened;
        };
        PageScene scene;
        QVERIFY(scene.start());
        QVERIFY2(scene.open(scene.startInspection()), qPrintable(scene.warnings.join('\n')));
        QVERIFY(scene.shows("camera-blocked"));
        // The camera part is not merely hidden but not made at all, while typing a code stays
        // possible.
        QVERIFY(!scene.find("scan-camera"));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf("camera-settings"));
        QCOMPARE(opened, 1);
        QVERIFY(scene.shows("scan-typed"));
    }
};

QTEST_MAIN(BoxScanPageTest)
#include "box_scan_page_test.moc"
