#pragma once

#include "find_item.h"
#include "records/section/qel_space_line.h"
#include "route_window.h"
#include "scan_road_fixture.h"
#include "shell_fakes.h"
#include "store/refresh_and_reconcile.h"
#include "ui/ui_clock.h"
#include "ui/ui_hooks.h"

#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <memory>

namespace vorda::testing {

// The demo inspections of the test backend.
namespace demoInspection {
inline const QString openEveryBox = QStringLiteral("2b000000-0000-4000-8000-000000000001"); // INS-0001, MAG-101
inline const QString openSpotCheck = QStringLiteral("2b000000-0000-4000-8000-000000000002"); // INS-0002, MAG-201
inline const QString signedInOrder = QStringLiteral("2b000000-0000-4000-8000-000000000003"); // INS-0003
inline const QString signedNotInOrder = QStringLiteral("2b000000-0000-4000-8000-000000000004"); // INS-0004, receipts stopped
inline const QString signedImport = QStringLiteral("2b000000-0000-4000-8000-000000000005"); // INS-0005, with remarks
inline const QString importRequest = QStringLiteral("3b000000-0000-4000-8000-000000000001"); // APP-2026-011, MAG-101
} // namespace demoInspection

// The inspection page as its route opens it, over the test backend's demo data: the
// repository with the demo inspector signed in and the inspection views in the mirror,
// the page's controller bound where the page looks for it, the published access (the
// demo inspector, with the permissions a test gives), and the page in the test window.
// The kit's clock is the fixture's.
struct InspectionScene : ScanRoadFixture, RouteWindow {
    FakeAccess access;
    std::shared_ptr<InspectionController> controller;

    InspectionScene()
        : RouteWindow(QSize(1280, 900))
    {
    }
    ~InspectionScene() override
    {
        close();
        setUiClock(nullptr);
    }

    bool start(const QStringList &permissions = { permission::inspect })
    {
        if (!ScanRoadFixture::start())
            return false;
        setUiClock(&clock);
        awaitTask(data.refreshInspectionModels());
        awaitTask(refreshAndReconcile<QelSpaceLine>());
        UiHooks::registered().access()->setSource(&access);
        grant(permissions);
        return true;
    }

    void grant(const QStringList &permissions)
    {
        AccessContext inspector = accessWith(permissions);
        inspector.name = QStringLiteral("Thandi Mokoena");
        inspector.place = QStringLiteral("Gauteng Explosives Section");
        access.setAccess(inspector);
    }

    // The page of one inspection in a window of this size once its first reload is done;
    // false when it did not load.
    bool open(const QString &inspectionId, QSize size = QSize(1280, 900))
    {
        return show(inspectionId, size) && until([this] {
            return controller->loaded();
        });
    }
    // The same page as it stands at once, its first reload under way.
    bool show(const QString &inspectionId, QSize size = QSize(1280, 900))
    {
        close();
        controller = InspectionController::create(inspectionId, services());
        std::weak_ptr<InspectionController> made = controller;
        ServiceRegistry::app().registerLazy<InspectionController>([made] {
            return made.lock();
        });
        window.resize(size);
        return showPage(QUrl(QStringLiteral("qrc:/Vorda/Screens/inspection/InspectionPage.qml")));
    }

    void close()
    {
        closeView();
        if (controller)
            controller->close();
        controller.reset();
        ServiceRegistry::app().dropLazy<InspectionController>();
    }

    // The text of the item of this key inside the item of that one.
    [[nodiscard]] QString textIn(const QString &outer, const char *key) const
    {
        QQuickItem *around = find(outer);
        QQuickItem *item = around ? findShownItem(around, QString::fromLatin1(key)) : nullptr;
        return item ? item->property("text").toString() : QStringLiteral("<missing %1 in %2>").arg(QLatin1String(key), outer);
    }

    // Scrolls the item into the page's view, then clicks its middle.
    void click(QQuickItem *item)
    {
        scrollTo(item);
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
    }
    void scrollTo(QQuickItem *item)
    {
        QQuickItem *padding = find(QStringLiteral("page-padding"));
        if (!padding)
            return;
        // Until it stands in the view: a page that is still laying out moves it.
        for (int step = 0; step < 5; ++step) {
            const QPointF top = item->mapToItem(padding, QPointF(0, 0));
            const qreal view = padding->height();
            if (top.y() >= 0 && top.y() + item->height() <= view)
                return;
            const qreal contentY = padding->property("contentY").toReal() + top.y() - view / 3;
            const qreal most = std::max<qreal>(0, padding->property("contentHeight").toReal() - view);
            padding->setProperty("contentY", std::clamp<qreal>(contentY, 0, most));
            QTest::qWait(20);
        }
    }
};

} // namespace vorda::testing
