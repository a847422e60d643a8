#pragma once

#include "app/router_page_stack.h"
#include "find_item.h"
#include "routes/router.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVariantMap>
#include <QtQuickTest/quicktest.h>

namespace vorda::testing {

// An offscreen window for the pages' tests: one view in it (the router's route stack, a
// page by itself, or a piece of QML), found by key and driven with real mouse and key
// events; every QML warning is kept.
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
    virtual ~RouteWindow()
    {
        closeView();
    }
    RouteWindow(const RouteWindow &) = delete;
    RouteWindow &operator=(const RouteWindow &) = delete;

    // The route stack over the router, filling the window; the page stack, when given,
    // takes its frames from this window.
    bool showRouteStack(Router &router, RouterPageStack *pages = nullptr)
    {
        if (pages)
            pages->setWindow(&window);
        engine.rootContext()->setContextProperty(QStringLiteral("testRouter"), &router);
        return showQml("import QtQuick\nimport Vorda.Ui\nRouteStack { anchors.fill: parent; router: testRouter }");
    }
    // The page of this address by itself, filling the window, made with these properties.
    bool showPage(const QUrl &page, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine, page);
        if (!show(component, properties, true))
            return false;
        QObject::connect(window.contentItem(), &QQuickItem::widthChanged, root, [this] {
            root->setWidth(window.contentItem()->width());
        });
        QObject::connect(window.contentItem(), &QQuickItem::heightChanged, root, [this] {
            root->setHeight(window.contentItem()->height());
        });
        return true;
    }
    // A piece of QML that sets its own size, made with these properties.
    bool showQml(const QByteArray &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/route_window/View.qml")));
        return show(component, properties, false);
    }

    // Before whatever the view shows goes: the view goes first.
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
    // Lets one frame through, so that positioners have laid out what changed.
    void settle()
    {
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.update();
        frames.wait(1000);
    }

    // The first shown item of the key.
    template<typename T = QQuickItem> T *find(const QString &key) const
    {
        return qobject_cast<T *>(findShownItem(window.contentItem(), key));
    }
    // Waits until an item of the key shows.
    bool shows(const QString &key) const
    {
        return QTest::qWaitFor(
            [&] {
                return find(key) != nullptr;
            },
            waitMs);
    }
    // Shown and enabled: ready for a click.
    [[nodiscard]] bool ready(const QString &key) const
    {
        QQuickItem *item = find(key);
        return item && item->isEnabled();
    }
    [[nodiscard]] QString textOf(const QString &key) const
    {
        return textOf(find(key));
    }
    [[nodiscard]] static QString textOf(const QQuickItem *item)
    {
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // Where the item stands in the window.
    [[nodiscard]] static QRectF placeOf(const QQuickItem *item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    [[nodiscard]] static QPoint centreOf(const QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A real click in the middle of the item, once the layout stands.
    void click(QQuickItem *item)
    {
        QQuickTest::qWaitForPolish(&window);
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
    }
    // The same for the first shown item of the key; false when there is none.
    bool click(const QString &key)
    {
        QQuickTest::qWaitForPolish(&window);
        QQuickItem *item = find(key);
        if (!item)
            return false;
        click(item);
        return true;
    }
    // Waits until the keyed item is ready, then moves the mouse onto its middle and
    // clicks there; false when it never is.
    bool clickWhenReady(const QString &key)
    {
        settle();
        if (!QTest::qWaitFor(
                [&] {
                    return ready(key);
                },
                waitMs))
            return false;
        const QPoint at = centreOf(find(key));
        QTest::mouseMove(&window, at);
        QTest::mouseClick(&window, Qt::LeftButton, {}, at, 20);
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

    static constexpr int waitMs = 10000;

    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *root = nullptr;
    QStringList warnings;

private:
    // Made inside the window, so that its bindings see their parent and the window from
    // the start.
    bool show(QQmlComponent &component, const QVariantMap &properties, bool fill)
    {
        closeView();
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
        if (fill)
            root->setSize(QSizeF(window.size()));
        component.completeCreate();
        window.show();
        window.requestActivate();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace vorda::testing
