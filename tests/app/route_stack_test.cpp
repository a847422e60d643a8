/*
 * Loads the real RouteStack.qml with a Router and checks that the page shown and the stack depth
 * follow its navigation calls. The results are read right after the calls, so the stack has to
 * change at once.
 */
#include "routes/router.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links the static QML plugin into the test, which the module's types and files need.
Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)

using namespace vorda;

namespace {

QUrl page(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(ROUTE_PAGES_DIR "/%1.qml").arg(QLatin1String(name)));
}

} // namespace

class RouteStackTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheRouter()
    {
        ServiceRegistry registry;
        Router router(flattenRoutes({ Route { "/a", page("PageA"), nullptr, {}, {} }, Route { "/b", page("PageB"), nullptr, {}, {} } }), {}, {}, registry);
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Vorda/Ui/RouteStack.qml")));
        std::unique_ptr<QObject> stack(component.createWithInitialProperties({ { "router", QVariant::fromValue<QObject *>(&router) } }));
        QVERIFY2(stack, qPrintable(component.errorString()));
        // Gives an empty string when there is no current item, so a missing page fails the
        // comparison instead of crashing.
        const auto current = [&stack] {
            auto *item = stack->property("currentItem").value<QQuickItem *>();
            return item ? item->objectName() : QString();
        };

        router.replaceAll(QStringLiteral("/a"));
        QCOMPARE(current(), QStringLiteral("page-a"));
        router.push(QStringLiteral("/b"));
        QCOMPARE(current(), QStringLiteral("page-b"));
        QCOMPARE(stack->property("depth").toInt(), 2);
        router.pop();
        QCOMPARE(current(), QStringLiteral("page-a"));
        router.push(QStringLiteral("/b"));
        router.replace(QStringLiteral("/a")); // the top page only
        // The stack went from a to a, b and then to a, a.
        QCOMPARE(stack->property("depth").toInt(), 2);
        QCOMPARE(current(), QStringLiteral("page-a"));
        router.replaceAll(QStringLiteral("/a"));
        QCOMPARE(stack->property("depth").toInt(), 1);
        QCOMPARE(current(), QStringLiteral("page-a"));
        QVERIFY(!stack->property("busy").toBool()); // no transition runs
    }
};

// Not the guiless variant, as the pages are QQuickItems and need a GUI application.
QTEST_MAIN(RouteStackTest)
#include "route_stack_test.moc"
