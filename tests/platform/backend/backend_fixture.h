#pragma once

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

namespace detail {

template<typename T, typename Out> QCoro::Task<> capture(QCoro::Task<T> task, Out &out, std::exception_ptr &error, bool &done, QEventLoop &loop)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            out.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace detail

// Runs a task to its end in a nested event loop and gives its value or rethrows its
// exception (QCoro::waitFor would never return from a task that throws).
template<typename T> T wait(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> out;
    detail::capture(std::move(task), out, error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*out);
}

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
        return wait(client->auth().signInWithPassword(QString::fromLatin1(email), QString::fromLatin1(demo::password)));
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

} // namespace vorda::testing
