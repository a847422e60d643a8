#pragma once

#include "app/env.h"
#include "app/repository_session.h"
#include "app/session_ports.h"
#include "app/session_service.h"
#include "desktop/clipboard.h"
#include "records/section/my_profile.h"
#include "records/section/qel_invitation.h"
#include "records/section/qel_person.h"
#include "records/section/qel_role.h"
#include "records/section/qel_section.h"
#include "repository_harness.h"
#include "screens/data/section_data.h"
#include "service_registry.h"
#include "store/live_sync_service.h"
#include "store/refresh_and_reconcile.h"
#include "store/vorda_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vorda::testing {

// Keeps what the pages copy; refuses when told.
class FakeClipboard final : public TextClipboard
{
public:
    void copyText(const QString &text) override
    {
        if (refuse)
            throw std::runtime_error("the clipboard is held by another program");
        copied.append(text);
    }
    QStringList copied;
    bool refuse = false;
};

// A page stack that keeps what the pages asked of it; a pushed page comes back with the
// result a test arranged.
class ScriptedPages final : public PageStack
{
public:
    void replaceAll(const QString &route) override
    {
        routes = { route };
    }
    void push(const QString &route) override
    {
        routes.append(route);
    }
    QCoro::Task<std::optional<QVariant>> pushForResult(const QString &route) override
    {
        routes.append(route);
        const std::optional<QVariant> result = nextResult;
        co_return result;
    }
    void back(std::optional<QVariant> result) override
    {
        backs.append(result);
        if (routes.size() > 1)
            routes.removeLast();
    }
    void replace(const QString &route) override
    {
        routes.last() = route;
    }
    [[nodiscard]] QString currentRoute() const override
    {
        return routes.isEmpty() ? QString() : routes.last();
    }
    [[nodiscard]] QString parameter(const QString &) const override
    {
        return {};
    }
    QCoro::Task<> endOfFrame() override
    {
        co_return;
    }

    QStringList routes;
    QList<std::optional<QVariant>> backs;
    std::optional<QVariant> nextResult;
};

// The test backend with the demo data, the process's repository in a temporary folder, a
// session signed in as a demo user with its access loaded (registered, as the app does),
// live sync registered (not started, so counters move only when a test bumps them), an
// environment whose site is siteBase, and the section's records in the mirror.
class SectionFixture : public RepositoryHarness
{
public:
    static constexpr const char *siteBase = "https://site.vorda.test";

    ~SectionFixture() override
    {
        ServiceRegistry::app().clearForTests();
        Env::clearForTests();
        // The picture cache lives as long as the process, and its files lay in this
        // fixture's folder: the next fixture fetches the pictures afresh.
        for (const QJsonObject &profile : backend.rows(QStringLiteral("my_profile")))
            VordaFiles::app().pictureCache().forgetCachedPicture(PictureCache::keyFor(profile.value(QStringLiteral("picture_path")).toString()));
    }

    // fill: the section's records go into the mirror.
    bool startAs(const char *email, bool fill = true)
    {
        if (!folder.isValid() || !startBackend())
            return false;
        Env::selectForTests(Env(QStringLiteral("devl"), backend.baseUrl().toString(), TestBackend::publicKey(), QString::fromLatin1(siteBase), QString()));
        repositorySession = std::make_unique<RepositorySession>(options());
        session = std::make_shared<SessionService>(*repositorySession, preferences, backendAccessFetcher(*repositorySession), clock);
        awaitTask(session->startSession());
        signIn(email);
        if (!awaitTask(session->accessLoader().loadAccessProfile()))
            return false;
        ServiceRegistry &registry = ServiceRegistry::app();
        registry.registerService<SessionService>(session);
        live = &registry.registerService(std::make_shared<LiveSyncService>(clock));
        if (fill)
            refreshSection();
        return true;
    }

    // The section's data access, registered as the start registers it, at the first call.
    static SectionData &sectionData()
    {
        ServiceRegistry &registry = ServiceRegistry::app();
        if (!registry.isRegistered<SectionData>())
            registry.registerService(std::make_shared<SectionData>(registry));
        return registry.find<SectionData>();
    }

    // The mirror as the server has it now.
    static void refreshSection()
    {
        awaitTask(refreshAndReconcile<QelPerson>());
        awaitTask(refreshAndReconcile<QelInvitation>());
        awaitTask(refreshAndReconcile<QelRole>());
        awaitTask(refreshAndReconcile<QelSection>());
        awaitTask(refreshAndReconcile<MyProfile>());
    }

    // The bodies of the calls of a procedure, in order.
    [[nodiscard]] QList<QJsonObject> callsOf(const QString &procedure) const
    {
        QList<QJsonObject> calls;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.method == "POST" && r.path == QStringLiteral("/rest/v1/rpc/") + procedure)
                calls.append(QJsonDocument::fromJson(r.body).object());
        }
        return calls;
    }

    // The views read since the requests were last cleared, in the order of their first read.
    [[nodiscard]] QStringList viewReads() const
    {
        const QString rest = QStringLiteral("/rest/v1/");
        QStringList reads;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            const QString view = r.path.mid(rest.size());
            if (r.method == "GET" && r.path.startsWith(rest) && !reads.contains(view))
                reads.append(view);
        }
        return reads;
    }

    // The role holds one permission more on the server, and the user's access is read
    // again with it.
    bool grantToRole(const QString &role, const QString &permission)
    {
        backend.insertRow(QStringLiteral("role_permissions"),
            QJsonObject { { QStringLiteral("id"), QStringLiteral("rp-granted-") + role + permission }, { QStringLiteral("role_id"), role },
                { QStringLiteral("permission"), permission } });
        return awaitTask(session->accessLoader().loadAccessProfile()).has_value();
    }

    // A procedure's refusal, as the database raises it.
    void refuseNext(const QString &procedure, const QString &code)
    {
        const QJsonObject body { { "code", "P0001" }, { "message", code }, { "details", QJsonValue::Null }, { "hint", QJsonValue::Null } };
        backend.failNext(QStringLiteral("/rest/v1/rpc/") + procedure, 400, 1, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    std::unique_ptr<RepositorySession> repositorySession;
    std::shared_ptr<SessionService> session;
    LiveSyncService *live = nullptr;
    FakeClipboard clipboard;
    ScriptedPages pages;
};

} // namespace vorda::testing
