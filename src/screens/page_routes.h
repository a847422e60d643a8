#pragma once

#include "app/route_table.h"
#include "routes/router.h"

#include <QString>
#include <functional>
#include <memory>

namespace vorda::page_routes {

// The routes that the list pages open, whole.
inline const QString inspections = QStringLiteral("/inspections");
inline const QString startInspection = QStringLiteral("/inspections/start");
inline const QString inspection = QStringLiteral("/inspections/inspection");
inline const QString licences = QStringLiteral("/licences");
// The invite page, which the people page awaits.
inline const QString invite = QStringLiteral("/people/invite");

// One inspection's page; the id is percent-encoded.
[[nodiscard]] inline QString inspectionOf(const QString &inspectionId)
{
    return routeWithParameters(inspection, { { QStringLiteral("id"), inspectionId } });
}
// The start page with that magazine chosen; the id is percent-encoded.
[[nodiscard]] inline QString startFor(const QString &magazineId)
{
    return routeWithParameters(startInspection, { { QStringLiteral("magazine"), magazineId } });
}

// The page at url with the binding that makes its controller at the first lookup and
// closes it when the route closes.
template<class Controller> [[nodiscard]] RoutePage closingPage(const char *url, std::function<std::shared_ptr<Controller>()> make)
{
    auto binding = std::make_shared<LazyBinding<Controller>>(std::move(make), [](Controller &controller) {
        controller.close();
    });
    return RoutePage { QUrl(QString::fromLatin1(url)), std::move(binding) };
}

} // namespace vorda::page_routes
