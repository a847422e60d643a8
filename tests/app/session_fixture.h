#pragma once

#include "app/session_service.h"
#include "backend_harness.h"
#include "preference_store.h"
#include "state_error.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QStringList>
#include <memory>

namespace vorda::testing {

// The repository as the session sees it: a backend client over the test backend, and a
// wipe that is counted and can be made slow or failing.
class FakeRepository final : public SessionRepository
{
public:
    FakeRepository(std::unique_ptr<BackendClient> client, Clock &clock)
        : m_client(std::move(client))
        , m_clock(clock)
    {
    }

    QCoro::Task<> configure() override
    {
        // Counted before the await, so backendClient() answers from the moment the configuration
        // begins, not from its end.
        ++configured;
        co_await m_client->start();
    }
    BackendClient &backendClient() override
    {
        if (configured == 0)
            throw StateError(QStringLiteral("VordaRepository.configure() has not run, or this is a web build where the offline mirror is unavailable."));
        return *m_client;
    }
    QCoro::Task<> wipeLocalMirror() override
    {
        // The start is counted before the delay and the end after the possible failure: a failing
        // wipe leaves wipesStarted at 1 and wipes at 0.
        ++wipesStarted;
        if (wipeDelayMs > 0)
            co_await m_clock.sleep(wipeDelayMs);
        if (failWipe)
            throw std::runtime_error("mirror: the database did not close");
        ++wipes;
    }

    int configured = 0;
    int wipesStarted = 0;
    int wipes = 0;
    qint64 wipeDelayMs = 0;
    bool failWipe = false;

private:
    std::unique_ptr<BackendClient> m_client;
    Clock &m_clock;
};

// Records what the session asks of sync.
class RecordingSync final : public SessionSync
{
public:
    QCoro::Task<> switchSyncCompany(std::optional<QString> company) override
    {
        calls.append(QStringLiteral("switch ") + company.value_or(QStringLiteral("<none>")));
        co_return;
    }
    QCoro::Task<> stopSyncing() override
    {
        calls.append(QStringLiteral("stop"));
        co_return;
    }
    QStringList calls;
};

// A page stack whose frames end as soon as they are awaited; keeps every route it showed.
class RecordingPages final : public PageStack
{
public:
    void replaceAll(const QString &route) override
    {
        shown.append(route);
        current = route;
    }
    void push(const QString &route) override
    {
        replaceAll(route);
    }
    QCoro::Task<std::optional<QVariant>> pushForResult(const QString &route) override
    {
        replaceAll(route);
        co_return std::nullopt;
    }
    void back(std::optional<QVariant>) override
    {
    }
    void replace(const QString &route) override
    {
        replaceAll(route);
    }
    [[nodiscard]] QString currentRoute() const override
    {
        return current;
    }
    [[nodiscard]] QString parameter(const QString &) const override
    {
        return {};
    }
    QCoro::Task<> endOfFrame() override
    {
        ++frames;
        co_return;
    }
    QStringList shown;
    QString current;
    int frames = 0;
};

// A running test backend with a session service over it.
struct SessionFixture : BackendHarness {
    RecordingSync sync;
    RecordingPages pages;
    int uploads = 0;
    FakeRepository *repository = nullptr;
    std::unique_ptr<FakeRepository> ownedRepository;
    // Declared after ownedRepository and so destroyed before it: the service is built on a
    // reference to that repository.
    std::unique_ptr<SessionService> session;

    // A new service (as after a restart), started.
    void startSession()
    {
        // The old service goes before the repository it was built on. Preferences, pages and sync
        // stay, so a second call acts as a restart that finds what the first run stored.
        session.reset();
        ownedRepository = std::make_unique<FakeRepository>(makeClient(), clock);
        repository = ownedRepository.get();
        session = std::make_unique<SessionService>(*repository, preferences, clock);
        session->setPageStack(&pages);
        session->setSync(&sync);
        session->setUploadStarter([this]() -> QCoro::Task<> {
            return countUpload(this);
        });
        awaitTask(session->startSession());
    }

    // A coroutine that takes a pointer, in place of a coroutine lambda: the parameter is copied
    // into the coroutine's frame, while the captures of a lambda live in the closure and end with
    // it.
    static QCoro::Task<> countUpload(SessionFixture *self)
    {
        ++self->uploads;
        co_return;
    }

    // The session's client.
    BackendClient &client() override
    {
        return session->backendClient();
    }
    AuthClient &auth()
    {
        return client().auth();
    }

    [[nodiscard]] std::optional<QString> preference(const QString &key) const
    {
        return preferences.read(key);
    }
};

} // namespace vorda::testing
