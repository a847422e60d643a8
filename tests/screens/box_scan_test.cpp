/*
 * Checks the parts of box scanning without the page: reading labels from pictures, deciding which
 * codes are taken, pacing the camera's frames and wording the page's texts. The pictures are drawn
 * by helpers, and time comes from a TestClock that the tests advance by hand, so rules about
 * seconds run at once. In the table of steps, codes really read from pictures go into
 * BoxScanState, which passes those it takes to a RecordingController. The two tests of
 * CameraScanner do work with a real reading in the background.
 */
#include "clock.h"
#include "inspection_lots.h"
#include "label_pictures.h"
#include "screens/box_scan/box_scan_state.h"
#include "screens/box_scan/box_scan_texts.h"
#include "screens/box_scan/camera_scanner.h"
#include "screens/box_scan/case_label_reader.h"

#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <map>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Three different texts, one for each format, so that a code tells which label it came from; the
// table of steps relies on this to turn codes back into letters.
const QString caseCode = QStringLiteral("ABC1234567890XY");
const QString qrCode = QStringLiteral("VRD-002-07");
const QString matrixCode = QStringLiteral("VRD-003-11");

QImage code128Label()
{
    return labelPicture(ZXing::BarcodeFormat::Code128, caseCode, 420, 120);
}
QImage qrLabel()
{
    return labelPicture(ZXing::BarcodeFormat::QRCode, qrCode, 160, 160);
}
QImage matrixLabel()
{
    return labelPicture(ZXing::BarcodeFormat::DataMatrix, matrixCode, 140, 140);
}
// One camera size for the tests here. An empty list gives a picture with no label in it.
QImage picture(const QList<PlacedLabel> &labels)
{
    return cameraPicture(QSize(640, 480), labels);
}

// Takes the codes as the inspection controller would, with the time they came.
class RecordingController : public QObject
{
    Q_OBJECT

public:
    // Keeps a reference, so the clock must outlive the controller.
    explicit RecordingController(const Clock &clock)
        : m_clock(clock)
    {
    }
    // BoxScanState cannot know this class, so the call arrives through the meta-object system;
    // without Q_INVOKABLE the method would not be found there.
    Q_INVOKABLE void submitScan(const QString &code)
    {
        // An entry is the time, a blank and the code, such as "3000 VRD-002-07".
        taken.append(QStringLiteral("%1 %2").arg(m_clock.monotonicMs()).arg(code));
    }
    QStringList taken;

private:
    const Clock &m_clock;
};

// One step of a scene on the page: at a time, a change of the buttons ("hold",
// "release", "keep on", "keep off") or a detection: the codes a picture was read as,
// named by letters (A the Code 128 label, B the QR code, C the Data Matrix, "-" a
// symbol without a value).
struct Step {
    // Milliseconds on the scene's clock. Steps must not go back in time, since the clock is moved
    // on by the difference.
    qint64 at;
    QString what;
};

// Both ends count: from 0 to 7000 with a gap of 250 gives 29 steps. The gap must be above zero, or
// the loop would not end.
QList<Step> every(qint64 from, qint64 to, qint64 gap, const QString &what)
{
    QList<Step> steps;
    for (qint64 at = from; at <= to; at += gap)
        steps.append({ at, what });
    return steps;
}

} // namespace

// Makes the list of steps known to the meta-type system, through which QTest's data columns pass
// their values.
Q_DECLARE_METATYPE(QList<Step>)

class BoxScanTest : public QObject
{
    Q_OBJECT

    // The labels as the reader reads them from their pictures, read once.
    std::map<QChar, QStringList> m_read;

private slots:
    void readsOnlyTheCaseLabelFormats_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QStringList>("values");

