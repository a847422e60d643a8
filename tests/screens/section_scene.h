#pragma once

#include "app/route_table.h"
#include "app/router_page_stack.h"
#include "routes/router.h"
#include "screens/screen_pages.h"
#include "section_fixture.h"
#include "ui/ui_hooks.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <memory>

namespace vorda::testing {

// The section's pages as the app opens them: the fixture's signed-in session, the router
// over the real route table and the route stack in an offscreen window; the shell reads
// the session's access.
class SectionScene : public SectionFixture
{
public:
    explicit SectionScene(QSize size = QSize(1280, 1600))
    {
        window.resize(size);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setOutputWarningsToStandardError(false);
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings.append(e.toString());
        });
    }

    ~SectionScene() override
    {
        delete root;
        router.reset();
    }

    // Signs the user in and opens the route.
    bool open(const char *email, const QString &route)
    {
        if (!startAs(email))
            return false;
        UiHooks::registered().access()->setSource(session.get());
        RoutePages pages = screenPages(
            *session,
            [this] {
                return static_cast<PageStack *>(pageStack.get());
            },
            std::shared_ptr<TextClipboard>(&clipboard, [](TextClipboard *) {}));
        router = std::make_unique<Router>(rootRoutes(pages), [this] {
            return static_cast<const RouteSession *>(session.get());
        });
        pageStack = std::make_unique<RouterPageStack>(*router);
        pageStack->setWindow(&window);
        session->setPageStack(pageStack.get());

        engine.rootContext()->setContextProperty(QStringLiteral("testRouter"), router.get());
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Vorda.Ui\nRouteStack { anchors.fill: parent; router: testRouter }", QUrl(QStringLiteral("qrc:/section_test/Root.qml")));
        root = qobject_cast<QQuickItem *>(component.create(engine.rootContext()));
        if (!root) {
            warnings.append(component.errorString());
            return false;
        }
        root->setParentItem(window.contentItem());
        root->setSize(window.size());
        window.show();
        window.requestActivate();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        return router->replaceAll(route);
    }

    template<typename T = QQuickItem> T *find(const QString &key) const
    {
        return qobject_cast<T *>(findIn(window.contentItem(), key));
    }
    static QQuickItem *findIn(QQuickItem *item, const QString &key)
    {
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == key)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findIn(child, key))
                return found;
        }
        return nullptr;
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
    // A real click in the middle of the item, once the layout stands.
    bool click(const QString &key)
    {
        QQuickTest::qWaitForPolish(&window);
        QQuickItem *item = find(key);
        if (!item)
            return false;
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    }
    // Clicks into the field, selects what it holds and types over it, key by key.
    bool typeInto(const QString &key, const QString &text)
    {
        if (!click(key))
            return false;
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(&window, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(&window, char(c.toLatin1()));
        return true;
    }
    [[nodiscard]] QString route() const
    {
        return router ? router->currentRoute() : QString();
    }

    std::unique_ptr<Router> router;
    std::unique_ptr<RouterPageStack> pageStack;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *root = nullptr;
    QStringList warnings;
};

} // namespace vorda::testing
