#pragma once

#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "app/session_service.h"
#include "find_item.h"
#include "routes/router.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <QVariantMap>
#include <QtQuickTest/quicktest.h>
#include <memory>

namespace vorda::testing {

// The router's route stack, or a page by itself, in an offscreen window, found by key
// and driven with real mouse and key events; every QML warning is kept.
class RouteWindow
{
public:
    explicit RouteWindow(QSize size)
    {
        window.resize(size);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings.append(e.toString());
        });
    }
    ~RouteWindow()
    {
        closeView();
    }
    RouteWindow(const RouteWindow &) = delete;
    RouteWindow &operator=(const RouteWindow &) = delete;

    // The route stack over the router, shown and active.
    bool showRouteStack(Router &router)
    {
        engine.rootContext()->setContextProperty(QStringLiteral("testRouter"), &router);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Vorda.Ui\nRouteStack { anchors.fill: parent; router: testRouter }", QUrl(QStringLiteral("qrc:/route_test/Root.qml")));
        QObject *object = component.beginCreate(engine.rootContext());
        root = qobject_cast<QQuickItem *>(object);
        if (!root) {
            delete object;
            warnings.append(component.errorString());
            return false;
        }
        root->setParentItem(window.contentItem());
        component.completeCreate();
        window.show();
        window.requestActivate();
        return QTest::qWaitForWindowActive(&window);
    }
    // The app's wiring over the pages: the router (signed in as the session says), its page
    // stack in the window and with the session's navigator, the route stack shown; then
    // the route.
    bool openRoutes(const RoutePages &pages, SessionService &session, const QString &route)
    {
        router = std::make_unique<Router>(rootRoutes(pages), [&session] {
            return static_cast<const RouteSession *>(&session);
        });
        pageStack = std::make_unique<RouterPageStack>(*router);
        pageStack->setWindow(&window);
        session.navigator().setPageStack(pageStack.get());
        if (!showRouteStack(*router))
            return false;
        return router->replaceAll(route);
    }
    [[nodiscard]] QString route() const
    {
        return router ? router->currentRoute() : QString();
    }
    // The page of this address by itself, filling the window, made with these properties.
    bool showPage(const QUrl &page, const QVariantMap &properties = {})
    {
        closeView();
        QQmlComponent component(&engine, page);
        // Made inside the window, so that its bindings see their parent and the window from
        // the start.
        QObject *object = component.beginCreate(engine.rootContext());
        root = qobject_cast<QQuickItem *>(object);
        if (!root) {
            if (object)
                component.completeCreate();
            delete object;
            warnings.append(component.errorString());
            return false;
        }
        component.setInitialProperties(root, properties);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(window.size()));
        component.completeCreate();
        QObject::connect(window.contentItem(), &QQuickItem::widthChanged, root, [this] {
            root->setWidth(window.contentItem()->width());
        });
        QObject::connect(window.contentItem(), &QQuickItem::heightChanged, root, [this] {
            root->setHeight(window.contentItem()->height());
        });
        window.show();
        window.requestActivate();
        return QTest::qWaitForWindowActive(&window);
    }

    // Before the router goes: the pages go first.
    void closeView()
    {
        delete root;
        root = nullptr;
    }

    void resize(QSize size)
    {
        window.resize(size);
        QTRY_COMPARE(window.contentItem()->size(), QSizeF(size));
    }

    // The first shown item of the key.
    template<typename T = QQuickItem> T *find(const QString &key) const
    {
        return qobject_cast<T *>(findShownItem(window.contentItem(), key));
    }
    // Shown and enabled: ready for a click.
    [[nodiscard]] bool ready(const QString &key) const
    {
        QQuickItem *item = find(key);
        return item && item->isEnabled();
    }
    [[nodiscard]] QString textOf(const QString &key) const
    {
        QQuickItem *item = find(key);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A real click in the middle of the item, once the layout stands.
    void click(QQuickItem *item)
    {
        QQuickTest::qWaitForPolish(&window);
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
    }
    bool click(const QString &key)
    {
        QQuickTest::qWaitForPolish(&window);
        QQuickItem *item = find(key);
        if (!item)
            return false;
        click(item);
        return true;
    }
    void type(const QString &text)
    {
        // One key press per character (Qt 6.4 types whole strings only into widgets).
        for (const QChar c : text)
            QTest::keyClick(&window, char(c.toLatin1()));
    }
    // Clicks into the field, selects what it holds and types over it.
    bool typeInto(const QString &key, const QString &text)
    {
        if (!click(key))
            return false;
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(&window, Qt::Key_Backspace);
        type(text);
        return true;
    }
    void pressEnter()
    {
        QTest::keyClick(&window, Qt::Key_Return);
    }

    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *root = nullptr;
    QStringList warnings;
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterPageStack> pageStack;
};

} // namespace vorda::testing
