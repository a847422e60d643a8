#pragma once

#include "app/session_ports.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/inspection/inspection_controller.h"
#include "screens/inspection/keyboard_wedge_reader.h"
#include "sound_player.h"
#include "store/sync_status_service.h"
#include "sync_fixture.h"

#include <QJsonDocument>
#include <QTest>
#include <functional>

namespace vorda::testing {

// The sounds asked for, "good" or "bad", in order.
class RecordingSounds final : public SoundPlayer
{
public:
    void prepare(const QUrl &) override
    {
    }
    void play(const QUrl &source) override
    {
        played.append(source.fileName() == QLatin1String("scan_good.wav") ? QStringLiteral("good") : QStringLiteral("bad"));
    }
    QStringList played;
};

// A page stack that only counts the steps back.
class BackCountingPages final : public PageStack
{
public:
    void replaceAll(const QString &) override
    {
    }
    void push(const QString &) override
    {
    }
    QCoro::Task<std::optional<QVariant>> pushForResult(const QString &) override
    {
        co_return std::nullopt;
    }
    void back(std::optional<QVariant>) override
    {
        ++backs;
    }
    void replace(const QString &) override
    {
    }
    [[nodiscard]] QString currentRoute() const override
    {
        return QStringLiteral("/inspections/inspection");
    }
    [[nodiscard]] QString parameter(const QString &) const override
    {
        return {};
    }
    QCoro::Task<> endOfFrame() override
    {
        co_return;
    }
    int backs = 0;
};

inline const QString magazine101 = QStringLiteral("4a000000-0000-4000-8000-000000000001");

// The scan road over the test backend: the repository configured against it with the demo
// inspector signed in (SyncFixture), the process-wide store of waiting scans over the
// fixture's preferences, the data access, recorded sounds, a wedge reader on the test
// clock, a page stack that counts the steps back and the sync status the controllers
// follow. That status is online, and runs no
// sync, until a test goes offline.
struct ScanRoadFixture : SyncFixture {
    ServiceRegistry registry;
    WaitingScanStore waiting { preferences };
    InspectionData data { waiting, registry };
    RecordingSounds sounds;
    KeyboardWedgeReader wedge { clock };
    BackCountingPages pages;
    std::optional<QString> user;
    std::shared_ptr<SyncStatusService> sync;

    bool start()
    {
        // Started before the repository is configured, the status stands idle: online,
        // with neither a run nor a connection probe of its own.
        SyncStatusOptions options;
        options.clock = &clock;
        options.preferences = &preferences;
        options.systemEvents = false;
        options.targets = someTargets({ QStringLiteral("qel_inspections"), QStringLiteral("qel_inspection_lots"), QStringLiteral("qel_inspection_scans") });
        sync = std::make_shared<SyncStatusService>(options);
        awaitTask(sync->startSyncStatus());
        if (sync->state() != SyncState::idle || !SyncFixture::start())
            return false;
        user = repository().backend().auth().currentUser()->id;
        return true;
    }

    // A new open inspection of MAG-101 (five lots), in the mirror.
    QString startInspection(const QString &mode = QStringLiteral("every"))
    {
        return awaitTask(data.startInspection({ { QStringLiteral("magazine_id"), magazine101 }, { QStringLiteral("mode"), mode } }));
    }

    InspectionController::Services services()
    {
        InspectionController::Services s;
        s.data = &data;
        s.sync = sync.get();
        s.clock = &clock;
        s.sounds = &sounds;
        s.wedge = &wedge;
        s.pages = &pages;
        s.currentUser = [this] {
            return user;
        };
        return s;
    }
    // A controller that has done its first reload.
    std::shared_ptr<InspectionController> open(const QString &inspectionId)
    {
        auto controller = InspectionController::create(inspectionId, services());
        const bool loaded = QTest::qWaitFor([&controller] {
            return controller->loaded();
        });
        return loaded ? controller : nullptr;
    }

    void goOffline()
    {
        sync->setOnline(false);
    }
    void comeOnline()
    {
        sync->setOnline(true);
    }

    // The codes of the qel_scan calls that reached the backend, in order.
    QStringList codesSent() const
    {
        QStringList codes;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.path == QLatin1String("/rest/v1/rpc/qel_scan"))
                codes.append(QJsonDocument::fromJson(r.body).object().value(QStringLiteral("p_code")).toString());
        }
        return codes;
    }
    // The scans the server recorded for the inspection, codes in order.
    QStringList codesRecorded(const QString &inspectionId) const
    {
        QStringList codes;
        for (const QJsonObject &row : backend.rows(QStringLiteral("qel_inspection_scans"))) {
            if (row.value(QStringLiteral("inspection_id")).toString() == inspectionId)
                codes.append(row.value(QStringLiteral("code")).toString());
        }
        return codes;
    }
    // The last body of a remote procedure that reached the backend.
    QJsonObject lastBody(const QString &procedure) const
    {
        QJsonObject body;
        for (const ReceivedRequest &r : backend.receivedRequests()) {
            if (r.path == QStringLiteral("/rest/v1/rpc/") + procedure)
                body = QJsonDocument::fromJson(r.body).object();
        }
        return body;
    }

    static bool until(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }
};

} // namespace vorda::testing
