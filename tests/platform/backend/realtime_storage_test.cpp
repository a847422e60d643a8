/*
 * Tests realtime channels and file storage against the fixture's test backend with a signed-in
 * user. The channel tests share joinChannel, wait for a status, then cause an event or fault on
 * the server side and compare what the channel reports with what the backend received. Timeouts
 * and heartbeats are driven by the fixture's clock, while socket traffic takes real time and is
 * awaited with spies or QTRY checks. The storage tests compare bytes, headers and files after each
 * transfer, and look for leftovers after a failed one.
 */
#include "backend/backend_errors.h"
#include "backend_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace vorda;
using namespace vorda::testing;

namespace {

// Has to name a row present in the test backend's data, since changeArrivesOnAJoinedChannel
// expects its update to change exactly one row.
const QString magazineId = QStringLiteral("4a000000-0000-4000-8000-000000000001");

// Finds the first message with this event in the order of arrival. Without a match message keeps
// its old content, so the result must be checked before message is read; it may be null when the
// content does not matter.
bool receivedEvent(const TestBackend &backend, const QString &event, QJsonObject *message = nullptr)
{
    for (const QJsonObject &m : backend.receivedRealtimeMessages()) {
        if (m.value("event").toString() == event) {
            if (message)
                *message = m;
            return true;
        }
    }
    return false;
}

} // namespace