        QTest::newRow("Code 128") << picture({ { code128Label(), { 100, 180 } } }) << QStringList { caseCode };
        QTest::newRow("QR code") << picture({ { qrLabel(), { 240, 160 } } }) << QStringList { qrCode };
        QTest::newRow("Data Matrix") << picture({ { matrixLabel(), { 250, 170 } } }) << QStringList { matrixCode };
        // Turned, the label is 120 wide and 420 high; from 20 down it ends at 440, still inside
        // the 480.
        QTest::newRow("Code 128 turned a quarter") << picture({ { code128Label(), { 260, 20 }, 90 } }) << QStringList { caseCode };
        // Shrunk from 160 to 90 pixels before it is turned.
        QTest::newRow("QR code small and turned") << picture({ { qrLabel().scaledToWidth(90), { 40, 40 }, 90 } }) << QStringList { qrCode };
        QTest::newRow("Data Matrix with sensor noise") << withNoise(picture({ { matrixLabel(), { 250, 170 } } }), 25) << QStringList { matrixCode };
        // The labels do not overlap: the upper one ends at 20 + 120 = 140 and the lower one begins
        // at 260.
        QTest::newRow("two labels in one picture") << picture({ { code128Label(), { 100, 20 } }, { qrLabel(), { 240, 260 } } })
                                                   << QStringList { caseCode, qrCode };
        // Drawn by the same helper as the others, so the empty answer comes from the format and
        // not from a bad picture.
        QTest::newRow("an EAN-13 is not a case label")
            << picture({ { labelPicture(ZXing::BarcodeFormat::EAN13, QStringLiteral("4006381333931"), 300, 120), { 170, 180 } } }) << QStringList {};
        QTest::newRow("nothing in view") << picture({}) << QStringList {};
        // A null image is valid input and gives an empty list.
        QTest::newRow("no picture") << QImage() << QStringList {};
    }
    void readsOnlyTheCaseLabelFormats()
    {
        QFETCH(QImage, picture);
        QFETCH(QStringList, values);
        QStringList read = readCaseLabels(picture);
        // The order of labels within a picture is not what is tested here, so both lists are
        // sorted.
        read.sort();
        values.sort();
        QCOMPARE(read, values);
    }

    void takesWhatTheButtonsAndTheRepeatRuleLet_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("taken");

        // After 6000 the next taking would be due at 9000, so the detections up to 7000 add
        // nothing.
        QTest::newRow("a label held 7 s is taken at 0, 3 and 6 s")
            << QList<Step> { { 0, "hold" } } + every(0, 7000, 250, "A") << QStringList { "0 A", "3000 A", "6000 A" };
        // The limit itself is enough. The refused detection at 2999 must not start the 3 seconds
        // anew, or the one at 3000 would be refused too.
        QTest::newRow("2.999 s is not yet 3 whole seconds")
            << QList<Step> { { 0, "hold" }, { 0, "A" }, { 2999, "A" }, { 3000, "A" } } << QStringList { "0 A", "3000 A" };
        // Only the last code taken is compared: A passes again at 500, just half a second after
        // its first time, because B came in between.
        QTest::newRow("two labels read in turn are both taken every time") << QList<Step> { { 0, "hold" }, { 0, "A" }, { 250, "B" }, { 500, "A" }, { 750, "B" },
            { 1000, "C" } } << QStringList { "0 A", "250 B", "500 A", "750 B", "1000 C" };
        // The empty value at 1000 must not count as a different code, or A would be taken at 2000.
        // As it is, A waits until 3500, 3 seconds after 500.
        QTest::newRow("a detection without a value changes nothing")
            << QList<Step> { { 0, "hold" }, { 0, "-" }, { 500, "A" }, { 1000, "-" }, { 2000, "A" }, { 3500, "A" } } << QStringList { "500 A", "3500 A" };
        // The detections fall before the first press, after the release and after the switch is
        // turned off again.
        QTest::newRow("nothing is taken while neither holding nor keep scanning") << QList<Step> { { 0, "A" }, { 250, "B" }, { 500, "hold" },
            { 600, "release" }, { 5000, "A" }, { 6000, "keep on" }, { 6100, "keep off" }, { 6200, "B" } }
                                                                                  << QStringList {};
        // A new press forgets the last code: A passes at 1500, though only 1.5 seconds have gone
        // by, and is refused again at 1750.
        QTest::newRow("pressing again takes the label in view at once") << QList<Step> { { 0, "hold" }, { 0, "A" }, { 1000, "release" }, { 1500, "hold" },
            { 1500, "A" }, { 1750, "A" } } << QStringList { "0 A", "1500 A" };
        // The switch forgets the last code in the same way, and the 3 seconds then run from 1000
        // to 4000.
        QTest::newRow("switching keep scanning on takes it at once too") << QList<Step> { { 0, "hold" }, { 0, "A" }, { 500, "release" }, { 1000, "keep on" },
            { 1000, "A" }, { 1250, "A" }, { 4000, "A" } } << QStringList { "0 A", "1000 A", "4000 A" };
        // The two buttons count separately, so the release at 500 leaves the switch on and B is
        // taken at 750.
        QTest::newRow("keep scanning goes on after the hold button is let go")
            << QList<Step> { { 0, "keep on" }, { 0, "hold" }, { 0, "A" }, { 500, "release" }, { 750, "B" } } << QStringList { "0 A", "750 B" };
        // The codes of one picture go through the rule one by one. At 250, A differs from the B
        // before it and B from that A, so both pass again.
        QTest::newRow("two labels in one picture: each differs from the one before it")
            << QList<Step> { { 0, "hold" }, { 0, "AB" }, { 250, "AB" } } << QStringList { "0 A", "0 B", "250 A", "250 B" };
    }
    void takesWhatTheButtonsAndTheRepeatRuleLet()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, taken);

        // The rows share one test object, so the pictures are read for the first row only. The
        // letters stand for what the reader gave, not for the constants, so reader and rule are
        // tested together.
        if (m_read.empty()) {
            m_read['A'] = readCaseLabels(picture({ { code128Label(), { 100, 180 } } }));
            m_read['B'] = readCaseLabels(picture({ { qrLabel(), { 240, 160 } } }));
            m_read['C'] = readCaseLabels(picture({ { matrixLabel(), { 250, 170 } } }));
        }
        const std::map<QString, QString> letterOf { { caseCode, "A" }, { qrCode, "B" }, { matrixCode, "C" } };

        // The state is declared last and so destroyed first, before the controller and the clock
        // it was given.
        TestClock clock;
        RecordingController controller(clock);
        BoxScanState state(clock);
        state.setController(&controller);
        for (const Step &step : steps) {
            // Steps carry absolute times but advance() takes a distance: from 250 to 500 it is
            // 250, and for a second step at the same time it is 0.
            clock.advance(step.at - clock.monotonicMs());
            if (step.what == QLatin1String("hold") || step.what == QLatin1String("release")) {
                state.setHolding(step.what == QLatin1String("hold"));
            } else if (step.what.startsWith(QLatin1String("keep"))) {
                state.setKeepScanning(step.what == QLatin1String("keep on"));
            } else {
                QStringList values;
                // A dash becomes a list with one empty text, a symbol seen without a value, which
                // is not the same as an empty list.
                for (const QChar letter : step.what)
                    values += letter == QLatin1Char('-') ? QStringList { QString() } : m_read.at(letter);
                // One call for the whole step, as for one picture, so "AB" arrives as two codes
                // together.
                state.onDetect(values);
            }
        }
        QStringList named;
        for (const QString &entry : std::as_const(controller.taken)) {
            const qsizetype blank = entry.indexOf(QLatin1Char(' '));
            // Keeps the time with its blank and swaps the code for its letter, so "3000
            // ABC1234567890XY" becomes "3000 A". A code that is none of the three makes at()
            // throw.
            named.append(entry.left(blank + 1) + letterOf.at(entry.mid(blank + 1)));
        }
        QCOMPARE(named, taken);
    }

    void holdButtonAndStateLineFollowTheButtons()
    {
        TestClock clock;
        BoxScanState state(clock);
        QSignalSpy changes(&state, &BoxScanState::scanningChanged);
        QCOMPARE(state.holdText(), QStringLiteral("Hold to scan"));
        QCOMPARE(state.stateLine(), QStringLiteral("AIM, THEN HOLD THE BUTTON"));
        state.setHolding(true);
        QCOMPARE(state.holdText(), QStringLiteral("Scanning…"));
        QCOMPARE(state.stateLine(), QStringLiteral("SCANNING"));
        state.setHolding(true); // the same value: no rebuild
        QCOMPARE(changes.count(), 1);
        state.setKeepScanning(true);
        // With both on, the text of the switch wins, as it tells how to stop.
        QCOMPARE(state.holdText(), QStringLiteral("Scanning: tap \"Keep scanning\" to stop"));
        // Letting go does not end the scanning while the switch is on; the line changes back only
        // once both are off.
        state.setHolding(false);
        QCOMPARE(state.holdText(), QStringLiteral("Scanning: tap \"Keep scanning\" to stop"));
        QCOMPARE(state.stateLine(), QStringLiteral("SCANNING"));
        state.setKeepScanning(false);
        QCOMPARE(state.holdText(), QStringLiteral("Hold to scan"));
    }

    // Frames come many times a second; one picture in each detection time-out is read,
    // off the UI thread, and what it shows arrives on the UI thread.
    void readsOnePictureInEachDetectionTimeOut()
    {
        TestClock clock;
        CameraScanner scanner(clock);
        QVideoSink sink;
        scanner.setVideoSink(&sink);
        QSignalSpy detected(&scanner, &CameraScanner::detected);

        // The first frame is read at once, as there is no earlier one to keep a distance from.
        sink.setVideoFrame(videoFrameOf(picture({ { code128Label(), { 100, 180 } } })));
        QVERIFY(detected.wait(10000));
        clock.advance(100);
        sink.setVideoFrame(videoFrameOf(picture({ { qrLabel(), { 240, 160 } } }))); // too soon: dropped
        // 100 and the rest add up to exactly one time-out since the first picture. That is enough,
        // and the frame dropped in between must not have started the time anew.
        clock.advance(CameraScanner::detectionTimeoutMs - 100);
        sink.setVideoFrame(videoFrameOf(picture({ { matrixLabel(), { 250, 170 } } })));
        QVERIFY(detected.wait(10000));
        clock.advance(CameraScanner::detectionTimeoutMs);
        sink.setVideoFrame(videoFrameOf(picture({}))); // read, but nothing to tell
        // An empty picture sends no signal, so this is the only sign that it was taken up.
        QVERIFY(scanner.isReading());
        // The time-out has passed again, so the next frame can be dropped only because a reading
        // is still going on. No events are run in between that could end it.
        clock.advance(CameraScanner::detectionTimeoutMs);
        sink.setVideoFrame(videoFrameOf(picture({ { qrLabel(), { 240, 160 } } }))); // while reading: dropped
        // There is no signal to wait for, and a frame sent before the reading ends would be
        // dropped like the one above.
        QVERIFY(QTest::qWaitFor([&scanner] {
            return !scanner.isReading();
        }));
        clock.advance(CameraScanner::detectionTimeoutMs);
        sink.setVideoFrame(videoFrameOf(picture({ { code128Label(), { 260, 20 }, 90 } })));
        QVERIFY(detected.wait(10000));

        // Six frames, three signals: two were dropped and the empty picture told nothing. A QR
        // code in the list would mean that a dropped frame had been read.
        QCOMPARE(detected.count(), 3);
        QCOMPARE(detected.at(0).at(0).toStringList(), QStringList { caseCode });
        QCOMPARE(detected.at(1).at(0).toStringList(), QStringList { matrixCode });
        QCOMPARE(detected.at(2).at(0).toStringList(), QStringList { caseCode });
    }

    void aScannerGoneWhileReadingTellsNothing()
    {
        TestClock clock;
        // Declared before the scanner and so still there when the scanner goes.
        QVideoSink sink;
        auto scanner = std::make_unique<CameraScanner>(clock);
        scanner->setVideoSink(&sink);
        QSignalSpy detected(scanner.get(), &CameraScanner::detected);
        sink.setVideoFrame(videoFrameOf(withNoise(picture({ { matrixLabel(), { 250, 170 } } }), 25)));
        scanner.reset(); // waits for the reading, whose answer then goes nowhere
        // An answer already posted to this thread would be delivered here, so the count of 0 is
        // not just a matter of checking too early.
        QCoreApplication::processEvents();
        QCOMPARE(detected.count(), 0);
    }

    void pageTextsFromTheInspection_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<qint64>>("boxes"); // expected, found, extra, elsewhere, unknown
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("tiles"); // number|caption|tone

        // The no-break space that groups thousands looks like a plain blank in the source, so it
        // gets a name.
        const QChar nb(0x00A0);
        // Not yet found are 1500 - 1499 = 1, and odd are extra, elsewhere and unknown together: 1
        // + 2 + 3 = 6.
        QTest::newRow("every box, grouped counts") << true << "every" << QList<qint64> { 1500, 1499, 1, 2, 3 } << "The boxes · MAG-101"
                                                   << "EVERY BOX"
                                                   << QStringList { QString("1") + nb + "499|OF 1" + nb + "500|good", "1|NOT YET|bad", "6|ODD|brandOrange" };
        // 120 - 125 would be -5, but the tile stops at 0. The tones stay as they are in the row
        // above, even for a count of 0.
        QTest::newRow("a spot check with more found than expected") << true << "spot" << QList<qint64> { 120, 125, 0, 0, 0 } << "The boxes · MAG-101"
                                                                    << "SPOT CHECK" << QStringList { "125|OF 120|good", "0|NOT YET|bad", "0|ODD|brandOrange" };
        QTest::newRow("without an inspection") << false << "" << QList<qint64> {} << "The boxes · "
                                               << "EVERY BOX" << QStringList {};
    }
    void pageTextsFromTheInspection()
    {
        QFETCH(bool, loaded);
        QFETCH(QString, mode);
        QFETCH(QList<qint64>, boxes);
        QFETCH(QString, title);
        QFETCH(QString, chip);
        QFETCH(QStringList, tiles);

        std::optional<QelInspection> inspection;
        // The row without an inspection has an empty list of boxes, so the list may be indexed
        // only in here.
        if (loaded) {
            inspection.emplace();
            inspection->magazine = QStringLiteral("MAG-101");
            inspection->mode = mode;
            inspection->boxesExpected = boxes[0];
            inspection->boxesFound = boxes[1];
            inspection->boxesExtra = boxes[2];
            inspection->boxesElsewhere = boxes[3];
            inspection->boxesUnknown = boxes[4];
        }
        QCOMPARE(boxScanTitle(inspection), title);
        QCOMPARE(boxScanModeChip(inspection), chip);
        QStringList shown;
        // The tiles need an actual inspection, while the title and the chip take the optional
        // itself. Without one, nothing is shown.
        if (inspection) {
            for (const BoxScanTile &tile : boxScanTiles(*inspection))
                shown.append(tile.number + QLatin1Char('|') + tile.caption + QLatin1Char('|') + toneName(tile.tone));
        }
        QCOMPARE(shown, tiles);
    }

    void listsTheSampledLotsOnly()
    {
        // After the name come the boxes found, expected and extra, and then whether the lot was
        // drawn. B24-002 was not and drops out; the others keep their order. The tone turns good
        // once found reaches expected, as in 5/5 and 6/5, but 1499/1500 stays ink whatever the
        // 1200 extra. A lot without a name keeps its separator.
        const std::vector<SampledLotRow> rows = sampledLotRows({ lotOf("B24-001", QStringLiteral("Emulsion cartridge 32 mm"), 2, 5, 0, true),
            lotOf("B24-002", QStringLiteral("Detonating cord"), 1, 4, 0, false), lotOf("B17", std::nullopt, 5, 5, 1, true),
            lotOf("B09", QStringLiteral("Boosters"), 6, 5, 0, true), lotOf("B30", QStringLiteral("Primers"), 1499, 1500, 1200, true) });
        // Unlike the tiles, the rows and the waiting count show their numbers ungrouped.
        const std::vector<SampledLotRow> expected { { QStringLiteral("B24-001 · Emulsion cartridge 32 mm"), QStringLiteral("2/5"), Tone::ink },
            { QStringLiteral("B17 · "), QStringLiteral("5/5 +1"), Tone::good }, { QStringLiteral("B09 · Boosters"), QStringLiteral("6/5"), Tone::good },
            { QStringLiteral("B30 · Primers"), QStringLiteral("1499/1500 +1200"), Tone::ink } };
        QVERIFY(rows == expected);
        QCOMPARE(keptOnDeviceLine(3), QStringLiteral("3 kept on this phone until VORDA is reached"));
        QCOMPARE(keptOnDeviceLine(1500), QStringLiteral("1500 kept on this phone until VORDA is reached"));
        // The second argument changes the wording for codes scanned by someone else, not the way
        // the count is written.
        QCOMPARE(keptOnDeviceLine(3, true), QStringLiteral("3 of another inspector kept on this phone until that inspector signs in here"));
        QCOMPARE(keptOnDeviceLine(1500, true), QStringLiteral("1500 of another inspector kept on this phone until that inspector signs in here"));
    }
};

// Two classes here have Q_OBJECT inside a .cpp file, so moc's output for them has to be included
// below, after their definitions.
QTEST_MAIN(BoxScanTest)
#include "box_scan_test.moc"
