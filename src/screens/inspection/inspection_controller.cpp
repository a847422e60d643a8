/*
 * Runs one inspection's page: reads the inspection and its parts one after another, and sends the
 * site answers and the signature, each followed by a fresh read once the server has taken it. The
 * runs wait through stillOpen, so those of a closed page go no further. State changes through
 * setters that emit only when assign reports a change. Scans are left to m_road, whose signals are
 * passed on and which is asked for a flush at the end of a complete read.
 */
#include "inspection_controller.h"

#include "app/session_ports.h"
#include "inspection_page_texts.h"
#include "records/record_variant.h"
#include "screens/data/inspection_data.h"
#include "screens/inspection_state.h"
#include "state_error.h"
#include "store/live_sync_service.h"

namespace vorda {

namespace {

// A turn at the gate as a task, for stillOpen.
QCoro::Task<AsyncGate::Pass> turnAt(AsyncGate &gate)
{
    co_return co_await gate.acquire();
}

} // namespace

std::shared_ptr<InspectionController> InspectionController::create(QString inspectionId, Services services)
{
    return started(new InspectionController(std::move(inspectionId), std::move(services)));
}

// The members are built in the order the header declares them: m_data and m_road read m_services,
// because the parameter has been moved from by then. Without data access the construction throws
// StateError, so m_data always refers to something.
InspectionController::InspectionController(QString inspectionId, Services services)
    : PageController(QStringLiteral("inspection"), services.access, &InspectionData::inspectionErrorText)
    , m_inspectionId(std::move(inspectionId))
    , m_services(std::move(services))
    , m_data(m_services.data ? *m_services.data : throw StateError(QStringLiteral("The inspection controller needs its data access.")))
    , m_road(m_inspectionId, m_services)
{
    // The waiting codes, the last scan and the scan text are read straight from the road, so its
    // signals have to drive the page's own.
    connect(&m_road, &ScanRoad::waitingCodesChanged, this, &InspectionController::waitingCodesChanged);
    connect(&m_road, &ScanRoad::lastScanChanged, this, &InspectionController::lastScanChanged);
    connect(&m_road, &ScanRoad::scanTextChanged, this, &InspectionController::scanTextChanged);
}

InspectionController::~InspectionController() = default;

void InspectionController::start()
{
    // The road starts first, since the read ends by calling into it.
    m_road.start(weakOf(this));
    loadAndWatch(this, &InspectionController::readInspection, std::bind_front(&InspectionData::watchInspectionTables, &m_data));
}

void InspectionController::closing()
{
    m_road.close();
    setRemarksText(QString());
}

void InspectionController::submitScan(const QString &code)
{
    m_road.submitScan(code);
}

void InspectionController::tapSiteChip(const QString &key, bool value)
{
    // Example: with true as the latest answer, a tap on true sends none and a tap on false sends
    // false. An unanswered check equals neither value, so its first tap sends the chip's own.
    const std::optional<bool> ok = siteAnswer(key) == value ? std::nullopt : std::optional<bool>(value);
    run(answer(key, ok));
}

std::optional<bool> InspectionController::siteAnswer(const QString &key) const
{
    // An entry counts even when its ok is empty: that is an answer taken back, and it must not
    // fall through to the loaded one.
    if (const auto given = m_givenAnswers.constFind(key); given != m_givenAnswers.cend())
        return given->ok;
    if (m_inspection) {
        for (const SiteCheck &check : siteChecks(*m_inspection)) {
            if (check.key == key)
                return check.answer;
        }
    }
    return std::nullopt;
}

void InspectionController::signInspection()
{
    run(sign());
}

int InspectionController::editRemarks(const QString &text, int cursor)
{
    const LimitedEdit edit = limitedEdit(m_remarksText, text, cursor, remarksLimit);
    // The setter applies the limit again, as text written through the property does not pass here.
    setRemarksText(edit.text);
    return int(edit.cursor);
}

bool InspectionController::stopSwitchApplies() const
{
    return m_chosenVerdict == QStringLiteral("not_in_order");
}

QString InspectionController::signText() const
{
    return m_signing ? QStringLiteral("Signing…") : QStringLiteral("Sign the inspection");
}

void InspectionController::back()
{
    if (m_services.pages)
        m_services.pages->back(std::nullopt);
}

bool InspectionController::takesScans() const
{
    return m_inspection && isOpenInspection(*m_inspection);
}

std::optional<QString> InspectionController::lotDescription(const std::optional<QString> &lotId) const
{
    if (!lotId)
        return std::nullopt;
    for (const QelInspectionLot &lot : m_lots) {
        if (lot.lotId == *lotId)
            return lot.productName.value_or(QStringLiteral("a product")) + QStringLiteral(" · lot ") + lot.batch;
    }
    return std::nullopt;
}

QCoro::Task<> InspectionController::reloadInspection()
{
    return held(readInspection());
}

// Each part is set as soon as it is read, so the page fills step by step. A read that throws
// leaves the later parts as they were and skips the loaded mark and the flush.
QCoro::Task<> InspectionController::readInspection()
{
    auto readInspection = stillOpen(m_data.loadInspection(m_inspectionId));
    setInspection(co_await std::move(readInspection));
    auto readLots = stillOpen(m_data.loadLots(m_inspectionId));
    setLots(co_await std::move(readLots));
    auto readScans = stillOpen(m_data.loadScans(m_inspectionId));
    setScans(co_await std::move(readScans));
    m_road.reloadWaitingCodes();
    if (m_inspection && m_inspection->applicationId) {
        auto readLines = stillOpen(m_data.loadSpaceLines(*m_inspection->applicationId));
        setSpaceLines(co_await std::move(readLines));
    }
    // The default fills the switch only while it has no value. Example: the default is on and the
    // inspector turns it off; false is still a value, so a reload leaves it alone.
    if (!m_stopSwitch && m_inspection)
        setStopSwitch(m_inspection->stopDefault);
    setLoaded(true);
    m_road.startFlush();
}

QCoro::Task<> InspectionController::answer(QString key, std::optional<bool> ok)
{
    // The page shows the answer from the tap on, and the next tap goes by it. It is
    // forgotten once the reload after the call is done: the mirror answers reads in the
    // order they were asked, so by then no reload begun before the server took the answer
    // can still set the inspection it read.
    const quint64 tap = ++m_taps;
    m_givenAnswers.insert(key, GivenAnswer { ok, tap });
    emit siteAnswersChanged();
    // Runs on every way out, so after a failed call the page falls back to the loaded answer,
    // unless a later tap has replaced this one.
    const auto forget = undoAtEnd([this, key, tap] {
        forgetGivenAnswer(key, tap);
    });
    // Two answers to one check on their way at once could reach the server in either order.
    auto waitForTurn = stillOpen(turnAt(m_answerTurns));
    // Held until the run ends, reload included: the next answer, to whichever check, is sent only
    // after that.
    const AsyncGate::Pass turn = co_await std::move(waitForTurn);
    try {
        auto sent = stillOpen(m_data.sendSiteAnswer(m_inspectionId, key, ok));
        co_await std::move(sent);
    } catch (...) {
        setProblemFor(std::current_exception(), QStringLiteral("Answering needs a connection to VORDA."));
        co_return;
    }
    // Stands outside the try, so a failed reload is not told as a failed answer.
    auto reload = stillOpen(readInspection());
    co_await std::move(reload);
}

QCoro::Task<> InspectionController::sign()
{
    if (!m_inspection || m_signing)
        co_return;
    if (const QString heldBack = m_road.signingHeldBack(); !heldBack.isEmpty()) {
        setProblem(heldBack);
        co_return;
    }
    setSigning(true);
    // Signing lasts until the reload is done, so a press between the server's reply and the fresh
    // inspection cannot send a second signature.
    const auto done = undoAtEnd([this] {
        setSigning(false);
    });
    setProblem(std::nullopt);
    // Built before the wait, so later edits do not reach it. No verdict goes as JSON null. With
    // the stop switch on but a verdict other than not_in_order, stops_receipts is false.
    QJsonObject signature { { QStringLiteral("verdict"), m_chosenVerdict ? QJsonValue(*m_chosenVerdict) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("remarks"), m_remarksText.trimmed() }, { QStringLiteral("stops_receipts"), stopSwitchApplies() && m_stopSwitch.value_or(false) } };
    // Other reasons send no space_ok key at all; an import without an answer sends it as null.
    if (m_inspection->reason == QLatin1String("import"))
        signature.insert(QStringLiteral("space_ok"), m_spaceAnswer ? QJsonValue(*m_spaceAnswer) : QJsonValue(QJsonValue::Null));
    try {
        auto sent = stillOpen(m_data.sendSignature(m_inspectionId, signature));
        co_await std::move(sent);
    } catch (...) {
        setProblemFor(std::current_exception(), QStringLiteral("Signing needs a connection to VORDA. Nothing was sent."));
        co_return;
    }
    auto reload = stillOpen(readInspection());
    co_await std::move(reload);
}

void InspectionController::forgetGivenAnswer(const QString &key, quint64 tap)
{
    const auto given = m_givenAnswers.find(key);
    // Example: one check gets tap 1 and then tap 2. When the first run ends, the entry holds tap 2
    // and stays; the second run removes it.
    if (given == m_givenAnswers.end() || given->tap != tap)
        return;
    m_givenAnswers.erase(given);
    emit siteAnswersChanged();
}

void InspectionController::setInspection(std::optional<QelInspection> inspection)
{
    if (!assign(m_inspection, std::move(inspection)))
        return;
    // Renewed before the signal, so a handler that reads the property gets the new value.
    m_inspectionValue = m_inspection ? QVariant(recordToVariantMap(*m_inspection)) : QVariant();
    emit inspectionChanged();
}

void InspectionController::setLots(std::vector<QelInspectionLot> lots)
{
    if (!assign(m_lots, std::move(lots)))
        return;
    emit lotsChanged();
}

void InspectionController::setScans(std::vector<QelInspectionScan> scans)
{
    if (!assign(m_scans, std::move(scans)))
        return;
    m_scansValue = recordsToVariantList(m_scans);
    emit scansChanged();
}

void InspectionController::setSpaceLines(std::vector<QelSpaceLine> lines)
{
    if (assign(m_spaceLines, std::move(lines)))
        emit spaceLinesChanged();
}

void InspectionController::setRemarksText(const QString &edited)
{
    if (assign(m_remarksText, limitedEdit(m_remarksText, edited, edited.size(), remarksLimit).text))
        emit remarksTextChanged();
}

void InspectionController::setChosenVerdict(const std::optional<QString> &verdict)
{
    if (assign(m_chosenVerdict, verdict))
        emit chosenVerdictChanged();
}

void InspectionController::setSpaceAnswer(std::optional<bool> answer)
{
    if (assign(m_spaceAnswer, answer))
        emit spaceAnswerChanged();
}

void InspectionController::setStopSwitch(std::optional<bool> on)
{
    if (assign(m_stopSwitch, on))
        emit stopSwitchChanged();
}

void InspectionController::setLoaded(bool loaded)
{
    if (assign(m_loaded, loaded))
        emit loadedChanged();
}

void InspectionController::setSigning(bool signing)
{
    if (assign(m_signing, signing))
        emit signingChanged();
}

void InspectionController::setProblem(const std::optional<QString> &problem)
{
    PageController::setProblem(problem);
}

void InspectionController::withdrawProblem(const QString &sentence)
{
    // Compared first, so that a newer problem which has taken its place stays.
    if (problem() == sentence)
        PageController::setProblem(std::nullopt);
}

QVariant InspectionController::chosenVerdictValue() const
{
    return m_chosenVerdict ? QVariant(*m_chosenVerdict) : QVariant();
}

void InspectionController::setChosenVerdictValue(const QVariant &value)
{
    // Both undefined and null from QML take the verdict back.
    setChosenVerdict(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
}

QVariant InspectionController::spaceAnswerValue() const
{
    return flagVariant(m_spaceAnswer);
}

void InspectionController::setSpaceAnswerValue(const QVariant &value)
{
    setSpaceAnswer(flagOf(value));
}

QVariant InspectionController::stopSwitchValue() const
{
    return flagVariant(m_stopSwitch);
}

void InspectionController::setStopSwitchValue(const QVariant &value)
{
    setStopSwitch(flagOf(value));
}

} // namespace vorda
