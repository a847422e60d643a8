#pragma once

#include "app/env.h"
#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "app/session_service.h"
#include "backend_harness.h"
#include "preference_store.h"
#include "routes/router.h"
#include "screens/screen_pages.h"
#include "service_registry.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace vorda::testing {

// The repository as the session sees it, over a backend client of the test backend.
class BackendOnlyRepository final : public SessionRepository
{
public:
    explicit BackendOnlyRepository(BackendClient &client)
        : m_client(client)
    {
    }
    QCoro::Task<> configure() override
    {
        co_await m_client.start();
    }
    BackendClient &backendClient() override
    {
        return m_client;
    }
    QCoro::Task<> wipeLocalMirror() override
    {
        co_return;
    }

private:
    BackendClient &m_client;
};

// The sign-in route as the app opens it: the backend harness, a started session over
// its client, the router with the real route table and the route stack in an offscreen
// window.
class SignInScene : public BackendHarness
{
public:
    static constexpr const char *siteBase = "https://site.vorda.test";

    explicit SignInScene(QSize size = QSize(1280, 800))
    {
        window.resize(size);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings.append(e.toString());
        });
    }

    ~SignInScene() override
    {
        delete root;
        router.reset();
        ServiceRegistry::app().clearForTests();
        Env::clearForTests();
    }

    bool start() override
    {
        if (!BackendHarness::start())
            return false;
        Env::selectForTests(Env(QStringLiteral("devl"), backend.baseUrl().toString(), TestBackend::publicKey(), QString::fromLatin1(siteBase), QString()));
        repository = std::make_unique<BackendOnlyRepository>(client());
        session = std::make_unique<SessionService>(*repository, preferences, backendAccessFetcher(*repository));
        awaitTask(session->startSession());

        RoutePages pages = screenPages(*session, [this] {
            return static_cast<PageStack *>(pageStack.get());
        });
        router = std::make_unique<Router>(rootRoutes(pages), [this] {
            return static_cast<const RouteSession *>(session.get());
        });
        pageStack = std::make_unique<RouterPageStack>(*router);
        pageStack->setWindow(&window);
        session->navigator().setPageStack(pageStack.get());

        engine.rootContext()->setContextProperty(QStringLiteral("testRouter"), router.get());
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Vorda.Ui\nRouteStack { anchors.fill: parent; router: testRouter }", QUrl(QStringLiteral("qrc:/sign_in_test/Root.qml")));
        QObject *object = component.beginCreate(engine.rootContext());
        root = qobject_cast<QQuickItem *>(object);
        if (!root) {
            warnings.append(component.errorString());
            return false;
        }
        root->setParentItem(window.contentItem());
        component.completeCreate();
        window.show();
        window.requestActivate();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        return router->replaceAll(QStringLiteral("/sign-in"));
    }

    void resize(QSize size)
    {
        window.resize(size);
        QTRY_COMPARE(window.contentItem()->size(), QSizeF(size));
    }

    template<typename T = QQuickItem> T *find(const QString &key) const
    {
        return qobject_cast<T *>(findIn(window.contentItem(), key));
    }
    static QQuickItem *findIn(QQuickItem *item, const QString &key)
    {
        if (item->objectName() == key && item->isVisible())
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findIn(child, key))
                return found;
        }
        return nullptr;
    }
    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(QQuickItem *item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
    }
    void type(const QString &text)
    {
        // One key press per character (Qt 6.4 types whole strings only into widgets).
        for (const QChar c : text)
            QTest::keyClick(&window, char(c.toLatin1()));
    }
    void pressEnter()
    {
        QTest::keyClick(&window, Qt::Key_Return);
    }
    [[nodiscard]] QString route() const
    {
        return router ? router->currentRoute() : QString();
    }

    std::unique_ptr<BackendOnlyRepository> repository;
    std::unique_ptr<SessionService> session;
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterPageStack> pageStack;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *root = nullptr;
    QStringList warnings;
};

} // namespace vorda::testing
