/*
 * Checks the inspection data layer against a fake backend, a local mirror and a preference store,
 * all held by one fixture that is rebuilt for each test. Read tests put records straight into the
 * mirror and compare the order and filtering of what the loaders return. Call tests go through the
 * backend and then look at the request body sent and at the views read again afterwards. The last
 * tests cover refusal sentences, the list of codes waiting to be sent, and the live watch that
 * exists only once its service is registered.
 */
#include "backend/backend_errors.h"
#include "scan_road_fixture.h"
#include "store/live_sync_service.h"
#include "vorda_log.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <ctime>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Only the day varies, so the order of two such times is simply the order of their day numbers.
DateTime at(int day)
{
    return DateTime::fromFields(2026, 3, day, 9, 0, 0, 0, true);
}

// Writes to the mirror directly, without the backend, under the mirror's current epoch. It waits
// for the save, so a load on the next line already sees the record. The repository has to be
// configured by then, which the fixture's start in init() comes before.
template<class R> void store(R record)
{
    LocalMirror &mirror = SyncFixture::repository().mirror();
    awaitTask(mirror.saveRecord(record, mirror.epoch()));
}

// The state is the same for every record made here; tests tell them apart by number and by the
// application they name. Without a third argument the inspection names no application.
QelInspection inspection(const QString &id, qint64 no, std::optional<QString> applicationId = std::nullopt)
{
    QelInspection i;
    i.id = id;
    i.no = no;
    i.code = QStringLiteral("INS-%1").arg(no);
    i.state = QStringLiteral("signed");
    i.applicationId = std::move(applicationId);
    return i;
}

// Every lot belongs to inspection i1, so loading by any other inspection id must find none of
// them. A null product stays null and does not become an empty name.
QelInspectionLot lot(const QString &id, std::optional<QString> product, const QString &batch)
{
    QelInspectionLot l;
    l.id = id;
    l.inspectionId = QStringLiteral("i1");
    l.lotId = id;
    l.productName = std::move(product);
    l.batch = batch;
    return l;
}

// An empty spaceOk means the question is still unanswered, which is different from an answer of
// false. The day sets createdAt, the value the requests are ordered by.
QelSpaceCheck check(const QString &id, const QString &state, std::optional<bool> spaceOk, int day)
{
    QelSpaceCheck c;
    c.id = id;
    c.code = id.toUpper();
    c.state = state;
    c.spaceOk = spaceOk;
    c.createdAt = at(day);
    return c;
}

// Reduces records to one text each and keeps their order, so a single list comparison checks both
// which records came back and in what sequence.
template<class R, class F> QStringList texts(const std::vector<R> &records, F field)
{
    QStringList out;
    for (const R &r : records)
        out.append(field(r));
    return out;
}

