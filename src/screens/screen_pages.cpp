#include "screen_pages.h"

namespace vorda {

namespace {

RoutePage page(const char *url)
{
    return RoutePage { QUrl(QString::fromLatin1(url)), nullptr };
}

} // namespace

RoutePages screenPages()
{
    const RoutePage pending = page("qrc:/Vorda/Screens/PendingPage.qml");
    RoutePages pages;
    pages.inspections = pending;
    pages.startInspection = pending;
    pages.inspection = pending;
    pages.boxScan = pending;
    pages.today = pending;
    pages.licences = pending;
    pages.people = pending;
    pages.invite = pending;
    pages.section = pending;
    pages.signIn = page("qrc:/Vorda/Ui/PlaceholderPage.qml");
    pages.moving = page("qrc:/Vorda/Ui/StartupSplash.qml");
    return pages;
}

} // namespace vorda
