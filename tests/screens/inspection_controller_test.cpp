/*
 * Runs an InspectionController against a ScanRoadFixture, which supplies the backend, clock,
 * sounds, preferences and store of waiting scans, and compares what the page shows with what the
 * backend received and recorded. A scanned code goes to the server at once or, offline or after a
 * failed call, into the waiting store, from which a flush sends it later in order. Each row gets
 * its own fixture with a new open inspection. Faults and held calls must be set up before the step
 * that meets them. Tasks are awaited where the test holds them; work the page starts by itself is
 * polled for with until().
 */
#include "backend/backend_errors.h"
#include "scan_road_fixture.h"
#include "vorda_log.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

const QString scanPath = QStringLiteral("/rest/v1/rpc/qel_scan");
const QString sitePath = QStringLiteral("/rest/v1/rpc/qel_answer_site");
const QString signedInspection = QStringLiteral("2b000000-0000-4000-8000-000000000003");
const QString importRequest = QStringLiteral("3b000000-0000-4000-8000-000000000001");

// Builds the error body of a refusal: refusalBody("signed") has the message "signed" beside the
// code P0001. The text is inserted without escaping, so it must contain no quote or backslash.
QByteArray refusalBody(const char *code)
{
    return QByteArray(R"({"code":"P0001","message":")") + code + R"(","details":null,"hint":null})";
}

} // namespace

class InspectionControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScanRoadFixture> f;
    QString id; // a new open inspection of MAG-101, every box counted