// The views read from the backend, in the order of their first page.
QStringList viewsRead(const TestBackend &backend)
{
    QStringList views;
    for (const ReceivedRequest &r : backend.receivedRequests()) {
        // Procedure calls live under the same prefix, but the GET test leaves out those that are
        // posted. The prefix is nine characters long, so mid(9) turns "/rest/v1/qel_inspections"
        // into "qel_inspections".
        if (r.method == "GET" && r.path.startsWith(QLatin1String("/rest/v1/")))
            views.append(r.path.mid(9));
    }
    // Keeps the first occurrence of each name, so a view read in several pages counts once and the
    // order of first reads survives.
    views.removeDuplicates();
    return views;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of those with a
// matching _data slot. Mirror records, requests and preferences therefore have to be set up inside
// the test that needs them.
class InspectionDataTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScanRoadFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<ScanRoadFixture>();
        // A failed check here makes Qt Test skip the test function, so no test runs on a fixture
        // that did not start.
        QVERIFY(f->start());
    }
    void cleanup()
    {
        // Also runs after a failed test, so the old fixture is gone before the next init() builds
        // another.
        f.reset();
    }

    void readsComeInThePagesOrder()
    {
        for (const auto &[id, no] : { std::pair { "a", 7 }, { "b", 12 }, { "c", 9 } })
            store(inspection(QString::fromLatin1(id), no));
        // Highest number first, compared as numbers: as text, descending order would give 9, 7,
        // 12.
        QCOMPARE(texts(awaitTask(f->data.loadInspections()),
                     [](const QelInspection &i) {
                         return QString::number(i.no);
                     }),
            (QStringList { "12", "9", "7" }));

        // The first two share a product, so the batch decides between them: A9 puts l2 before B2
        // and l1. The last has the smallest batch, A1, yet comes at the end, which shows that the
        // product name outranks the batch.
        store(lot("l1", QStringLiteral("Emulite"), QStringLiteral("B2")));
        store(lot("l2", QStringLiteral("Emulite"), QStringLiteral("A9")));
        store(lot("l3", std::nullopt, QStringLiteral("Z1")));
        store(lot("l4", QStringLiteral("detonator"), QStringLiteral("A1")));
        // Capitals before small letters, a missing name first.
        QCOMPARE(texts(awaitTask(f->data.loadLots(QStringLiteral("i1"))),
                     [](const QelInspectionLot &l) {
                         return l.id;
                     }),
            (QStringList { "l3", "l2", "l1", "l4" }));
        // An inspection without lots gives an empty list, not an error.
        QVERIFY(awaitTask(f->data.loadLots(QStringLiteral("other"))).empty());

        for (const auto &[id, company, number] : { std::tuple { "m1", "Zed", "M3" }, { "m2", "Acme", "M2" }, { "m3", "", "M1" } }) {
            QelMagazine m;
            m.id = QString::fromLatin1(id);
            m.number = QString::fromLatin1(number);
            // Tests the first character of the literal: for m3 it is the terminator, so company
            // stays unset.
            if (*company)
                m.company = QString::fromLatin1(company);
            store(m);
        }
        QCOMPARE(texts(awaitTask(f->data.loadMagazines()),
                     [](const QelMagazine &m) {
                         return m.number;
                     }),
            (QStringList { "M1", "M2", "M3" }));

        // Days 2, 9 and 5 are stored out of order; latest first gives s2, s3, s1.
        for (const auto &[id, day] : { std::pair { "s1", 2 }, { "s2", 9 }, { "s3", 5 } }) {
            QelInspectionScan s;
            s.id = QString::fromLatin1(id);
            s.inspectionId = QStringLiteral("i1");
            s.code = s.id;
            s.result = QStringLiteral("found");
            s.scannedAt = at(day);
            store(s);
        }
        QCOMPARE(texts(awaitTask(f->data.loadScans(QStringLiteral("i1"))),
                     [](const QelInspectionScan &s) {
                         return s.id;
                     }),
            (QStringList { "s2", "s3", "s1" }));

        // Lines come back by ascending position: 1, 2, 3 is p2, p3, p1, neither the order of
        // saving nor that of the ids.
        for (const auto &[id, position] : { std::pair { "p1", 3 }, { "p2", 1 }, { "p3", 2 } }) {
            QelSpaceLine line;
            line.id = QString::fromLatin1(id);
            line.applicationId = QStringLiteral("app");
            line.position = position;
            store(line);
        }
        QCOMPARE(texts(awaitTask(f->data.loadSpaceLines(QStringLiteral("app"))),
                     [](const QelSpaceLine &l) {
                         return l.id;
                     }),
            (QStringList { "p2", "p3", "p1" }));

        QCOMPARE(awaitTask(f->data.loadInspection(QStringLiteral("b")))->no, 12);
        // An empty id and an unknown one both give an empty result and do not throw, so a caller
        // has to test the result before using it.
        QVERIFY(!awaitTask(f->data.loadInspection(QString())));
        QVERIFY(!awaitTask(f->data.loadInspection(QStringLiteral("nope"))));
    }

    // A time the server sent without a zone is the local wall clock (two hours ahead of
    // UTC here): the scans go latest first by the instant, not by the clock's figures.
    void scansLatestFirstByTheInstant()
    {
        // A null array means TZ was not set at all, which the restoring step below must tell apart
        // from a variable set to an empty value.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Africa/Johannesburg");
        // The C library keeps its own copy of the zone, and this makes it read the changed
        // variable.
        tzset();
        // 10:30 on a clock two hours ahead is 08:30 UTC, half an hour before the other scan's
        // 09:00 UTC. Sorting by the figures would put "local" first; sorting by the instant puts
        // "utc" first.
        for (const auto &[id, time] : { std::pair { "local", "2026-03-01T10:30:00" }, { "utc", "2026-03-01T09:00:00Z" } }) {
            QelInspectionScan s;
            s.id = QString::fromLatin1(id);
            s.inspectionId = QStringLiteral("i1");
            s.code = s.id;
            s.result = QStringLiteral("found");
            s.scannedAt = DateTime::parseStrict(QString::fromLatin1(time));
            store(s);
        }
        // The scans are parsed, saved and loaded while the changed zone is in force. The
        // comparison waits until TZ is restored, because a failing QCOMPARE leaves the function
        // and would otherwise carry this zone into later tests.
        const std::vector<QelInspectionScan> scans = awaitTask(f->data.loadScans(QStringLiteral("i1")));
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        QCOMPARE(texts(scans,
                     [](const QelInspectionScan &s) {
                         return s.id;
                     }),
            (QStringList { "utc", "local" }));
    }

    void requestsAreOpenDraftsNoInspectionCameFrom()
    {
        // What takes a check off the list is an inspection whose applicationId equals the check's
        // id, here "taken-open" and "taken-signed".
        store(inspection(QStringLiteral("i-open"), 1, QStringLiteral("taken-open")));
        store(inspection(QStringLiteral("i-signed"), 2, QStringLiteral("taken-signed")));
        // Only these two meet every condition: a draft, unanswered, and named by no inspection.
        // The other checks each break just one of them. Day 8 comes before day 1, so the result is
        // "new", then "old".
        store(check(QStringLiteral("old"), QStringLiteral("draft"), std::nullopt, 1));
        store(check(QStringLiteral("new"), QStringLiteral("draft"), std::nullopt, 8));
        // A no counts as an answer just as a yes does: it matters whether the optional holds a
        // value, not which value it holds.
        store(check(QStringLiteral("answered-no"), QStringLiteral("draft"), false, 3));
        store(check(QStringLiteral("answered-yes"), QStringLiteral("draft"), true, 3));
        store(check(QStringLiteral("taken-open"), QStringLiteral("draft"), std::nullopt, 4));
        store(check(QStringLiteral("taken-signed"), QStringLiteral("draft"), std::nullopt, 4));
        store(check(QStringLiteral("sent"), QStringLiteral("sent"), std::nullopt, 4));
        QCOMPARE(texts(awaitTask(f->data.loadRequests()),
                     [](const QelSpaceCheck &c) {
                         return c.id;
                     }),
            (QStringList { "new", "old" }));
    }

    void readsNeedTheRepository()
    {
        // Taking the repository away after the fixture has started leaves the data object alive
        // with nothing to read from.
        VordaRepository::resetForTests();
        try {
            awaitTask(f->data.loadInspections());
            // Without this line a load that returned normally would let the test pass.
            QFAIL("read without a repository");
        } catch (const StateError &e) {
            QCOMPARE(e.sentence(), QString::fromLatin1(VordaRepository::notConfiguredSentence));
        }
    }

    void proceduresSendTheirArgumentsAndRefreshWhatTheyTouched_data()
    {
        // The first word of a call picks the branch in the test below. The body serves twice: its
        // "p" object supplies the arguments, and the whole of it is what the backend should have
        // received.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QJsonObject>("body"); // "<id>" stands for the inspection's id
        QTest::addColumn<QStringList>("refreshed");

        // The lists are compared in order, so this also fixes the sequence of the refresh:
        // inspections, then lots, then scans.
        const QStringList three { "qel_inspections", "qel_inspection_lots", "qel_inspection_scans" };
        const QString id = QStringLiteral("<id>");
        QTest::newRow("start from a request") << "start request"
                                              << QJsonObject { { "p", QJsonObject { { "application_id", "3b000000-0000-4000-8000-000000000001" } } } } << three;
        QTest::newRow("start from the start page") << "start magazine"
                                                   << QJsonObject { { "p", QJsonObject { { "magazine_id", magazine101 }, { "mode", "spot" } } } } << three;
        // The empty list means that not one view may be read after a scan.
        QTest::newRow("scan refreshes nothing") << "scan" << QJsonObject { { "p_inspection", id }, { "p_code", "VRD-001-01" } } << QStringList {};
        QTest::newRow("site answer") << "site yes" << QJsonObject { { "p_inspection", id }, { "p", QJsonObject { { "key", "locked" }, { "ok", true } } } }
                                     << QStringList { "qel_inspections" };
        // The null has to be present in the body: an object without the "ok" key would not compare
        // equal.
        QTest::newRow("site answer withdrawn sends null")
            << "site none" << QJsonObject { { "p_inspection", id }, { "p", QJsonObject { { "key", "clear" }, { "ok", QJsonValue::Null } } } }
            << QStringList { "qel_inspections" };
        QTest::newRow("signature") << "sign"
                                   << QJsonObject { { "p_inspection", id },
                                          { "p", QJsonObject { { "verdict", "remarks" }, { "remarks", "Door" }, { "stops_receipts", false } } } }
                                   << three;
    }
    void proceduresSendTheirArgumentsAndRefreshWhatTheyTouched()
    {
        QFETCH(QString, call);
        QFETCH(QJsonObject, body);
        QFETCH(QStringList, refreshed);
        // Each row needs an existing inspection, and starting one causes requests of its own. They
        // are cleared next, so that only the call under test is counted.
        const QString id = f->startInspection();
        f->backend.clearReceivedRequests();
        QString procedure;
        if (call.startsWith(QLatin1String("start"))) {
            procedure = QStringLiteral("qel_start_inspection");
            awaitTask(f->data.startInspection(body.value("p").toObject()));
        } else if (call == QLatin1String("scan")) {
            procedure = QStringLiteral("qel_scan");
            QCOMPARE(awaitTask(f->data.sendScan(id, QStringLiteral("VRD-001-01"))).value("result").toString(), QStringLiteral("found"));
        } else if (call.startsWith(QLatin1String("site"))) {
            procedure = QStringLiteral("qel_answer_site");
            const QJsonObject p = body.value("p").toObject();
            // The table holds just true or null for "ok", so anything that is not null is sent as
            // true. A row with false would need this line changed.
            awaitTask(f->data.sendSiteAnswer(id, p.value("key").toString(), p.value("ok").isNull() ? std::nullopt : std::optional<bool>(true)));
        } else {
            procedure = QStringLiteral("qel_sign_inspection");
            awaitTask(f->data.sendSignature(id, body.value("p").toObject()));
        }
        // The real id is known only at run time and replaces the placeholder here. Start rows have
        // no such key and keep their body as written.
        if (body.contains("p_inspection"))
            body.insert("p_inspection", id);
        // Compares the whole object, so an extra argument fails the test as surely as a missing
        // one.
        QCOMPARE(f->lastBody(procedure), body);
        // Looked at directly after the awaited call, so the refresh requests must have reached the
        // backend by the time that call finishes.
        QCOMPARE(viewsRead(f->backend), refreshed);
    }

    void aStartWhoseRefreshFailsStillGivesItsId()
    {
        LogCapture log;
        // The lots are the second of the three views refreshed after a start. The inspection
        // itself is therefore already in the mirror when this failure strikes.
        f->backend.failNext(QStringLiteral("/rest/v1/qel_inspection_lots"), 503);
        const QString id = f->startInspection();
        QVERIFY(!id.isEmpty());
        QVERIFY(awaitTask(f->data.loadInspection(id))); // the refresh before the failing one stored it
        // The failed refresh costs one log line and no exception: the inspection exists on the
        // server, and the caller still needs its id.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(QLatin1String("inspection refresh: ")));
    }

    void failuresOfTheCallsThemselves()
    {
        // Drops the requests made while the fixture started, so the later check sees only what
        // follows the refused start.
        f->backend.clearReceivedRequests();
        try {
            awaitTask(f->data.startInspection({ { "magazine_id", "nope" }, { "mode", "every" } }));
            QFAIL("refused start");
        } catch (const Refusal &refusal) {
            QCOMPARE(refusal.message(), QStringLiteral("not_found"));
        }
        QVERIFY(viewsRead(f->backend).isEmpty()); // nothing refreshed after a refusal

        // The status says success but the body is an array where an object is expected. That is a
        // ProtocolError, not a Refusal.
        f->backend.failNext(QStringLiteral("/rest/v1/rpc/qel_scan"), 200, 1, "[1]");
        QVERIFY_THROWS_EXCEPTION(ProtocolError, awaitTask(f->data.sendScan(QStringLiteral("x"), QStringLiteral("VRD-001-01"))));
        // Here the reply is an object, but its inspection id is a number and not text, which is
        // rejected in the same way.
        f->backend.failNext(QStringLiteral("/rest/v1/rpc/qel_start_inspection"), 200, 1, R"({"inspection":7})");
        QVERIFY_THROWS_EXCEPTION(ProtocolError, awaitTask(f->data.startInspection({ { "magazine_id", magazine101 }, { "mode", "every" } })));
    }

    void refusalSentences_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("not_allowed") << "not_allowed"
                                     << "Only an inspector does this.";
        QTest::newRow("not_found") << "not_found"
                                   << "VORDA does not know that magazine or application.";
        QTest::newRow("not_a_draft") << "not_a_draft"
                                     << "The company sent its application already.";
        QTest::newRow("signed") << "signed"
                                << "This inspection is signed: it no longer changes.";
        QTest::newRow("verdict_needed") << "verdict_needed"
                                        << "Choose your verdict.";
        QTest::newRow("remarks_needed") << "remarks_needed"
                                        << "Say what is wrong, in the remarks.";
        QTest::newRow("space_needed") << "space_needed"
                                      << "Say whether there is space for what comes.";
        // Differs from a known code only in its capitals, so it gets the general sentence with the
        // code in brackets, as an unknown code does.
        QTest::newRow("compared exactly") << "Not_Allowed"
                                          << "VORDA could not do it (Not_Allowed).";
        QTest::newRow("unmapped") << "code_needed"
                                  << "VORDA could not do it (code_needed).";
    }
    void refusalSentences()
    {
        QFETCH(QString, code);
        QFETCH(QString, sentence);
        // Everything but the code is the same for each row, so the sentence can depend on the code
        // alone.
        QCOMPARE(InspectionData::inspectionErrorText(Refusal(400, QStringLiteral("P0001"), code, {}, {})), sentence);
    }

    void waitingCodesKeepTheirOrderAndTheirUser()
    {
        const QString key = InspectionData::waitingScansKey(QStringLiteral("i1"));
        QCOMPARE(key, QStringLiteral("inspect.waiting.i1"));
        WaitingScanStore &w = f->waiting;
        const std::optional<QString> me = QStringLiteral("u-me");
        const std::optional<QString> other = QStringLiteral("u-other");
        // The first code added also makes this user the owner of the list. B goes in before A, so
        // a store that sorted its codes would fail the comparisons below.
        QCOMPARE(w.add("i1", "B", me), WaitingScanStore::Added::added);
        QCOMPARE(w.add("i1", "A", me), WaitingScanStore::Added::added);
        // A code already in the list is reported and not added twice; the stored array below still
        // has two entries.
        QCOMPARE(w.add("i1", "B", me), WaitingScanStore::Added::alreadyWaiting);
        // While the list belongs to one user, another user's code is refused and leaves both the
        // codes and the owner as they were.
        QCOMPARE(w.add("i1", "C", other), WaitingScanStore::Added::otherUsers);
        QCOMPARE(f->preferences.read(key), std::optional<QString>(R"(["B","A"])"));
        QCOMPARE(f->preferences.read(key + ".user"), me);
        QCOMPARE(f->data.loadWaitingScans("i1"), (QStringList { "B", "A" }));
        QVERIFY(w.maySend("i1", me));
        QVERIFY(!w.maySend("i1", other));

        // The result tells whether the code was there, so removing it a second time gives false.
        QVERIFY(w.remove("i1", "B"));
        QVERIFY(!w.remove("i1", "B"));
        QVERIFY(w.remove("i1", "A"));
        QVERIFY(!f->preferences.read(key)); // never an empty array
        // The owner goes together with the last code. Were it left behind, the other user's add
        // below would still be refused.
        QVERIFY(!f->preferences.read(key + ".user"));
        QVERIFY(f->data.loadWaitingScans("i1").isEmpty());
        QCOMPARE(w.add("i1", "C", other), WaitingScanStore::Added::added); // now the other user's list

        // Only one flush at a time can hold an inspection's list. The second attempt does not wait
        // for its turn: after the release a new flush gets the hold, although the second object
        // still exists.
        WaitingFlush first(w, "i1");
        WaitingFlush second(w, "i1");
        QVERIFY(first.held());
        QVERIFY(!second.held());
        first.release();
        QVERIFY(WaitingFlush(w, "i1").held());
    }

    // Every reader sees the same: an unreadable value is moved aside untouched and the list
    // is empty; while the store cannot move it, it stays where it is and nothing is kept
    // over it.
    void anUnreadableWaitingListIsKeptAside_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "B,A";
        QTest::newRow("an object") << R"({"codes":["A"]})";
        // One wrong entry makes the whole value unreadable: the valid "A" is not picked out of it.
        QTest::newRow("a number among the codes") << R"(["A",7])";
    }
    void anUnreadableWaitingListIsKeptAside()
    {
        QFETCH(QString, stored);
        const QString key = QStringLiteral("inspect.waiting.i1");
        // Written past the waiting store, which would not produce such a value itself.
        f->preferences.write(key, stored);
        QSignalSpy told(&f->waiting, &WaitingScanStore::unreadable);
        LogCapture log;

        // Makes changes to the preferences fail while reading them still works, as the read of the
        // untouched value below shows.
        f->preferences.setFailing(true);
        QVERIFY(f->data.loadWaitingScans(QStringLiteral("i1")).isEmpty());
        QVERIFY(f->waiting.codes(QStringLiteral("i1")).isEmpty());
        // Reading can fall back to an empty list, but adding must throw: saving C here would
        // destroy the only copy of the unreadable value.
        QVERIFY_THROWS_EXCEPTION(PreferenceError, f->waiting.add(QStringLiteral("i1"), QStringLiteral("C"), f->user));
        QCOMPARE(f->preferences.read(key), std::optional<QString>(stored)); // left as it was
        // Three accesses met the same bad value, yet there is one signal and one log line.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().at(1).toString(), QString());
        QCOMPARE(log.lines().size(), 1);

        // The next read tries the move again with no other prompting. This time the key is freed
        // and the exact text lands under ".damaged".
        f->preferences.setFailing(false);
        QVERIFY(f->data.loadWaitingScans(QStringLiteral("i1")).isEmpty());
        QVERIFY(!f->preferences.read(key));
        QCOMPARE(f->preferences.read(key + QStringLiteral(".damaged")), std::optional<QString>(stored));
        QCOMPARE(told.size(), 1); // told once
        // The successful move adds a log line of its own, though the signal is not repeated.
        QCOMPARE(log.lines().size(), 2);
        QCOMPARE(f->waiting.add(QStringLiteral("i1"), QStringLiteral("C"), f->user), WaitingScanStore::Added::added);
        QCOMPARE(f->data.loadWaitingScans(QStringLiteral("i1")), QStringList { "C" });

        // A second damaged value goes beside the first; neither is written over.
        f->preferences.write(key, stored + QStringLiteral(" "));
        // This read triggers the second move. The added space makes the two values differ, so the
        // checks below would notice if the later one had replaced the earlier.
        QVERIFY(f->waiting.codes(QStringLiteral("i1")).isEmpty());
        QCOMPARE(f->preferences.read(key + QStringLiteral(".damaged")), std::optional<QString>(stored));
        QCOMPARE(f->preferences.read(key + QStringLiteral(".damaged.2")), std::optional<QString>(stored + QStringLiteral(" ")));
    }

    void theWatchNeedsLiveSync()
    {
        int reloads = 0;
        // With no live sync service registered there is nothing to watch, and the caller gets an
        // empty result instead of an exception.
        QVERIFY(!f->data.watchInspectionTables([&reloads] {
            ++reloads;
        }));
        auto &live = f->registry.registerService(std::make_shared<LiveSyncService>(f->clock));
        const auto watch = f->data.watchInspectionTables([&reloads] {
            ++reloads;
        });
        QVERIFY(watch);
        // A table outside the watched set must not cause a reload.
        live.bumpCounters({ QStringLiteral("qel_people") });
        QCOMPARE(reloads, 0);
        // Two tables changed in one bump lead to a single reload, not one for each table.
        live.bumpCounters({ QStringLiteral("qel_magazines"), QStringLiteral("qel_inspection_scans") });
        QCOMPARE(reloads, 1);
    }
};

// Runs the tests with a core application and no GUI. The generated include after it is needed
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(InspectionDataTest)
#include "inspection_data_test.moc"