// Has its own init instead of using BackendTestCase, because each test here also needs a signed-in
// user.
class RealtimeStorageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BackendFixture> f;

    // A channel listening to magazines and sites, as live sync joins it.
    RealtimeChannel *joinChannel(QSignalSpy **statuses)
    {
        RealtimeChannel *channel = f->client().realtime().channel("vorda:test-install");
        // The order of registration matters: a change names its listeners by index, here 0 for
        // inserted magazines, 1 for updated magazines and 2 for updated sites.
        channel->onPostgresChanges("INSERT", "public", "magazines");
        channel->onPostgresChanges("UPDATE", "public", "magazines");
        channel->onPostgresChanges("UPDATE", "public", "sites");
        *statuses = new QSignalSpy(channel, &RealtimeChannel::statusChanged);
        // The spy is connected before this call, so no status can be missed, not even one reported
        // at once. The caller owns the spy and puts it into a unique_ptr.
        channel->subscribe();
        return channel;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<BackendFixture>();
        QVERIFY(f->start());
        // The sign-in provides the access token that the join message carries.
        f->signIn();
    }
    void cleanup()
    {
        f.reset();
    }

    // Follows one channel through its whole life: join, a change caused by a row update on the
    // backend, and leaving.
    void changeArrivesOnAJoinedChannel()
    {
        QSignalSpy *statusesRaw = nullptr;
        RealtimeChannel *channel = joinChannel(&statusesRaw);
        std::unique_ptr<QSignalSpy> statuses(statusesRaw);
        QVERIFY(statuses->wait(5000));
        QCOMPARE(statuses->first().at(0).value<RealtimeStatus>(), RealtimeStatus::subscribed);

        QJsonObject join;
        QVERIFY(receivedEvent(f->backend, "phx_join", &join));
        QCOMPARE(join.value("topic").toString(), QString("realtime:vorda:test-install"));
        QCOMPARE(join.value("payload").toObject().value("access_token").toString(), *f->client().auth().currentAccessToken());
        // The three listeners travel in the one join message, so they have to be registered before
        // subscribe.
        QCOMPARE(join.value("payload").toObject().value("config").toObject().value("postgres_changes").toArray().size(), 3);

        QSignalSpy changes(channel, &RealtimeChannel::changeReceived);
        QCOMPARE(f->backend.updateRows("qel_magazines", magazineId, { { "site", "North Pit" } }), 1);
        QVERIFY(changes.wait(5000));
        const auto change = changes.first().at(0).value<RealtimeChange>();
        QCOMPARE(change.schema, QString("public"));
        QCOMPARE(change.table, QString("magazines"));
        QCOMPARE(change.type, QString("UPDATE"));
        // Only the listener for updated magazines matches. The one for inserts has the same table
        // but another event, the one for sites the same event but another table.
        QCOMPARE(change.listeners, QList<int> { 1 });
        QCOMPARE(change.record.value("id").toString(), magazineId);

        // Leaving ends the server's channel and closes the socket.
        f->client().realtime().removeChannel(channel);
        // The server learns of the leave over the socket, so its channel count drops a little
        // later and has to be polled.
        QTRY_COMPARE(f->backend.joinedChannelCount(), 0);
        QVERIFY(receivedEvent(f->backend, "phx_leave"));
    }

    void rejoinRightAfterRemovingTheLastChannel()
    {
        // Live sync removes its channel and joins a new one at once; the socket closing
        // under the first must not take the second with it.
        QSignalSpy *firstRaw = nullptr;
        RealtimeChannel *first = joinChannel(&firstRaw);
        std::unique_ptr<QSignalSpy> firstStatuses(firstRaw);
        QVERIFY(firstStatuses->wait(5000));
        // Nothing waits between this call and the next join, so the second channel, which has the
        // same topic, is created while the first is still being taken down.
        f->client().realtime().removeChannel(first);
        QSignalSpy *secondRaw = nullptr;
        joinChannel(&secondRaw);
        std::unique_ptr<QSignalSpy> secondStatuses(secondRaw);
        QVERIFY(secondStatuses->wait(5000));
        QCOMPARE(secondStatuses->first().at(0).value<RealtimeStatus>(), RealtimeStatus::subscribed);
        QTRY_COMPARE(f->backend.joinedChannelCount(), 1);
    }

    // A joined channel outlives the token it joined with. After a refresh the client sends the new
    // token in an access_token message over the open socket.
    void refreshedTokenReachesTheChannel()
    {
        QSignalSpy *statusesRaw = nullptr;
        joinChannel(&statusesRaw);
        std::unique_ptr<QSignalSpy> statuses(statusesRaw);
        QVERIFY(statuses->wait(5000));
        QVERIFY(awaitTask(f->client().auth().refreshSession()));
        QJsonObject update;
        QTRY_VERIFY(receivedEvent(f->backend, "access_token", &update));
        QCOMPARE(update.value("payload").toObject().value("access_token").toString(), *f->client().auth().currentAccessToken());
    }

    // A refused join and a channel failed by the server end in channelError; a channel closed by
    // the server and a lost socket end in closed.
    void channelEnds_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<RealtimeStatus>("status");
        QTest::newRow("join refused") << "refuse" << RealtimeStatus::channelError;
        QTest::newRow("server closes the channel") << "close" << RealtimeStatus::closed;
        QTest::newRow("server fails the channel") << "fail" << RealtimeStatus::channelError;
        QTest::newRow("socket dropped") << "drop" << RealtimeStatus::closed;
    }
    void channelEnds()
    {
        QFETCH(QString, fault);
        QFETCH(RealtimeStatus, status);
        // The refusal has to be set before the join. The other faults act on a channel that is
        // already subscribed and are caused after the first status.
        if (fault == "refuse")
            f->backend.setJoinFault(JoinFault::Refuse, "too many channels");
        QSignalSpy *statusesRaw = nullptr;
        joinChannel(&statusesRaw);
        std::unique_ptr<QSignalSpy> statuses(statusesRaw);
        QVERIFY(statuses->wait(5000));
        if (fault == "close")
            f->backend.closeRealtimeChannels();
        else if (fault == "fail")
            f->backend.failRealtimeChannels();
        else if (fault == "drop")
            f->backend.dropRealtimeSockets();
        // A refused join reports its end as the first status, which has already been awaited. The
        // other rows reported subscribed first and owe a second status.
        if (fault != "refuse")
            QVERIFY(statuses->wait(5000));
        QCOMPARE(statuses->last().at(0).value<RealtimeStatus>(), status);
        if (fault == "refuse")
            QCOMPARE(statuses->last().at(1).toString(), QString("too many channels"));
        // A channel reports its end once; nothing follows.
        const auto count = statuses->count();
        // Gives a repeated or late status 50 ms of real time to show up before the count is
        // compared again.
        QTest::qWait(50);
        QCOMPARE(statuses->count(), count);
    }

    // Pins the limit to the millisecond: no status at joinTimeoutMs - 1, timedOut at
    // joinTimeoutMs.
    void unansweredJoinTimesOut()
    {
        f->backend.setJoinFault(JoinFault::Ignore);
        QSignalSpy *statusesRaw = nullptr;
        joinChannel(&statusesRaw);
        std::unique_ptr<QSignalSpy> statuses(statusesRaw);
        // The join has to be on its way before the clock moves, otherwise the time could pass
        // before the timeout is running.
        QTRY_VERIFY(receivedEvent(f->backend, "phx_join"));
        f->clock.advance(RealtimeChannel::joinTimeoutMs - 1);
        QCOMPARE(statuses->count(), 0);
        f->clock.advance(1);
        QCOMPARE(statuses->count(), 1);
        QCOMPARE(statuses->first().at(0).value<RealtimeStatus>(), RealtimeStatus::timedOut);
    }

    // Three intervals must bring three heartbeats, sent on the phoenix topic and not on the
    // channel's own. The answered beats must not show up as a status of the channel.
    void heartbeatsKeepTheSocket()
    {
        QSignalSpy *statusesRaw = nullptr;
        joinChannel(&statusesRaw);
        std::unique_ptr<QSignalSpy> statuses(statusesRaw);
        QVERIFY(statuses->wait(5000));
        for (int beat = 1; beat <= 3; ++beat) {
            f->clock.advance(RealtimeClient::heartbeatIntervalMs);
            // The message travels over a real socket, so the count is polled until it equals the
            // number of beats so far; one beat too many would fail as well.
            QTRY_COMPARE(std::count_if(f->backend.receivedRealtimeMessages().cbegin(), f->backend.receivedRealtimeMessages().cend(),
                             [](const QJsonObject &m) {
                                 return m.value("topic").toString() == "phoenix" && m.value("event").toString() == "heartbeat";
                             }),
                beat);
            QTest::qWait(20); // the reply comes back before the next beat
        }
        QCOMPARE(statuses->count(), 1); // still subscribed, never closed
        QVERIFY(f->client().realtime().isConnected());
    }

    void uploadThenDownloadRoundTrips()
    {
        StorageClient &storage = f->client().storage();
        const QByteArray bytes = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, 'x');
        // The space and the umlaut have to be encoded in the request address, yet the returned key
        // and the stored object must carry the path as written here.
        const QString path = QStringLiteral("u1/Müller picture.png");
        UploadOptions options;
        options.contentType = "image/png";
        options.upsert = true;
        const QString key = awaitTask(storage.upload("people-pictures", path, bytes, options));
        QCOMPARE(key, "people-pictures/" + path);
        QCOMPARE(f->backend.object("people-pictures", path), std::optional<QByteArray>(bytes));
        const ReceivedRequest upload = f->backend.receivedRequests().last();
        // The options above set no cache time, so this is the upload's default.
        QCOMPARE(upload.headers.value("cache-control"), QByteArray("max-age=3600"));
        QCOMPARE(upload.headers.value("x-upsert"), QByteArray("true"));
        QCOMPARE(upload.headers.value("content-type"), QByteArray("image/png"));
        QCOMPARE(upload.headers.value("authorization"), "Bearer " + f->client().auth().currentAccessToken()->toUtf8());

        QCOMPARE(awaitTask(storage.download("people-pictures", path)), bytes);

        QTemporaryDir dir;
        // None of these folders exist in the new temporary directory, so downloadToFile has to
        // create them.
        const QString file = dir.filePath("seen/people-pictures/u1/picture.png");
        awaitTask(storage.downloadToFile("people-pictures", path, file));
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), bytes);
        // The data is written under a .part name first; after success just the final name may
        // remain.
        QVERIFY(!QFile::exists(file + ".part"));

        // Replacing needs upsert; without it the object stays as it was.
        options.upsert = false;
        try {
            awaitTask(storage.upload("people-pictures", path, "other", options));
            QFAIL("an existing object must not be replaced without upsert");
        } catch (const StorageError &e) {
            QCOMPARE(e.status(), 409);
        }
        // The refused upload sent other bytes, so equality shows that the stored object was not
        // touched.
        QCOMPARE(f->backend.object("people-pictures", path), std::optional<QByteArray>(bytes));
    }

    // sent tells whether a request may reach the server. An unsafe path is refused by the client
    // before anything is sent, with its own code; a missing object is the server's answer.
    void storageFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("sent");
        QTest::newRow("missing object") << "u1/none.png"
                                        << "not_found" << true;
        QTest::newRow("parent segment") << "../../etc/passwd"
                                        << "bad_object_path" << false;
        QTest::newRow("backslash") << "u1\\x.png"
                                   << "bad_object_path" << false;
    }
    void storageFailures()
    {
        QFETCH(QString, path);
        QFETCH(QString, code);
        QFETCH(bool, sent);
        // Removes the requests of the sign-in in init, which would otherwise make every row look
        // as if the download had been sent.
        f->backend.clearReceivedRequests();
        QTemporaryDir dir;
        const QString file = dir.filePath("x.png");
        try {
            awaitTask(f->client().storage().downloadToFile("people-pictures", path, file));
            QFAIL("the download should have failed");
        } catch (const StorageError &e) {
            QCOMPARE(e.code(), code);
            QCOMPARE(e.isNotFound(), code == "not_found");
        }
        QCOMPARE(!f->backend.receivedRequests().isEmpty(), sent);
        // A failed download must leave neither the target nor a partial file, so a file found
        // under the target name can be taken as complete.
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QFile::exists(file + ".part"));
    }
};

QTEST_GUILESS_MAIN(RealtimeStorageTest)
#include "realtime_storage_test.moc"
