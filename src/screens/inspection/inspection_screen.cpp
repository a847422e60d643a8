/*
 * Answers what the inspection views ask from QML, holding no state of its own. heardCard brings
 * whatever QML passes into a ScanHeard and has the shared text functions word it, while the width
 * questions compare against fixed limits. The controller is looked up by route name on each call.
 */
#include "inspection_screen.h"

#include "inspection_controller.h"
#include "inspection_page_texts.h"
#include "inspection_texts.h"
#include "screens/route_controller.h"

#include <QJSValue>

namespace vorda {

namespace {

std::optional<ScanHeard> heardOf(const QVariant &given)
{
    if (given.metaType() == QMetaType::fromType<ScanHeard>())
        return given.value<ScanHeard>();
    // A JavaScript object from QML arrives wrapped.
    const QVariant value = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    // Null, undefined or a list ends here, so heardCard returns an empty map instead of a card
    // built from default fields.
    if (value.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    // A plain map of the same fields, as a view built without a controller passes it.
    const QVariantMap map = value.toMap();
    ScanHeard heard;
    heard.again = map.value(QStringLiteral("again")).toBool();
    heard.code = map.value(QStringLiteral("code")).toString();
    const QVariant lot = map.value(QStringLiteral("lot"));
    // An absent lot and a null one both stay nullopt; toString on them would make a lot with empty
    // text.
    if (lot.isValid() && !lot.isNull())
        heard.lot = lot.toString();
    heard.result = map.value(QStringLiteral("result")).toString();
    return heard;
}

} // namespace

QObject *InspectionScreen::controller() const
{
    return routeController<InspectionController>(QStringLiteral("inspection"));
}

QVariantMap InspectionScreen::heardCard(const QVariant &value)
{
    const std::optional<ScanHeard> heard = heardOf(value);
    if (!heard)
        return {};
    // A map without a result reaches this as an empty string and gets the last label, the one for
    // codes that are not VORDA's.
    const ScanResultLabel label = vorda::scanResultLabel(heard->result);
    return { { QStringLiteral("label"), heard->again ? label.label + QStringLiteral(" · scanned before") : label.label },
        { QStringLiteral("tone"), toneName(label.tone) }, { QStringLiteral("code"), vorda::caseCodeGrouping(heard->code) },
        { QStringLiteral("lot"), heard->lot.value_or(QString()) } };
}

bool InspectionScreen::sideBySide(qreal width)
{
    // The limit itself counts as wide here, and also in narrowCounting, where only a smaller width
    // is narrow.
    return width >= inspectionSideBySideFrom;
}

bool InspectionScreen::narrowCounting(qreal width)
{
    return width < countingWideFrom;
}

QString InspectionScreen::scanHint(bool narrow)
{
    return vorda::scanHint(narrow);
}

} // namespace vorda
