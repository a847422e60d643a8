#pragma once

#include "records/section/site.h"
#include "repository_harness.h"
#include "service_registry.h"
#include "store/refresh_and_reconcile.h"
#include "store/sync_target.h"

#include <QJsonObject>
#include <QStringList>

namespace vorda::testing {

// The sync targets named, in their usual order.
inline std::vector<SyncTarget> someTargets(const QStringList &names)
{
    std::vector<SyncTarget> out;
    for (const SyncTarget &t : syncTargets()) {
        if (names.contains(t.name))
            out.push_back(t);
    }
    return out;
}

// Channel joins the backend has received over the realtime socket.
inline int joins(const TestBackend &backend)
{
    int n = 0;
    for (const QJsonObject &m : backend.receivedRealtimeMessages())
        n += m.value(QStringLiteral("event")).toString() == QStringLiteral("phx_join");
    return n;
}

// The repository harness with the demo inspector signed in; sync's process-wide
// services go with it.
struct SyncFixture : RepositoryHarness {
    bool start() override
    {
        if (!RepositoryHarness::start())
            return false;
        signIn();
        return true;
    }
    ~SyncFixture() override
    {
        ServiceRegistry::app().clearForTests();
        VordaRepository::resetForTests();
        resetRefreshesForTests();
    }

    // Replaces the server rows of "sites" by count rows "s00000", "s00001", ...
    void serveSites(int count, const QString &prefix = QStringLiteral("s"))
    {
        for (const QJsonObject &row : backend.rows(QStringLiteral("sites")))
            backend.deleteRow(QStringLiteral("sites"), row.value(QStringLiteral("id")).toString());
        for (int i = 0; i < count; ++i)
            backend.insertRow(QStringLiteral("sites"), siteRow(QStringLiteral("%1%2").arg(prefix).arg(i, 5, 10, QLatin1Char('0'))));
    }
    static QJsonObject siteRow(const QString &id)
    {
        return QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("org_id"), QStringLiteral("org-1") },
            { QStringLiteral("name"), QStringLiteral("Site ") + id }, { QStringLiteral("kind"), QStringLiteral("magazine") },
            { QStringLiteral("province"), QStringLiteral("Gauteng") }, { QStringLiteral("latitude"), 12 },
            { QStringLiteral("_section"), QString::fromLatin1(demo::sectionId) } };
    }

    // The ids of the mirror's sites, in stored order.
    static QStringList localSiteIds()
    {
        QStringList ids;
        for (const Site &s : awaitTask(repository().readAll<Site>()))
            ids.append(s.id);
        return ids;
    }
    // Stores a site in the mirror only.
    static void storeLocalSite(const QString &id)
    {
        Site site;
        site.id = id;
        site.orgId = QStringLiteral("org-1");
        site.name = QStringLiteral("local");
        site.kind = QStringLiteral("magazine");
        site.province = QStringLiteral("Gauteng");
        LocalMirror &mirror = repository().mirror();
        awaitTask(mirror.saveRecord(site, mirror.epoch()));
    }

    // Page requests of a view that reached the backend.
    int pageRequests(const QString &view) const
    {
        int n = 0;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.method == "GET" && r.path == QStringLiteral("/rest/v1/") + view)
                ++n;
        }
        return n;
    }
};

} // namespace vorda::testing
