/*
 * Draws four pages in two themes and two layouts, sixteen PNG files, all over one fixture and its
 * router. Each theme and layout gets a new window and route stack, through which the router then
 * shows the pages in turn. A page is grabbed once its first read has ended or the wait has given
 * up; the latter makes the result false. A fixture that does not start, or a root that cannot be
 * made, ends the run at once.
 */
#include "list_pages_sheet.h"

#include "gallery_scene.h"
#include "list_pages_fixture.h"
#include "ui/ui_hooks.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

namespace vorda::testing {

namespace {

struct PageShot {
    const char *name;
    QString route;
};

// The page's first read has ended.
bool hasRead(ListPagesFixture &f, const QString &route)
{
    // The controller may not exist yet while this is polled, so each branch checks for it before
    // asking about its read.
    if (route == QLatin1String("/today"))
        return f.opened<TodayController>() && ListPagesFixture::readDone(*f.opened<TodayController>());
    // The start route also carries the chosen magazine, so only its beginning is compared.
    if (route.startsWith(page_routes::startInspection))
        return f.opened<StartInspectionController>() && ListPagesFixture::readDone(*f.opened<StartInspectionController>());
    if (route == page_routes::licences)
        return f.opened<LicencesController>() && ListPagesFixture::readDone(*f.opened<LicencesController>());
    // Every other route counts as the inspections list; a page with another controller needs a
    // branch above.
    return f.opened<InspectionsController>() && ListPagesFixture::readDone(*f.opened<InspectionsController>());
}

} // namespace

bool renderListPages(const QString &out)
{
    // Someone who inspects and sees every licence, so that every part of the pages shows.
    ListPagesFixture f;
    if (!f.start({ permission::inspect, permission::licencesAll }))
        return false;
    UiHooks::registered().access()->setSource(&f.access);

    // Declared after the fixture and so destroyed before it, while the router and access it uses
    // still live.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &list) {
        for (const QQmlError &e : list)
            std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
    });
    // The name must match the one in the QML text below, and be set before that is created.
    engine.rootContext()->setContextProperty(QStringLiteral("galleryRouter"), f.router.get());

    const QList<PageShot> pages { { "today", QStringLiteral("/today") }, { "inspections", page_routes::inspections },
        { "start", page_routes::startFor(listed::magazine101) }, { "licences", page_routes::licences } };
    const QList<QPair<QString, QSize>> layouts { { QStringLiteral("wide"), QSize(1280, 800) }, { QStringLiteral("narrow"), QSize(420, 860) } };
    bool ok = true;
    for (bool dark : { false, true }) {
        Theme::current()->setDark(dark);
        for (const auto &[layout, size] : layouts) {
            QQuickWindow window;
            window.resize(size);
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Vorda.Ui\nRouteStack { router: galleryRouter }", QUrl(QStringLiteral("qrc:/gallery_list/Root.qml")));
            auto *root = qobject_cast<QQuickItem *>(component.create());
            if (!root) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                return false;
            }
            root->setParentItem(window.contentItem());
            root->setSize(size);
            window.show();
            for (const PageShot &page : pages) {
                f.router->replaceAll(page.route);
                // The wait stands left of the && so that it still runs after an earlier failure.
                ok = ListPagesFixture::until([&f, &page] {
                    return hasRead(f, page.route);
                }) && ok;
                if (LicencesController *licences = f.opened<LicencesController>())
                    licences->setLicenceFilter(QStringLiteral("section"));
                settle(300);
                const QString file = QStringLiteral("%1/list-%2-%3-%4.png").arg(out, QString::fromLatin1(page.name), dark ? "dark" : "light", layout);
                ok = saveGrab(window, file) && ok;
            }
            // setParentItem sets only the visual parent, not the owner, so the root is deleted
            // here, before its window goes.
            delete root;
        }
    }
    return ok;
}

} // namespace vorda::testing
