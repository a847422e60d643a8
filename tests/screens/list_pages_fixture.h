#pragma once

#include "app/access_context.h"
#include "app_routes.h"
#include "list_page_routes.h"
#include "records/section/qel_magazine.h"
#include "screens/data/inspection_data.h"
#include "screens/data/section_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/inspection/inspection_route.h"
#include "screens/inspections/inspections_controller.h"
#include "screens/licences/licences_controller.h"
#include "screens/page_routes.h"
#include "screens/start_inspection/start_inspection_controller.h"
#include "screens/today/today_controller.h"
#include "shell_fakes.h"
#include "store/live_sync_service.h"
#include "sync_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <functional>

namespace vorda::testing {

// The demo data's ids the list pages' tests name.
namespace listed {
inline const QString request011 = QStringLiteral("3b000000-0000-4000-8000-000000000001"); // APP-2026-011, for MAG-101
inline const QString request012 = QStringLiteral("3b000000-0000-4000-8000-000000000002"); // APP-2026-012, for MAG-201
inline const QString magazine101 = QStringLiteral("4a000000-0000-4000-8000-000000000001");
inline const QString magazine201 = QStringLiteral("4a000000-0000-4000-8000-000000000003");
inline const QString licence3 = QStringLiteral("6a000000-0000-4000-8000-000000000003"); // MAG-201, stopped
inline const QString inspection4 = QStringLiteral("2b000000-0000-4000-8000-000000000004"); // MAG-201's latest signed
} // namespace listed

// What the guards read: a signed-in user whose access is the fixture's.
class AccessSession final : public RouteSession
{
public:
    explicit AccessSession(const AccessSource &access)
        : m_access(access)
    {
    }
    [[nodiscard]] bool isSignedIn() const override
    {
        return true;
    }
    [[nodiscard]] bool isAccessKnown() const override
    {
        return m_access.access().has_value();
    }
    [[nodiscard]] bool hasAnyPermission(const QStringList &keys) const override
    {
        return std::any_of(keys.begin(), keys.end(), [this](const QString &key) {
            return m_access.hasPermission(key);
        });
    }

private:
    const AccessSource &m_access;
};

// The list pages over the test backend: the repository configured with the demo
// inspector signed in and the section's views in the mirror, an access of the keys a test
// gives, the pages' data access registered, and the real route table's pages under a
// router (the pages that are not the list pages' stand empty). The router binds into the
// app's registry, where the pages' controllers are found, and which the fixture empties
// when it goes.
struct ListPagesFixture : SyncFixture, AppRoutes {
    FakeAccess access;
    AccessSession session { access };
    WaitingScanStore waiting { preferences };
    // Today's clock: 20 December 2026, 10:00 UTC.
    TestClock todayClock { 1797760800000 };

    static inline const QStringList inspector { permission::inspect, permission::licencesOwn };

    bool start() override
    {
        return start(inspector);
    }
    bool start(const QStringList &permissions)
    {
        if (!SyncFixture::start())
            return false;
        refreshSection();
        setPermissions(permissions);
        ServiceRegistry &registry = ServiceRegistry::app();
        registry.registerService(std::make_shared<InspectionData>(waiting, registry));
        registry.registerService(std::make_shared<SectionData>(registry));
        RoutePages table = listPageRoutes(access, stack(), registry, todayClock);
        // The inspection page's controller is bound (its page stays the pending one).
        table.inspection.binding = inspectionRoutePage(access, stack(), registry, clock).binding;
        openRoutes(table, session, clock);
        return true;
    }
    ~ListPagesFixture() override
    {
        closeRoutes();
    }

    void setPermissions(const QStringList &permissions)
    {
        AccessContext granted = accessWith(permissions);
        granted.place = QStringLiteral("Gauteng Explosives Section");
        access.setAccess(granted);
    }

    // The views the list pages read, fresh from the backend.
    static void refreshSection()
    {
        awaitTask(refreshListPageViews());
    }

    // Opens the route (replacing the stack) and gives its controller once its first read
    // has ended.
    template<typename T> T *open(const QString &route)
    {
        if (!router->replaceAll(route))
            return nullptr;
        T &controller = ServiceRegistry::app().find<T>();
        return until([&controller] {
            return readDone(controller);
        })
            ? &controller
            : nullptr;
    }
    template<typename T> T *opened() const
    {
        ServiceRegistry &registry = ServiceRegistry::app();
        return registry.isRegistered<T>() ? &registry.find<T>() : nullptr;
    }

    static bool readDone(const InspectionsController &c)
    {
        return c.reloads() > 0;
    }
    static bool readDone(const LicencesController &c)
    {
        return c.reloads() > 0;
    }
    static bool readDone(const TodayController &c)
    {
        return c.reloads() > 0;
    }
    static bool readDone(const StartInspectionController &c)
    {
        return c.isLoaded();
    }

    // The live sync service whose counters the pages watch; register it before a page opens.
    LiveSyncService &liveSync()
    {
        ServiceRegistry &registry = ServiceRegistry::app();
        if (!registry.isRegistered<LiveSyncService>())
            registry.registerService(std::make_shared<LiveSyncService>(clock));
        return registry.find<LiveSyncService>();
    }

    // The bodies of a remote procedure's calls that reached the backend, in order.
    [[nodiscard]] QList<QJsonObject> bodiesOf(const QString &procedure) const
    {
        QList<QJsonObject> bodies;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.path == QStringLiteral("/rest/v1/rpc/") + procedure)
                bodies.append(QJsonDocument::fromJson(r.body).object());
        }
        return bodies;
    }
    static inline const QString startPath = QStringLiteral("/rest/v1/rpc/qel_start_inspection");

    // Stores a magazine in the mirror only.
    static void storeMagazine(const QString &id, const QString &number, const std::optional<QString> &company)
    {
        QelMagazine magazine;
        magazine.id = id;
        magazine.number = number;
        magazine.company = company;
        LocalMirror &mirror = repository().mirror();
        awaitTask(mirror.saveRecord(magazine, mirror.epoch()));
    }

    static bool until(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }
};

} // namespace vorda::testing
