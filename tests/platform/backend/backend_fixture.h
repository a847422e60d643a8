#pragma once

#include "await_task.h"
#include "backend/backend_client.h"
#include "backend/secret_store.h"
#include "clock.h"
#include "demo_users.h"
#include "http/nam_http_client.h"
#include "test_backend.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QTest>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace vorda::testing {

// A running test backend and a backend client talking to it over real sockets. The
// client's clock starts at the real time (so that the server's expiry times mean
// the same to both) and moves only when a test advances it.
struct BackendFixture {
    TestBackend backend;
    NamHttpClient http;
    MemorySecretStore secrets;
    TestClock clock { QDateTime::currentMSecsSinceEpoch() };
    std::unique_ptr<BackendClient> client;
    QList<AuthEvent> events;

    bool start()
    {
        if (!backend.start())
            return false;
        client = makeClient();
        QObject::connect(&client->auth(), &AuthClient::authEvent, &client->auth(), [this](const AuthEvent &e) {
            events.append(e);
        });
        return true;
    }

    std::unique_ptr<BackendClient> makeClient()
    {
        return std::make_unique<BackendClient>(http, backend.baseUrl(), TestBackend::publicKey(), BackendOptions { QStringLiteral("devl"), &secrets, &clock });
    }

    AuthSession signIn(const char *email = demo::inspectorEmail)
    {
        return awaitTask(client->auth().signInWithPassword(QString::fromLatin1(email), QString::fromLatin1(demo::password)));
    }

    [[nodiscard]] int requestsTo(const QString &path, const QByteArray &query = {}) const
    {
        int n = 0;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.path == path && (query.isEmpty() || r.query.contains(query)))
                ++n;
        }
        return n;
    }

    [[nodiscard]] QList<AuthEventKind> eventKinds() const
    {
        QList<AuthEventKind> kinds;
        for (const AuthEvent &e : events)
            kinds.append(e.kind);
        return kinds;
    }
};

// A test case over a fresh fixture, started, for each test function.
class BackendTestCase : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<BackendFixture> f;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<BackendFixture>();
        QVERIFY(f->start());
    }
    void cleanup()
    {
        f.reset();
    }
};

} // namespace vorda::testing