private slots:
    void init()
    {
        // A fixture for each row, so that faults, sounds and stored codes of one row cannot reach
        // the next.
        f = std::make_unique<ScanRoadFixture>();
        QVERIFY(f->start());
        id = f->startInspection();
        // Starting the inspection has already made calls; with them dropped, later checks see only
        // what the test itself caused.
        f->backend.clearReceivedRequests();
    }
    void cleanup()
    {
        // QtTest calls cleanup() after a failed check too, so the fixture goes before the next row
        // in either case.
        f.reset();
    }

    // The sound is good only for a found code that was not scanned before; each other result, and
    // a found code scanned again, sounds bad.
    void onlineScanShowsTheAnswerWithItsSound_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("answer"); // empty: the server's own
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("lot");
        QTest::addColumn<QString>("sound");

        const QVariant none;
        QTest::newRow("found") << QStringList {} << "VRD-001-01" << QByteArray() << "found" << false << "VRD-001-01"
                               << QVariant("Emulsion cartridge 32 mm · lot B24-001") << "good";
        // The three earlier scans use up the boxes of this lot, so the fourth code of the same lot
        // is extra.
        QTest::newRow("extra") << QStringList { "VRD-001-01", "VRD-001-02", "VRD-001-03" } << "VRD-001-04" << QByteArray() << "extra" << false << "VRD-001-04"
                               << QVariant("Emulsion cartridge 32 mm · lot B24-001") << "bad";
        QTest::newRow("elsewhere") << QStringList {} << "VRD-006-01" << QByteArray() << "elsewhere" << false << "VRD-006-01" << none << "bad";
        QTest::newRow("another company's label") << QStringList {} << "VRD-008-01" << QByteArray() << "unknown" << false << "VRD-008-01" << none << "bad";
        // The result stays "found" for a repeated code; only the again flag turns the sound to
        // bad.
        QTest::newRow("again") << QStringList { "VRD-002-01" } << "VRD-002-01" << QByteArray() << "found" << true << "VRD-002-01"
                               << QVariant("Shock tube detonator 6 m · lot B24-002") << "bad";
        // The blanks and the tab around the code are gone from the code shown, and the server
        // finds it.
        QTest::newRow("trimmed") << QStringList {} << "  VRD-003-01\t" << QByteArray() << "found" << false << "VRD-003-01"
                                 << QVariant("Booster 400 g · lot B24-003") << "good";
        // Keys left out of an answer have fallbacks: without a code the scanned one is shown, and
        // without a result (next row) the scan counts as unknown, while the answer's own code X1
        // replaces the scanned one.
        QTest::newRow("no code in the answer") << QStringList {} << "VRD-001-01" << QByteArray(R"({"result":"found","again":false})") << "found" << false
                                               << "VRD-001-01" << none << "good";
        QTest::newRow("no result in the answer") << QStringList {} << "VRD-001-01" << QByteArray(R"({"code":"X1"})") << "unknown" << false << "X1" << none
                                                 << "bad";
    }
    // Brings the inspection into the state of the row with the scans in before, then scans once
    // and checks the card, the sound, the field and the refresh.
    void onlineScanShowsTheAnswerWithItsSound()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, code);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        QFETCH(bool, again);
        QFETCH(QString, shown);
        QFETCH(QVariant, lot);
        QFETCH(QString, sound);
        const auto c = f->open(id);
        QVERIFY(c);
        for (const QString &b : before)
            awaitTask(c->scanRoad().scan(b));
        // The scans before have played their own sounds; the check below is for the last one
        // alone.
        f->sounds.played.clear();
        // With status 200 nothing fails: the row's body merely takes the place of the server's own
        // answer.
        if (!answer.isEmpty())
            f->backend.failNext(scanPath, 200, 1, answer);
        // An answered scan empties the field even when it held another text than the code.
        c->setScanText(QStringLiteral("typed"));
        awaitTask(c->scanRoad().scan(code));

        QVERIFY(c->lastScan());
        QCOMPARE(c->lastScan()->result, result);
        QCOMPARE(c->lastScan()->again, again);
        QCOMPARE(c->lastScan()->code, shown);
        QCOMPARE(c->lastScan()->lotValue(), lot);
        QCOMPARE(f->sounds.played, QStringList { sound });
        QCOMPARE(c->scanText(), QString());
        QVERIFY(c->waitingCodes().isEmpty());
        // The lists are not reloaded with each scan; the reload is only scheduled, and comes after
        // a pause.
        QVERIFY(c->scanRoad().isRefreshScheduled());
    }

    void codesThatAreIgnored_data()
    {
        QTest::addColumn<QString>("inspection");
        QTest::addColumn<QString>("code");
        QTest::newRow("blanks only") << QString() << "  \t ";
        // No inspection has this id, so the page opens without one. The empty id in the first row
        // stands for the fixture's own inspection.
        QTest::newRow("no inspection loaded") << "nope"
                                              << "VRD-001-01";
        QTest::newRow("a signed inspection") << signedInspection << "VRD-001-01";
    }
    // An ignored code leaves no trace: the typed text stays, and there is no card, no sound and no
    // call.
    void codesThatAreIgnored()
    {
        QFETCH(QString, inspection);
        QFETCH(QString, code);
        const auto c = f->open(inspection.isEmpty() ? id : inspection);
        QVERIFY(c);
        c->setScanText(QStringLiteral("typed"));
        awaitTask(c->scanRoad().scan(code));
        QCOMPARE(c->scanText(), QStringLiteral("typed"));
        QVERIFY(!c->lastScan());
        QVERIFY(f->sounds.played.isEmpty());
        QVERIFY(f->codesSent().isEmpty());
    }

    // A refusal is the server's answer, not a failure. The page tells the sentence and does not
    // keep the code, as a resend would have nothing to add.
    void aRefusedScanIsNotKept()
    {
        const auto c = f->open(id);
        f->backend.failNext(scanPath, 400, 1, refusalBody("signed"));
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-001-01")));
        QCOMPARE(c->problemText(), QStringLiteral("This inspection is signed: it no longer changes."));
        QCOMPARE(f->sounds.played, QStringList { "bad" });
        QVERIFY(!c->lastScan());
        QVERIFY(c->waitingCodes().isEmpty());
        QVERIFY(!c->scanRoad().isRefreshScheduled());
    }

    // Whatever the server may have done, the code waits; its resend is harmless.
    void failuresKeepTheCode_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection dropped
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("401") << 401 << QByteArray();
        QTest::newRow("408") << 408 << QByteArray();
        // The status decides, not the body: the refusal's code P0001 under a 503 still counts as a
        // failure, so the code is kept.
        QTest::newRow("503") << 503 << refusalBody("P0001");
        QTest::newRow("dropped connection") << 0 << QByteArray();
        // Here again is a text instead of a bool. Such an answer cannot be read and is handled
        // like a failed call, whereas a missing key is accepted.
        QTest::newRow("an answer of the wrong kind") << 200 << QByteArray(R"({"code":"VRD-001-01","result":"found","again":"no"})");
    }
    // Each kind of failure must end the same way: the code is in the page's list and in the store,
    // the card says waiting, the sound is good and no problem is shown. A flush then has to record
    // it exactly once.
    void failuresKeepTheCode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        const auto c = f->open(id);
        if (status == 0)
            f->backend.dropNext(scanPath, 2); // Qt sends once more on a reused connection
        else
            f->backend.failNext(scanPath, status, 1, answer);
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-001-01")));
        QCOMPARE(c->waitingCodes(), QStringList { "VRD-001-01" });
        QCOMPARE(f->waiting.codes(id), QStringList { "VRD-001-01" });
        QCOMPARE(c->lastScan()->result, QStringLiteral("waiting"));
        QCOMPARE(f->sounds.played, QStringList { "good" });
        QCOMPARE(c->problemText(), QString());
        QVERIFY(!c->scanRoad().isRefreshScheduled());

        // A fault that was not used up, such as the second drop, would otherwise hit the flush.
        f->backend.clearFaults();
        awaitTask(c->scanRoad().flushWaitingScans());
        QVERIFY(c->waitingCodes().isEmpty());
        QCOMPARE(f->codesRecorded(id), QStringList { "VRD-001-01" }); // once, even when the first call got through
    }

    // Nothing came of the code: no good sound, no card, and the field still holds it.
    void aCodeThatCannotBeKeptStaysInTheField_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("typed"); // the field before; empty: from the scanner
        QTest::addColumn<bool>("othersWaiting"); // else the preference store fails
        QTest::addColumn<QString>("field"); // after
        QTest::addColumn<QString>("problem");
        const QString notKept = QStringLiteral("VRD-001-01 could not be kept on this device: scan it again once VORDA can be reached.");
        const QString others = QStringLiteral("Another inspector's scans wait on this device for this inspection: this case was not kept.");
        // A field with text in it is left exactly as it was, here with its leading blank. Only an
        // empty field, as with a scanner, receives the code, so that it is not lost. In the third
        // row the field keeps "VRD-00", and the code is named in the problem line alone.
        QTest::newRow("offline, typed") << true << " VRD-001-01" << false << " VRD-001-01" << notKept;
        QTest::newRow("offline, from the scanner") << true << "" << false << "VRD-001-01" << notKept;
        QTest::newRow("offline, something else typed") << true << "VRD-00" << false << "VRD-00" << notKept;
        QTest::newRow("after a failed call") << false << "VRD-001-01" << false << "VRD-001-01" << notKept;
        QTest::newRow("after a failed call, from the scanner") << false << "" << false << "VRD-001-01" << notKept;
        QTest::newRow("another inspector's codes wait") << true << "VRD-001-01" << true << "VRD-001-01" << others;
        QTest::newRow("another inspector's codes wait, after a failed call") << false << "" << true << "VRD-001-01" << others;
    }
    // Makes keeping the code fail for one of two reasons, checks that nothing claims success, and
    // for a failing store repeats the scan once the store works again.
    void aCodeThatCannotBeKeptStaysInTheField()
    {
        QFETCH(bool, offline);
        QFETCH(QString, typed);
        QFETCH(bool, othersWaiting);
        QFETCH(QString, field);
        QFETCH(QString, problem);
        const QString code = QStringLiteral("VRD-001-01");
        // The waiting list of an inspection belongs to one user: while it holds someone else's
        // code, this inspector's cannot be added.
        if (othersWaiting)
            f->waiting.add(id, QStringLiteral("VRD-004-01"), QStringLiteral("someone-else"));
        if (offline)
            f->goOffline();
        const auto c = f->open(id);
        QVERIFY(c);
        // Set after open(), so that the 503 is there for the scan. Offline rows need no fault,
        // because the code goes to the store without a call.
        if (!offline)
            f->backend.failNext(scanPath, 503);
        const QStringList before = f->waiting.codes(id);
        // The store fails only in rows where nobody else's code waits, so each row has a single
        // cause and a single sentence.
        f->preferences.setFailing(!othersWaiting);
        c->setScanText(typed);
        LogCapture log;
        awaitTask(c->scanRoad().scan(code));
        f->preferences.setFailing(false);

        QCOMPARE(c->scanText(), field);
        QCOMPARE(f->sounds.played, QStringList { "bad" });
        QCOMPARE(c->problemText(), problem);
        QVERIFY(!c->lastScan());
        // before holds the other inspector's code or nothing; the failed attempt must not have
        // changed it, neither on the page nor in the store.
        QCOMPARE(c->waitingCodes(), before);
        QCOMPARE(f->waiting.codes(id), before);
        QVERIFY(!c->scanRoad().isRefreshScheduled());
        if (!othersWaiting) {
            QCOMPARE(log.lines().size(), 1);
            QVERIFY(log.lines().first().startsWith(QLatin1String("waiting scans: ")));
            // Once the store takes it again, the code is kept.
            if (!offline)
                f->backend.failNext(scanPath, 503);
            // Now that the code is kept, the field is emptied whatever it held, and the good sound
            // follows.
            awaitTask(c->scanRoad().scan(code));
            QCOMPARE(c->waitingCodes(), QStringList { code });
            QCOMPARE(c->scanText(), QString());
            QCOMPARE(f->sounds.played.last(), QStringLiteral("good"));
        }
    }

    // The server took the codes: the flush sends each once, and they no longer hold back
    // the signature, though the store cannot forget them yet: it refuses the write of the
    // list, or the list is damaged meanwhile and cannot be moved aside.
    void aRemovalTheStoreRefusesEndsNoFlush_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("the write refused") << false;
        QTest::newRow("the list damaged during the flush") << true;
    }
    // Keeps three codes offline, lets the flush send them while the store refuses writes, and
    // checks that the store's view in memory has moved on although the value on disk has not.
    void aRemovalTheStoreRefusesEndsNoFlush()
    {
        QFETCH(bool, damaged);
        const QStringList kept { "VRD-001-01", "VRD-004-01", "VRD-005-01" };
        f->goOffline();
        const auto c = f->open(id);
        for (const QString &code : kept)
            awaitTask(c->scanRoad().scan(code));
        const QString key = InspectionData::waitingScansKey(id);
        LogCapture log;
        if (damaged) {
            // The first call is held: the flush has read the codes when the list is damaged.
            f->backend.holdNext(scanPath);
            f->comeOnline();
            QVERIFY(ScanRoadFixture::until([&] {
                return f->backend.heldCount() == 1;
            }));
            // This order is needed: the damaging write has to succeed before the store begins to
            // fail, and both must happen while the first call is held.
            f->preferences.write(key, QStringLiteral("B,A"));
            f->preferences.setFailing(true);
            f->backend.releaseHeld();
        } else {
            // Set before going online, because that is what starts the flush.
            f->preferences.setFailing(true);
            f->comeOnline();
        }
        // What lies on the disk now, the full list or the damaged text. It must be the same after
        // the flush, as no write gets through.
        const std::optional<QString> stored = f->preferences.read(key);
        // The last code is recorded before the flush has dealt with its answer, so the end of the
        // flush is awaited as well.
        QVERIFY(ScanRoadFixture::until([&] {
            return f->codesRecorded(id).size() == kept.size() && !f->waiting.isFlushing(id);
        }));
        awaitTask(c->scanRoad().flushWaitingScans()); // finds nothing left to send
        // Three calls for three codes: those that could not be removed from the disk are not sent
        // a second time.
        QCOMPARE(f->codesSent(), kept);
        QCOMPARE(f->codesRecorded(id), kept);
        QVERIFY(c->waitingCodes().isEmpty());
        QVERIFY(f->waiting.codes(id).isEmpty());
        QCOMPARE(f->preferences.read(key), stored);
        QStringList told; // each code that stays, and the damaged list once
        for (const QString &line : log.lines()) {
            if (line.startsWith(QLatin1String("waiting scans: ")))
                told.append(line);
        }
        // Three lines for the three codes that stay on the disk, and a fourth in the damaged row
        // for the list itself.
        QCOMPARE(told.size(), kept.size() + (damaged ? 1 : 0));
        for (const QString &line : told)
            QVERIFY2(line.contains(key), qPrintable(line));

        // Waiting codes would stop sign() with their own sentence. No verdict was chosen, so being
        // asked for one shows that the codes no longer count.
        awaitTask(c->sign());
        QCOMPARE(c->problemText(), QStringLiteral("Choose your verdict.")); // sent, not held back

        // The next write of the list drops them from the disk (a damaged list is moved
        // aside first).
        f->preferences.setFailing(false);
        // Offline again, so that the next scan goes to the store and causes a write.
        f->goOffline();
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-002-01")));
        // The new code stands alone: the three already sent are not written back.
        QCOMPARE(f->preferences.read(key), std::optional<QString>(R"(["VRD-002-01"])"));
        QCOMPARE(c->waitingCodes(), QStringList { "VRD-002-01" });
        if (damaged)
            QCOMPARE(f->preferences.read(key + QStringLiteral(".damaged")), std::optional<QString>(QStringLiteral("B,A")));
    }

    // The damaged value is moved aside, never deleted; the page loads, tells it once, and
    // scanning and signing go on.
    void aDamagedWaitingListIsKeptAside_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("earlier"); // kept aside before; empty: none
        QTest::addColumn<QString>("aside");
        QTest::newRow("not JSON") << "B,A"
                                  << ""
                                  << ".damaged";
        QTest::newRow("an object") << R"({"codes":["A"]})"
                                   << ""
                                   << ".damaged";
        // One element of the wrong type spoils the whole list; the readable "A" is not picked out
        // of it.
        QTest::newRow("a number among the codes") << R"(["A",7])"
                                                  << ""
                                                  << ".damaged";
        // The name ending in .damaged is taken, so the new value goes under .damaged.2 and the
        // earlier one stays as it was.
        QTest::newRow("one kept aside before") << "B,A"
                                               << "[1]"
                                               << ".damaged.2";
    }
    void aDamagedWaitingListIsKeptAside()
    {
        QFETCH(QString, stored);
        QFETCH(QString, earlier);
        QFETCH(QString, aside);
        const QString key = InspectionData::waitingScansKey(id);
        // Written past the waiting store and before the page opens, so that loading the page is
        // what comes upon it.
        f->preferences.write(key, stored);
        if (!earlier.isEmpty())
            f->preferences.write(key + QStringLiteral(".damaged"), earlier);
        LogCapture log;
        const auto c = f->open(id);
        QVERIFY(c);
        QCOMPARE(c->problemText(), QStringLiteral("The scans kept on this device for this inspection could not be read: scan those cases again."));
        QVERIFY(c->waitingCodes().isEmpty());
        // The key itself is free again, which lets the next kept code start a new list under it.
        QVERIFY(!f->preferences.read(key));
        QCOMPARE(f->preferences.read(key + aside), std::optional<QString>(stored));
        if (!earlier.isEmpty())
            QCOMPARE(f->preferences.read(key + QStringLiteral(".damaged")), std::optional<QString>(earlier));
        QCOMPARE(log.lines(),
            QStringList { QStringLiteral("waiting scans: ") + key + QStringLiteral(" is not a JSON array of texts; kept aside under ") + key + aside });

        f->goOffline();
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-001-01")));
        QCOMPARE(c->waitingCodes(), QStringList { "VRD-001-01" });
        QCOMPARE(f->preferences.read(key), std::optional<QString>(R"(["VRD-001-01"])"));
        // Only the code scanned just now counts as waiting; the value moved aside does not hold
        // back the signature.
        awaitTask(c->sign());
        QCOMPARE(c->problemText(), QStringLiteral("1 scanned case waits to be sent: sign once VORDA has them."));

        // Told once: another page of the inspection has nothing to say.
        const auto again = f->open(id);
        QVERIFY(again);
        QCOMPARE(again->problemText(), QString());
        QCOMPARE(log.lines().size(), 1);
    }

    void offlineCodesWaitInOrderAndGoWhenTheServerComesBack()
    {
        f->goOffline();
        f->backend.goDown();
        const auto c = f->open(id);
        // Four scans make three kept codes: the repeated VRD-001-01 keeps its first place and is
        // not added twice. "garbage" is kept as well, since judging a code is left to the server.
        // Each of the four plays the good sound.
        for (const char *code : { "VRD-001-01", "VRD-004-01", "VRD-001-01", "garbage" })
            awaitTask(c->scanRoad().scan(QString::fromLatin1(code)));
        const QStringList kept { "VRD-001-01", "VRD-004-01", "garbage" };
        QCOMPARE(c->waitingCodes(), kept);
        QCOMPARE(f->preferences.read(InspectionData::waitingScansKey(id)), std::optional<QString>(R"(["VRD-001-01","VRD-004-01","garbage"])"));
        QCOMPARE(c->lastScan()->result, QStringLiteral("waiting"));
        QCOMPARE(f->sounds.played, QStringList(4, QStringLiteral("good")));

        // The backend must be up before the sync state changes, because that change starts the
        // flush and a failed call would end it.
        QVERIFY(f->backend.comeBack());
        f->comeOnline(); // the change of the sync state alone sends them
        QVERIFY(ScanRoadFixture::until([&] {
            return c->waitingCodes().isEmpty() && c->scans().size() == 3;
        }));
        QCOMPARE(f->codesSent(), kept);
        QCOMPARE(f->codesRecorded(id), kept);
        // An emptied list is removed from the preferences; no empty array stays behind.
        QVERIFY(!f->preferences.read(InspectionData::waitingScansKey(id)));
    }

    void flushOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QString>("problem");
        // The first code is refused and dropped with its sentence, the second is sent and
        // recorded: two calls, nothing left.
        QTest::newRow("a refused code leaves with its sentence, the next goes")
            << 400 << refusalBody("not_allowed") << 2 << QStringList {} << QStringList { "VRD-004-01" } << "Only an inspector does this.";
        // The 503 stops the run after one call. Both codes stay in their order, and no problem is
        // shown.
        QTest::newRow("a failure ends the run quietly") << 503 << QByteArray() << 1 << QStringList { "VRD-001-01", "VRD-004-01" } << QStringList {} << "";
    }
    // Keeps two codes offline, lets the first call of the flush meet the row's answer, and checks
    // what is sent, left, recorded and told.
    void flushOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, sent);
        QFETCH(QStringList, left);
        QFETCH(QStringList, recorded);
        QFETCH(QString, problem);
        f->goOffline();
        const auto c = f->open(id);
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-001-01")));
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-004-01")));
        f->sounds.played.clear();
        // Must be in place before setOnline(true), which sets the flush going.
        f->backend.failNext(scanPath, status, 1, answer);
        f->sync->setOnline(true);
        QVERIFY(ScanRoadFixture::until([&] {
            // The call is counted before its answer has been handled, so the count alone would let
            // the checks run too early.
            return f->codesSent().size() == sent && !f->waiting.isFlushing(id);
        }));
        QCOMPARE(c->waitingCodes(), left);
        QCOMPARE(f->codesRecorded(id), recorded);
        QCOMPARE(c->problemText(), problem);
        // Sounds belong to scanning; a resend is silent whether it is refused or fails. The sounds
        // of the two offline scans were cleared above.
        QVERIFY(f->sounds.played.isEmpty());
    }

    // Lets the flush of a closed page overlap with a scan on a second page of the same inspection.
    // The flush must remove just the codes it sent, not write back an older list.
    void twoPagesOfOneInspectionLoseNoCode()
    {
        f->waiting.add(id, QStringLiteral("VRD-001-01"), f->user);
        f->waiting.add(id, QStringLiteral("VRD-004-01"), f->user);
        f->backend.holdNext(scanPath);
        auto first = f->open(id); // its reload starts the flush, whose first call is held
        QVERIFY(ScanRoadFixture::until([&] {
            return f->backend.heldCount() == 1;
        }));
        // The running flush keeps the first controller alive after close() and reset(), so the
        // expiry of this pointer tells that the run has ended.
        const std::weak_ptr<InspectionController> firstAlive = first;
        first->close();
        first.reset();

        const auto second = f->open(id); // finds the flush under way and leaves it
        // Offline, the second page's scan goes to the store while the held flush is still under
        // way.
        f->goOffline();
        awaitTask(second->scanRoad().scan(QStringLiteral("VRD-005-01")));
        QCOMPARE(second->waitingCodes(), (QStringList { "VRD-001-01", "VRD-004-01", "VRD-005-01" }));

        f->backend.releaseHeld();
        QVERIFY(ScanRoadFixture::until([&] {
            return firstAlive.expired();
        }));
        QCOMPARE(f->codesRecorded(id), (QStringList { "VRD-001-01", "VRD-004-01" }));
        // The flush went on with the two codes it started with; the one added meanwhile is still
        // there, and both the store and the second page know it.
        QCOMPARE(f->waiting.codes(id), QStringList { "VRD-005-01" });
        QCOMPARE(second->waitingCodes(), QStringList { "VRD-005-01" });
    }

    // The answer of a scan that comes after the page closed says nothing more: no sound,
    // no card, no line, no text in the field; a code that needs keeping is kept, and what
    // the page would have said goes to the log.
    void aPageClosedWhileItsAnswerIsHeldSaysNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status"); // the answer's; 0: the server's own
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("told"); // after "scan: after its page closed: "; empty: nothing
        // A status of 0 sets no fault: the held call is simply worked out by the server, which
        // records the code although the page is closed.
        QTest::newRow("found") << "VRD-001-01" << 0 << QByteArray() << false << QStringList { "VRD-001-01" } << QStringList {} << "";
        QTest::newRow("elsewhere") << "VRD-006-01" << 0 << QByteArray() << false << QStringList { "VRD-006-01" } << QStringList {} << "";
        QTest::newRow("refused") << "VRD-001-01" << 400 << refusalBody("signed") << false << QStringList {} << QStringList {}
                                 << "This inspection is signed: it no longer changes.";
        QTest::newRow("failed: kept") << "VRD-001-01" << 503 << QByteArray() << false << QStringList {} << QStringList { "VRD-001-01" } << "";
        QTest::newRow("failed, and not kept") << "VRD-001-01" << 503 << QByteArray() << true << QStringList {} << QStringList {}
                                              << "VRD-001-01 could not be kept on this device: scan it again once VORDA can be reached.";
    }
    // Closes the page while its scan is held at the backend, then lets the answer come and checks
    // that only the store, the server's records and the log show any effect.
    void aPageClosedWhileItsAnswerIsHeldSaysNothing()
    {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, storeFails);
        QFETCH(QStringList, recorded);
        QFETCH(QStringList, kept);
        QFETCH(QString, told);
        auto c = f->open(id);
        QVERIFY(f->wedge.isInstalled());
        // An open page may have timers of its own, so the final count is compared with this one
        // and not with 0.
        const int timers = f->clock.pendingTimers();
        f->backend.holdNext(scanPath);
        // There is no task to await here; the held call below shows that the scan is out.
        c->submitScan(code);
        QVERIFY(ScanRoadFixture::until([&] {
            return f->backend.heldCount() == 1;
        }));
        const std::weak_ptr<InspectionController> alive = c;
        c->close();
        QVERIFY(!f->wedge.isInstalled());
        // The spies are attached after close(), so that signals from closing are not counted, and
        // before reset(), while there is still a pointer to attach them to.
        QSignalSpy cards(c.get(), &InspectionController::lastScanChanged);
        QSignalSpy field(c.get(), &InspectionController::scanTextChanged);
        QSignalSpy lines(c.get(), &InspectionController::messagesChanged);
        c.reset();
        QVERIFY(!alive.expired()); // the run holds it
        // The call is held but not yet answered, so a fault set now still applies to it when it is
        // released.
        if (status != 0)
            f->backend.failNext(scanPath, status, 1, answer);
        f->preferences.setFailing(storeFails);
        LogCapture log;
        f->backend.releaseHeld();
        // The run lets go of the controller when it is done, so from here on nothing more can come
        // from it.
        QVERIFY(ScanRoadFixture::until([&] {
            return alive.expired();
        }));
        f->preferences.setFailing(false);
        QCOMPARE(f->codesRecorded(id), recorded);
        QCOMPARE(f->waiting.codes(id), kept);
        QVERIFY(f->sounds.played.isEmpty());
        QCOMPARE(cards.count(), 0);
        QCOMPARE(field.count(), 0);
        QCOMPARE(lines.count(), 0);
        QStringList afterClose;
        // The failing store may log lines of its own; only those about the closed page are
        // compared.
        for (const QString &line : log.lines()) {
            if (line.contains(QLatin1String("after its page closed")))
                afterClose.append(line);
        }
        QCOMPARE(afterClose, told.isEmpty() ? QStringList {} : QStringList { QStringLiteral("scan: after its page closed: ") + told });
        QCOMPARE(f->clock.pendingTimers(), timers); // a closed page schedules no refresh
    }

    // Codes kept by another user stay visible on the page, but they are neither sent nor joined by
    // this inspector's codes, and they hold back the signature.
    void anotherUsersCodesAreNotSent()
    {
        f->waiting.add(id, QStringLiteral("VRD-001-01"), QStringLiteral("someone-else"));
        const auto c = f->open(id);
        // Awaiting a flush makes the check below meaningful: the run had its chance and sent
        // nothing.
        awaitTask(c->scanRoad().flushWaitingScans());
        QCOMPARE(c->waitingCodes(), QStringList { "VRD-001-01" });
        QVERIFY(f->codesSent().isEmpty());

        f->goOffline();
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-004-01")));
        QCOMPARE(c->waitingCodes(), QStringList { "VRD-001-01" });
        QCOMPARE(f->sounds.played, QStringList { "bad" });
        QCOMPARE(c->problemText(), QStringLiteral("Another inspector's scans wait on this device for this inspection: this case was not kept."));

        // They wait, but not for this session: signing is refused without promising them.
        QVERIFY(c->othersWaiting());
        awaitTask(c->sign());
        QCOMPARE(c->problemText(),
            QStringLiteral("1 scanned case of another inspector waits on this device: it goes when that inspector signs in here. Sign once VORDA has it."));
        // An empty body means that the signing call was never made; the page stopped by itself.
        QVERIFY(f->lastBody(QStringLiteral("qel_sign_inspection")).isEmpty());
    }

    // The inspector leaves (and maybe another signs in) while a scan's call is out, and
    // the call then fails: the code is kept as the scanning inspector's and goes only in
    // their session.
    void aLateScanIsKeptAsItsInspectors_data()
    {
        QTest::addColumn<QString>("next"); // who signs in before the answer; empty: nobody
        QTest::addColumn<bool>("closed"); // the page closes with the sign-out, as in the app
        QTest::newRow("signed out") << "" << false;
        QTest::newRow("signed out, the page closed") << "" << true;
        QTest::newRow("another user signed in") << demo::adminEmail << true;
    }
    // Ends the session while the scan's call is held, lets the call fail, then opens the
    // inspection in the next session and at last in the inspector's own, following where the code
    // is kept and when it is sent.
    void aLateScanIsKeptAsItsInspectors()
    {
        QFETCH(QString, next);
        QFETCH(bool, closed);
        const QString code = QStringLiteral("VRD-001-01");
        // Copied now, because f->user changes below while the owner in the store must still be
        // this one.
        const std::optional<QString> inspector = f->user;
        QVERIFY(inspector);
        auto c = f->open(id);
        QVERIFY(c);
        f->backend.holdNext(scanPath);
        // The task is kept and not awaited here: its call is held, so waiting for it now would not
        // end.
        auto scanned = c->scanRoad().scan(code);
        QVERIFY(ScanRoadFixture::until([&] {
            return f->backend.heldCount() == 1;
        }));
        awaitTask(f->client().auth().signOut());
        f->user = std::nullopt;
        if (closed)
            c->close();
        if (!next.isEmpty())
            f->user = f->signIn(qPrintable(next)).user.id;
        // Set after the sign-in and just before the release, so that the 503 answers the held
        // scan.
        f->backend.failNext(scanPath, 503);
        f->backend.releaseHeld();
        awaitTask(std::move(scanned));
        c.reset();
        QCOMPARE(f->waiting.codes(id), QStringList { code });
        // The stored owner is the user who scanned, not whoever is signed in when the failure
        // arrives.
        QCOMPARE(f->preferences.read(WaitingScanStore::userKey(id)), inspector);

        // The next session keeps it, as another inspector's.
        auto other = f->open(id);
        QVERIFY(other);
        awaitTask(other->scanRoad().flushWaitingScans());
        QCOMPARE(f->codesSent(), QStringList { code }); // only the call that failed
        QCOMPARE(other->waitingCodes(), QStringList { code });
        QVERIFY(other->othersWaiting());
        other->close();
        other.reset();

        // The inspector's own session sends it.
        if (!next.isEmpty())
            awaitTask(f->client().auth().signOut());
        // Signs in the fixture's inspector again; f->user is then set back by hand, because the
        // code is compared with the current user.
        f->signIn();
        f->user = inspector;
        const auto back = f->open(id);
        QVERIFY(back);
        // No flush is started by the test: loading the page in the owner's session is enough to
        // send the code.
        QVERIFY(ScanRoadFixture::until([&] {
            return back->waitingCodes().isEmpty() && !f->waiting.isFlushing(id);
        }));
        QCOMPARE(f->codesRecorded(id), QStringList { code });
    }

    // The line about a code that could not be kept goes once that code is kept; a line
    // about something else stays.
    void aNotKeptLineGoesOnceItsCodeIsKept_data()
    {
        QTest::addColumn<bool>("offline"); // else the calls fail
        QTest::addColumn<bool>("others"); // another inspector's code waits at first, else the store fails
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("gone");
        QTest::newRow("scanned again") << true << false << "again" << true;
        QTest::newRow("scanned again after a failed call") << false << false << "again" << true;
        QTest::newRow("kept through another page") << true << false << "another page" << true;
        QTest::newRow("scanned again once another inspector's codes went") << true << true << "again" << true;
        // A different code is kept here, so the line about VRD-001-01 still holds and must stay.
        QTest::newRow("another code kept") << true << false << "another code" << false;
        QTest::newRow("another line since") << true << false << "another line" << false;
    }
    // First makes keeping a code fail so that its line appears, then removes the cause, does what
    // the row says and checks whether the line has gone.
    void aNotKeptLineGoesOnceItsCodeIsKept()
    {
        QFETCH(bool, offline);
        QFETCH(bool, others);
        QFETCH(QString, then);
        QFETCH(bool, gone);
        const QString code = QStringLiteral("VRD-001-01");
        const QString theirs = QStringLiteral("VRD-004-01");
        if (others)
            f->waiting.add(id, theirs, QStringLiteral("someone-else"));
        if (offline)
            f->goOffline();
        const auto c = f->open(id);
        QVERIFY(c);
        // Each scan is made offline or meets a fresh 503, so the code has to go to the store; an
        // answered call would keep nothing.
        const auto scanNow = [&](const QString &scanned) {
            if (!offline)
                f->backend.failNext(scanPath, 503);
            awaitTask(c->scanRoad().scan(scanned));
        };
        // As the cause is either the other inspector's code or the failing store, the store works
        // when others is set.
        f->preferences.setFailing(!others);
        scanNow(code);
        f->preferences.setFailing(false);
        QVERIFY(!c->problemText().isEmpty());
        QVERIFY(!f->waiting.codes(id).contains(code));
        if (others)
            f->waiting.remove(id, theirs);

        QString line = c->problemText();
        if (then == QLatin1String("again")) {
            scanNow(code);
        } else if (then == QLatin1String("another page")) {
            // The first page did not scan this time; it has to notice through the shared store
            // that its code is now kept.
            const auto second = f->open(id);
            QVERIFY(second);
            awaitTask(second->scanRoad().scan(code));
        } else if (then == QLatin1String("another code")) {
            scanNow(QStringLiteral("VRD-005-01"));
        } else {
            // Replaces the line before the code is kept. The page must then recognize that the
            // line is no longer the one about this code, and leave it.
            static_cast<ScanRoadPage &>(*c).setProblem(QStringLiteral("A problem while looking."));
            line = c->problemText();
            scanNow(code);
        }
        QCOMPARE(f->waiting.codes(id).contains(code), then != QLatin1String("another code"));
        QCOMPARE(c->problemText(), gone ? QString() : line);
    }

    // Each scan starts the pause of 900 ms anew. With scans at 0, 300 and 600 the refresh is due
    // at 1500: nothing at 1499, the reload one step later. Had the first scan's pause run on, it
    // would have ended at 900 and failed the check.
    void onlineScansRefreshOnceAfterTheLastPause()
    {
        const auto c = f->open(id);
        // Opening the page has loaded the scans already, so only requests beyond this number
        // count.
        const int before = f->pageRequests(QStringLiteral("qel_inspection_scans"));
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-001-01")));
        f->clock.advance(300);
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-001-02")));
        f->clock.advance(300);
        awaitTask(c->scanRoad().scan(QStringLiteral("VRD-001-03")));
        f->clock.advance(899);
        QCOMPARE(f->pageRequests(QStringLiteral("qel_inspection_scans")), before);
        f->clock.advance(1);
        QVERIFY(ScanRoadFixture::until([&] {
            return c->scans().size() == 3 && c->inspection()->boxesFound == 3;
        }));
        const int after = f->pageRequests(QStringLiteral("qel_inspection_scans"));
        QVERIFY(after > before);
        // Long enough for leftover timers of the earlier scans to fire; the count must not move.
        f->clock.advance(5000);
        QCOMPARE(f->pageRequests(QStringLiteral("qel_inspection_scans")), after);
    }

    void signingWaitsForEveryWaitingCode_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("problem");
        QTest::newRow("one") << 1 << "1 scanned case waits to be sent: sign once VORDA has them.";
        QTest::newRow("three") << 3 << "3 scanned cases wait to be sent: sign once VORDA has them.";
    }
    void signingWaitsForEveryWaitingCode()
    {
        QFETCH(int, count);
        QFETCH(QString, problem);
        f->goOffline();
        // Stored directly as the user's own: for a count of 3 these are VRD-004-01 to VRD-004-03.
        for (int i = 1; i <= count; ++i)
            f->waiting.add(id, QStringLiteral("VRD-004-0%1").arg(i), f->user);
        const auto c = f->open(id);
        // With a verdict chosen, the waiting codes are what is left to stop the signature.
        c->setChosenVerdict(QStringLiteral("in_order"));
        awaitTask(c->sign());
        QCOMPARE(c->problemText(), problem);
        QVERIFY(f->lastBody(QStringLiteral("qel_sign_inspection")).isEmpty());
        // The early return must not leave the page marked as signing.
        QVERIFY(!c->signing());
    }

    void signatureAsSent_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QVariant>("verdict");
        QTest::addColumn<QVariant>("stop");
        QTest::addColumn<QVariant>("space");
        QTest::addColumn<QJsonObject>("sent");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("state");

        const QVariant none;
        const QString remarks = QStringLiteral("Door open");
        // stops_receipts is true only for the verdict not_in_order together with a switch that is
        // on; the switch alone, or the verdict with no switch set, sends false.
        QTest::newRow("remarks with the stop switch on stop nothing")
            << false << QVariant("remarks") << QVariant(true) << none
            << QJsonObject { { "verdict", "remarks" }, { "remarks", remarks }, { "stops_receipts", false } } << ""
            << "signed";
        QTest::newRow("not in order with the switch none stops nothing")
            << false << QVariant("not_in_order") << none << none
            << QJsonObject { { "verdict", "not_in_order" }, { "remarks", remarks }, { "stops_receipts", false } } << ""
            << "signed";
        QTest::newRow("not in order with the switch on stops")
            << false << QVariant("not_in_order") << QVariant(true) << none
            << QJsonObject { { "verdict", "not_in_order" }, { "remarks", remarks }, { "stops_receipts", true } } << ""
            << "signed";
        // The missing verdict is sent as an explicit null. The call does go out, and the
        // inspection stays open with the sentence shown.
        QTest::newRow("nothing chosen sends no verdict")
            << false << none << none << none << QJsonObject { { "verdict", QJsonValue::Null }, { "remarks", remarks }, { "stops_receipts", false } }
            << "Choose your verdict."
            << "open";
        // space_ok is part of the body only for an import; the rows above have no such key.
        QTest::newRow("an import sends its space answer")
            << true << QVariant("in_order") << none << QVariant(true)
            << QJsonObject { { "verdict", "in_order" }, { "remarks", remarks }, { "space_ok", true }, { "stops_receipts", false } } << ""
            << "signed";
        QTest::newRow("an import without a space answer sends null")
            << true << QVariant("in_order") << none << none
            << QJsonObject { { "verdict", "in_order" }, { "remarks", remarks }, { "space_ok", QJsonValue::Null }, { "stops_receipts", false } }
            << "Say whether there is space for what comes."
            << "open";
    }
    // Fills in the form from the row, signs, and compares the body that reached the backend, then
    // the page's line and the state after it.
    void signatureAsSent()
    {
        QFETCH(bool, import);
        QFETCH(QVariant, verdict);
        QFETCH(QVariant, stop);
        QFETCH(QVariant, space);
        QFETCH(QJsonObject, sent);
        QFETCH(QString, problem);
        QFETCH(QString, state);
        // An import is an inspection started from an application; the other rows use the one from
        // init().
        const QString inspection = import ? awaitTask(f->data.startInspection({ { "application_id", importRequest } })) : id;
        const auto c = f->open(inspection);
        // The blanks and the line break around the text must be gone from the body, which has
        // "Door open".
        c->setRemarksText(QStringLiteral("  Door open \n"));
        // An invalid QVariant means none here, for the verdict as for the switch and the space
        // answer below.
        c->setChosenVerdictValue(verdict);
        c->setStopSwitchValue(stop);
        c->setSpaceAnswerValue(space);
        awaitTask(c->sign());
        // The whole object is compared, so a key too many fails the row as much as a wrong value.
        QCOMPARE(f->lastBody(QStringLiteral("qel_sign_inspection")).value("p").toObject(), sent);
        QCOMPARE(c->problemText(), problem);
        QCOMPARE(c->inspection()->state, state);
        QVERIFY(!c->signing());
    }

    void signingAndAnsweringFailures_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QJsonValue>("server"); // the column's value at the server afterwards
        QTest::newRow("signing without a connection") << "sign"
                                                      << "/rest/v1/rpc/qel_sign_inspection" << 503 << "Signing needs a connection to VORDA. Nothing was sent."
                                                      << "state" << QJsonValue("open");
        // This path is read by the reload, not by the signature, so the inspection is signed and
        // only the refresh after it fails. No problem may be shown then, or the inspector would
        // take the signature for lost.
        QTest::newRow("a signature taken whose refresh fails is done") << "sign"
                                                                       << "/rest/v1/qel_inspection_lots" << 503 << ""
                                                                       << "state" << QJsonValue("signed");
        QTest::newRow("answering without a connection") << "answer"
                                                        << "/rest/v1/rpc/qel_answer_site" << 503 << "Answering needs a connection to VORDA."
                                                        << "site_locked" << QJsonValue();
        QTest::newRow("an answer taken whose refresh fails is done") << "answer"
                                                                     << "/rest/v1/qel_inspections" << 503 << ""
                                                                     << "site_locked" << QJsonValue(true);
    }
    // Tells a call that failed from a refresh that failed after a successful call: the first is
    // shown on the page, the second goes to the log alone.
    void signingAndAnsweringFailures()
    {
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, problem);
        QFETCH(QString, column);
        QFETCH(QJsonValue, server);
        const auto c = f->open(id);
        c->setChosenVerdict(QStringLiteral("in_order"));
        // Set after open(), because the page's own loading could otherwise use up the fault.
        f->backend.failNext(path, status);
        LogCapture log;
        if (action == QLatin1String("sign"))
            awaitTask(c->sign());
        else
            awaitTask(c->answer(QStringLiteral("locked"), true));
        QCOMPARE(c->problemText(), problem);
        // Read from the backend's table and not from the page, whose copy may be out of date after
        // a failed refresh. The last row is the inspection that init() started.
        QCOMPARE(f->backend.rows(QStringLiteral("qel_inspections")).last().value(column), server.isNull() ? QJsonValue(QJsonValue::Null) : server);
        // An answer that did not go through is no longer shown.
        if (action == QLatin1String("answer") && !problem.isEmpty())
            QCOMPARE(c->siteAnswer(QStringLiteral("locked")), std::nullopt);
        // A call that failed is told on the page, and its cause in the log; a failed
        // refresh after a call the server took is told in the log only.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith(problem.isEmpty() ? QLatin1String("inspection refresh: ") : QLatin1String("inspection: ")),
            qPrintable(log.lines().first()));
    }

    void siteAnswersReachTheInspection()
    {
        const auto c = f->open(id);
        // An answer has three states: true, false and none. Sending nullopt takes the answer back,
        // so siteSigns is empty again and not false.
        awaitTask(c->answer(QStringLiteral("signs"), false));
        QCOMPARE(c->inspection()->siteSigns, std::optional<bool>(false));
        awaitTask(c->answer(QStringLiteral("signs"), std::nullopt));
        QCOMPARE(c->inspection()->siteSigns, std::nullopt);

        const auto closed = f->open(signedInspection);
        // On a signed inspection the answer is refused with the sentence of a refused scan.
        awaitTask(closed->answer(QStringLiteral("signs"), true));
        QCOMPARE(closed->problemText(), QStringLiteral("This inspection is signed: it no longer changes."));
    }

    // A tap answers its chip's value, or takes back the check's latest answer: the one last
    // given while its call is on its way, else the loaded one. The calls reach the server
    // in the order of the taps.
    void aTapOnASiteChip_data()
    {
        QTest::addColumn<QJsonValue>("loaded"); // the check's answer when the page opens
        QTest::addColumn<QVariant>("out"); // a chip tapped before, whose call is held; none: no call out
        QTest::addColumn<bool>("chip");
        QTest::addColumn<QJsonValue>("sent"); // what the tap sends, and the answer afterwards
        const QJsonValue none(QJsonValue::Null);
        QTest::newRow("not answered: No answers No") << none << QVariant() << false << QJsonValue(false);
        QTest::newRow("answered No: No takes it back") << QJsonValue(false) << QVariant() << false << none;
        QTest::newRow("answered Yes: No answers No") << QJsonValue(true) << QVariant() << false << QJsonValue(false);
        // The tap is judged by the No on its way, not by the empty answer that is loaded, so a
        // second No withdraws it.
        QTest::newRow("No on its way: No takes it back") << none << QVariant(false) << false << none;
        QTest::newRow("No on its way: Yes answers Yes") << none << QVariant(false) << true << QJsonValue(true);
        // Loaded is No, so the first tap on No sends null. The second tap finds no answer as the
        // latest and sends false again.
        QTest::newRow("a withdrawal on its way: No answers No again") << QJsonValue(false) << QVariant(false) << false << QJsonValue(false);
    }
    // Taps a chip, in some rows while an earlier tap is still held, and checks the value at once
    // on the page, then in the last call, and in the end on the page and at the server alike.
    void aTapOnASiteChip()
    {
        QFETCH(QJsonValue, loaded);
        QFETCH(QVariant, out);
        QFETCH(bool, chip);
        QFETCH(QJsonValue, sent);
        const QString signs = QStringLiteral("signs");
        // Turns the row's JSON value into the page's form: true or false as they are, null as
        // none.
        const auto flag = [](const QJsonValue &v) {
            return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
        };
        const auto c = f->open(id);
        if (!loaded.isNull())
            awaitTask(c->answer(signs, loaded.toBool()));
        QCOMPARE(c->inspection()->siteSigns, flag(loaded));
        // The answer that set up the row has used the same path and would spoil the counts below.
        f->backend.clearReceivedRequests();

        if (out.isValid()) {
            f->backend.holdNext(sitePath);
            c->tapSiteChip(signs, out.toBool());
            QVERIFY(f->until([this] {
                return f->backend.heldCount() == 1;
            }));
        }
        c->tapSiteChip(signs, chip);
        QCOMPARE(c->siteAnswer(signs), flag(sent)); // shown at once
        if (out.isValid()) {
            // The second call waits for the first: sent beside it, it could be worked out first.
            QVERIFY(!QTest::qWaitFor(
                [this] {
                    // The row passes when this stays untrue for the whole 300 ms, so the wait is
                    // real time and not the test clock.
                    return f->requestsTo(sitePath) > 1;
                },
                300));
            f->backend.releaseHeld();
        }

        // The tap before, where there is one, is a call of its own.
        const int calls = out.isValid() ? 2 : 1;
        QVERIFY(f->until([this, calls] {
            return f->requestsTo(sitePath) == calls;
        }));
        QCOMPARE(f->lastBody(QStringLiteral("qel_answer_site")).value("p").toObject().value("ok"), sent);
        // Each call goes out once the one before is done with its reload: this one's answer
        // is then the one the page loads, and the server's.
        QVERIFY(f->until([&] {
            // The page must end on the last tap's value: the reload of the first call may not
            // bring its older answer back for good.
            return c->inspection()->siteSigns == flag(sent);
        }));
        QCOMPARE(c->siteAnswer(signs), flag(sent));
        QCOMPARE(f->backend.rows(QStringLiteral("qel_inspections")).last().value("site_signs"), sent);
        QCOMPARE(c->problemText(), QString());
    }

    // The reload fills the switch with the section's default as long as none is set. Once the
    // inspector has turned it off, a reload must leave it off.
    void theReloadSetsTheStopSwitchOnlyWhileNone()
    {
        const auto c = f->open(id);
        QCOMPARE(c->stopSwitch(), std::optional<bool>(true)); // the section's default
        c->setStopSwitch(false);
        awaitTask(c->reloadInspection());
        QCOMPARE(c->stopSwitch(), std::optional<bool>(false));

        // An empty id still ends as loaded, with no inspection, empty lists and no default for the
        // switch.
        const auto noId = f->open(QString());
        QVERIFY(noId->loaded());
        QVERIFY(!noId->inspection());
        QVERIFY(noId->lots().empty() && noId->scans().empty() && noId->spaceLines().empty() && noId->waitingCodes().isEmpty());
        QCOMPARE(noId->stopSwitch(), std::nullopt);
    }

    // Types a code as a keyboard scanner does, a few milliseconds from key to key, and expects the
    // open page to take it as a scan without any field being involved.
    void aHardwareScannerFeedsTheOpenInspection()
    {
        const auto c = f->open(id);
        for (const char ch : QByteArray("VRD-001-01\r")) {
            // For the capitals, digits and hyphen used here the Qt key code equals the character's
            // own. The closing carriage return becomes the Return key with no text, which ends the
            // code.
            const int key = ch == '\r' ? int(Qt::Key_Return) : int(ch);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch == '\r' ? QString() : QString(QLatin1Char(ch)));
            // Time passes only on the test clock, so the keys come 8 ms apart however slow the
            // machine is.
            f->clock.advance(8);
            f->wedge.onWedgeKey(press);
        }
        QVERIFY(ScanRoadFixture::until([&] {
            return c->lastScan().has_value();
        }));
        QCOMPARE(c->lastScan()->result, QStringLiteral("found"));
        c->close();
        QVERIFY(!f->wedge.isInstalled());
        // The found scan had scheduled a refresh; closing the page has to cancel it along with the
        // key listener.
        QVERIFY(!c->scanRoad().isRefreshScheduled());
        QCOMPARE(c->scanText(), QString());
    }
};

// The test class with Q_OBJECT is declared in a source file, so the output of moc has to be
// included below it.
QTEST_GUILESS_MAIN(InspectionControllerTest)
#include "inspection_controller_test.moc"
