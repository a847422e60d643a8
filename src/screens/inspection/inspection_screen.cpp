#include "inspection_screen.h"

#include "inspection_controller.h"
#include "inspection_page_texts.h"
#include "inspection_texts.h"
#include "records/record_variant.h"
#include "screens/inspection_state.h"
#include "service_registry.h"
#include "vorda_log.h"

#include <QJSValue>
#include <QQmlEngine>

namespace vorda {

namespace {

QelInspection inspectionOf(const QVariant &value)
{
    return recordFromVariantMap<QelInspection>(value.toMap());
}

std::optional<ScanHeard> heardOf(const QVariant &given)
{
    if (given.metaType() == QMetaType::fromType<ScanHeard>())
        return given.value<ScanHeard>();
    // A JavaScript object from QML arrives wrapped.
    const QVariant value = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    if (value.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    // A plain map of the same fields, as a view built without a controller passes it.
    const QVariantMap map = value.toMap();
    ScanHeard heard;
    heard.again = map.value(QStringLiteral("again")).toBool();
    heard.code = map.value(QStringLiteral("code")).toString();
    const QVariant lot = map.value(QStringLiteral("lot"));
    if (lot.isValid() && !lot.isNull())
        heard.lot = lot.toString();
    heard.result = map.value(QStringLiteral("result")).toString();
    return heard;
}

} // namespace

QObject *InspectionScreen::controller() const
{
    try {
        InspectionController &controller = ServiceRegistry::app().find<InspectionController>();
        // The route's binding owns it, never the engine.
        QQmlEngine::setObjectOwnership(&controller, QQmlEngine::CppOwnership);
        return &controller;
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("inspection"), QString::fromUtf8(e.what()));
        return nullptr;
    }
}

QVariantMap InspectionScreen::heardCard(const QVariant &value)
{
    const std::optional<ScanHeard> heard = heardOf(value);
    if (!heard)
        return {};
    const ScanResultLabel label = vorda::scanResultLabel(heard->result);
    return { { QStringLiteral("label"), heard->again ? label.label + QStringLiteral(" · scanned before") : label.label },
        { QStringLiteral("tone"), toneName(label.tone) }, { QStringLiteral("code"), vorda::caseCodeGrouping(heard->code) },
        { QStringLiteral("lot"), heard->lot.value_or(QString()) } };
}

qint64 InspectionScreen::notFoundCount(const QVariant &inspection)
{
    return vorda::notFoundCount(inspectionOf(inspection));
}

QString InspectionScreen::verdictLabel(const QVariant &verdict)
{
    return vorda::verdictLabel(verdict.isValid() && !verdict.isNull() ? std::optional<QString>(verdict.toString()) : std::nullopt);
}

QString InspectionScreen::signedLine(const QVariant &inspection)
{
    return vorda::signedLine(inspectionOf(inspection));
}

bool InspectionScreen::sideBySide(qreal width)
{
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
