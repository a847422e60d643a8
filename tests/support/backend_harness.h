#pragma once

#include "await_task.h"
#include "backend/backend_client.h"
#include "backend/secret_store.h"
#include "clock.h"
#include "demo_users.h"
#include "http/nam_http_client.h"
#include "preference_store.h"
#include "test_backend.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtDebug>
#include <memory>

namespace vorda::testing {

// The test backend on loopback and what a client of it is made of: an HTTP client, a
// secret store and preferences in memory and a test clock. The clock starts at the real time, so that
// the server's token expiry means the same to both sides, and moves only when a test
// advances it. Needs vorda_test_backend and vorda_platform.
//
//     BackendHarness h;
//     QVERIFY(h.start());
//     h.signIn(demo::adminEmail);
//     h.client().rest()...
class BackendHarness
{
public:
    // The demo data set, or the data set in the folder dataSet (see tests/backend/README.md).
    explicit BackendHarness(QString dataSet = {})
        : m_dataSet(std::move(dataSet))
    {
    }
    virtual ~BackendHarness() = default;
    BackendHarness(const BackendHarness &) = delete;
    BackendHarness &operator=(const BackendHarness &) = delete;

    // Starts the backend; harnesses over more start that too.
    virtual bool start()
    {
        return startBackend();
    }
    // Loads the data set and listens on a free port.
    bool startBackend()
    {
        QString error;
        if (!m_dataSet.isEmpty() && !backend.loadData(m_dataSet, &error)) {
            qWarning("test backend: %s", qPrintable(error));
            return false;
        }
        return backend.start();
    }

    // A new client of the backend over this harness's HTTP client, secrets, preferences and
    // clock (a second one sees the session the first kept, as after a restart).
    [[nodiscard]] std::unique_ptr<BackendClient> makeClient()
    {
        return std::make_unique<BackendClient>(
            http, backend.baseUrl(), TestBackend::publicKey(), BackendOptions { QStringLiteral("devl"), &secrets, &clock, &preferences });
    }

    // The client the test drives: the harness's own, made on first use; fixtures over a
    // component that owns its client answer that one.
    virtual BackendClient &client()
    {
        if (!m_client)
            m_client = makeClient();
        return *m_client;
    }

    // Signs a demo user in on client() with the demo password.
    AuthSession signIn(const char *email = demo::inspectorEmail)
    {
        return awaitTask(client().auth().signInWithPassword(QString::fromLatin1(email), QString::fromLatin1(demo::password)));
    }

    // Requests the backend received on path, with query in their query when given.
    [[nodiscard]] int requestsTo(const QString &path, const QByteArray &query = {}) const
    {
        int n = 0;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.path == path && (query.isEmpty() || r.query.contains(query)))
                ++n;
        }
        return n;
    }

    TestBackend backend;
    NamHttpClient http;
    MemorySecretStore secrets;
    MemoryPreferenceStore preferences;
    TestClock clock { QDateTime::currentMSecsSinceEpoch() };

private:
    QString m_dataSet;
    std::unique_ptr<BackendClient> m_client;
};

} // namespace vorda::testing
