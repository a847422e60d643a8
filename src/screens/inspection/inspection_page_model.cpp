/*
 * Turns the controller's state, the user's access and the current time into the ready-made maps
 * and lists the inspection page shows. Everything goes through rebuild, which runs when the
 * controller or the access object is replaced or tells a change, and when the timer fires. It
 * builds the whole set anew, compares it with the one held and emits only for a difference. Each
 * rebuild also sets the timer again for the next moment at which time alone changes the texts.
 */
#include "inspection_page_model.h"

#include "app/access_context.h"
#include "inspection_controller.h"
#include "inspection_page_texts.h"
#include "inspection_texts.h"
#include "screens/inspection_state.h"
#include "screens/local_days.h"
#include "ui/shell_state.h"
#include "ui/ui_clock.h"

#include <algorithm>

namespace vorda {

namespace {

// The keys here and in the maps below are plain texts, so the compiler does not notice when a
// reader of the map spells one differently.
QVariantMap headMap(const QelInspection &inspection)
{
    const InspectionHead head = inspectionHead(inspection);
    return { { QStringLiteral("breadcrumbTail"), head.breadcrumbTail }, { QStringLiteral("kicker"), head.kicker },
        { QStringLiteral("reasonText"), head.reasonText }, { QStringLiteral("reasonTone"), toneName(head.reasonTone) }, { QStringLiteral("title"), head.title },
        { QStringLiteral("description"), head.description } };
}

QVariantMap signedVerdictMap(const QelInspection &inspection)
{
    const SignedVerdict verdict = signedVerdict(inspection);
    return { { QStringLiteral("label"), verdict.label }, { QStringLiteral("tone"), toneName(verdict.tone) },
        { QStringLiteral("signedLine"), verdict.signedLine }, { QStringLiteral("stopSentence"), verdict.stopSentence },
        { QStringLiteral("spaceSentence"), verdict.spaceSentence }, { QStringLiteral("remarks"), verdict.remarks } };
}

QVariantMap licenceMap(const QelInspection &inspection, const std::vector<QelSpaceLine> &lines)
{
    QVariantList rows;
    bool anyCountable = false;
    for (const QelSpaceLine &line : lines) {
        const HeadroomText room = headroomText(headroom(line));
        const bool countable = isCountable(line);
        // One countable line is enough for the legend. Example: of two lines only the second is
        // countable; the first row carries default weights and countable false, and the legend is
        // still on.
        anyCountable = anyCountable || countable;
        const SpaceBarWeights weights = countable ? spaceBarWeights(line) : SpaceBarWeights {};
        rows.append(QVariantMap { { QStringLiteral("title"), licenceLineTitle(line) }, { QStringLiteral("headroom"), room.text },
            { QStringLiteral("tone"), toneName(room.tone) }, { QStringLiteral("countable"), countable }, { QStringLiteral("now"), weights.now },
            { QStringLiteral("comes"), weights.comes }, { QStringLiteral("free"), weights.free } });
    }
    return { { QStringLiteral("note"), lines.empty() ? noLicenceLinesSentence(inspection) : QString() }, { QStringLiteral("rows"), rows },
        { QStringLiteral("legend"), anyCountable } };
}

QVariantMap countingMap(const QelInspection &inspection, qsizetype waiting, bool othersWaiting, bool scanField)
{
    QVariantList tiles;
    for (const CountTile &tile : countTiles(inspection)) {
        tiles.append(QVariantMap {
            { QStringLiteral("number"), tile.number }, { QStringLiteral("caption"), tile.caption }, { QStringLiteral("tone"), toneName(tile.tone) } });
    }
    return { { QStringLiteral("mode"), modeSentence(inspection.mode) }, { QStringLiteral("tiles"), tiles },
        { QStringLiteral("waiting"), waitingNote(waiting, othersWaiting) }, { QStringLiteral("scanField"), scanField } };
}

QVariantList lotList(const std::vector<QelInspectionLot> &lots)
{
    QVariantList rows;
    for (const QelInspectionLot &lot : lots) {
        const LotRow row = lotRow(lot);
        rows.append(QVariantMap { { QStringLiteral("key"), row.key }, { QStringLiteral("name"), row.name }, { QStringLiteral("detail"), row.detail },
            { QStringLiteral("count"), row.count }, { QStringLiteral("tone"), toneName(row.countTone) }, { QStringLiteral("dimmed"), row.dimmed } });
    }
    return rows;
}

QVariantList registerList(const QelInspection &inspection)
{
    QVariantList rows;
    // The checks are judged against the current time, so a row can change while the inspection
    // does not; scheduleTimeTurn is there for that.
    for (const RegisterCheck &check : registerChecks(inspection, uiClock().now())) {
        rows.append(QVariantMap {
            { QStringLiteral("passed"), check.passed }, { QStringLiteral("statement"), check.statement }, { QStringLiteral("detail"), check.detail } });
    }
    return rows;
}

// Holds the questions without their answers. A tap therefore changes only siteAnswers among the
// values, and siteChecksChanged stays silent.
QVariantList siteList(const QelInspection &inspection)
{
    QVariantList rows;
    for (const SiteCheck &check : siteChecks(inspection))
        rows.append(QVariantMap { { QStringLiteral("key"), check.key }, { QStringLiteral("question"), check.question } });
    return rows;
}

QVariantMap siteAnswerMap(const QelInspection &inspection, const InspectionController &controller)
{
    QVariantMap answers;
    for (const SiteCheck &check : siteChecks(inspection))
        answers.insert(check.key, flagVariant(controller.siteAnswer(check.key)));
    return answers;
}

QString viewName(VerdictView view)
{
    switch (view) {
    case VerdictView::underWay:
        return QStringLiteral("underWay");
    case VerdictView::form:
        return QStringLiteral("form");
    // Leaves the switch for the return below it. There is no default case, so compilers that warn
    // of unhandled enumerators point out a new view; until it gets a case it is named "signed".
    case VerdictView::signedView:
        break;
    }
    return QStringLiteral("signed");
}

QVariantMap verdictMap(const QelInspection &inspection, bool mayInspect, const QString &displayName)
{
    QVariantList choices;
    for (const VerdictChoice &choice : verdictChoices()) {
        choices.append(
            QVariantMap { { QStringLiteral("value"), choice.value }, { QStringLiteral("label"), choice.label }, { QStringLiteral("note"), choice.note } });
    }
    // The date is the local one, which is why the texts have to be made again at midnight.
    const VerdictFormTexts texts = verdictFormTexts(inspection, displayName, uiClock().now().toLocalTime().date());
    // spaceQuestion follows the same test by which InspectionController::sign adds space_ok; the
    // two must stay alike, or a question would be shown whose answer is not sent.
    return { { QStringLiteral("view"), viewName(verdictView(inspection, mayInspect)) }, { QStringLiteral("heading"), texts.heading },
        { QStringLiteral("question"), texts.question }, { QStringLiteral("choices"), choices }, { QStringLiteral("stopTitle"), texts.stopTitle },
        { QStringLiteral("stopNote"), texts.stopNote }, { QStringLiteral("spaceQuestion"), inspection.reason == QLatin1String("import") },
        { QStringLiteral("signer"), texts.signer }, { QStringLiteral("sendsTo"), texts.sendsTo } };
}

} // namespace

InspectionPageModel::InspectionPageModel(QObject *parent)
    : QObject(parent)
    , m_timeTurn(uiClock())
{
}

QObject *InspectionPageModel::controllerObject() const
{
    return m_watch.controller();
}

void InspectionPageModel::setControllerObject(QObject *object)
{
    const auto rebuilt = [this] {
        rebuild();
    };
    // These are the signals for what rebuild reads from the controller; a new value read there
    // needs its signal here, or it goes stale. othersWaiting has no signal of its own and is read
    // again with the waiting codes. The scans are not read, so scansChanged is not followed.
    if (!m_watch.follow(object, this, rebuilt,
            { &InspectionController::inspectionChanged, &InspectionController::spaceLinesChanged, &InspectionController::lotsChanged,
                &InspectionController::waitingCodesChanged, &InspectionController::siteAnswersChanged }))
        return;
    emit controllerChanged();
    rebuild();
}

QObject *InspectionPageModel::accessObject() const
{
    return m_access;
}

void InspectionPageModel::setAccessObject(QObject *object)
{
    // An object of another type casts to null and so counts as no access.
    auto *access = qobject_cast<ShellAccess *>(object);
    if (access == m_access)
        return;
    // Otherwise the former access object would go on causing rebuilds. Before the first connection
    // this does nothing.
    disconnect(m_accessWatch);
    m_access = access;
    if (access)
        m_accessWatch = connect(access, &ShellAccess::changed, this, &InspectionPageModel::rebuild);
    emit accessChanged();
    rebuild();
}

void InspectionPageModel::rebuild()
{
    // Without an access object nobody may inspect, and the display name below stays empty.
    const bool mayInspect = m_access && m_access->granted() && m_access->hasPermission(permission::inspect);
    const InspectionController *controller = m_watch.controller();
    const QelInspection *inspection = controller && controller->inspection() ? &*controller->inspection() : nullptr;
    const bool open = inspection && isOpenInspection(*inspection);
    QVariantMap values;
    QVariantList sites;
    if (inspection) {
        const QString displayName = m_access ? m_access->displayName() : QString();
        values = {
            { QStringLiteral("head"), headMap(*inspection) },
            { QStringLiteral("signedVerdict"), signedVerdictMap(*inspection) },
            { QStringLiteral("licence"), licenceMap(*inspection, controller->spaceLines()) },
            { QStringLiteral("counting"), countingMap(*inspection, controller->waitingCodes().size(), controller->othersWaiting(), open && mayInspect) },
            { QStringLiteral("lots"), lotList(controller->lots()) },
            { QStringLiteral("registerChecks"), registerList(*inspection) },
            { QStringLiteral("siteAnswers"), siteAnswerMap(*inspection, *controller) },
            { QStringLiteral("verdict"), verdictMap(*inspection, mayInspect, displayName) },
        };
        sites = siteList(*inspection);
    }
    // Compared before the members are overwritten by the moves below. With no inspection both sets
    // are empty, so a page that loses its inspection is told once and not at each further rebuild.
    const bool sitesChanged = sites != m_siteChecks;
    const bool valuesChanged = mayInspect != m_mayInspect || open != m_open || values != m_values;
    m_siteChecks = std::move(sites);
    m_mayInspect = mayInspect;
    m_open = open;
    m_values = std::move(values);
    // inspection points into the controller, so its last use comes before the signals, whose
    // handlers could change what it points to. The members are set by then too, so handlers read
    // the new state.
    scheduleTimeTurn(inspection);
    if (sitesChanged)
        emit siteChecksChanged();
    if (valuesChanged)
        emit changed();
}

void InspectionPageModel::scheduleTimeTurn(const QelInspection *inspection)
{
    // Without an inspection no value depends on the time.
    if (!inspection) {
        m_timeTurn.stop();
        return;
    }
    const QDateTime now = uiClock().now();
    qint64 delay = msToNextLocalDay(now);
    const std::optional<QDateTime> lastCount = inspection->ruleLastCount ? std::optional(inspection->ruleLastCount->toQDateTime()) : std::nullopt;
    // The earlier moment wins. Example: at 22:00 midnight is 7,200,000 ms away and a lapse at
    // 23:30 is 5,400,000 ms away, so the timer takes the latter; the rebuild at 23:30 then finds
    // the lapse no longer ahead and waits 1,800,000 ms for midnight. The strict comparison keeps a
    // lapse that is exactly now from giving a delay of zero.
    if (const std::optional<QDateTime> lapse = lastCountLapses(lastCount); lapse && now < *lapse)
        delay = std::min(delay, now.msecsTo(*lapse));
    m_timeTurn.start(delay, [this] {
        rebuild();
    });
}

} // namespace vorda
