#include "inspection_controller.h"

#include "app/session_ports.h"
#include "app/session_service.h"
#include "backend/backend_errors.h"
#include "detach.h"
#include "inspection_page_texts.h"
#include "keyboard_wedge_reader.h"
#include "records/record_variant.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "screens/inspection_state.h"
#include "service_registry.h"
#include "sound_player.h"
#include "state_error.h"
#include "store/live_sync_service.h"
#include "store/sync_status_service.h"

#include <QScopeGuard>

namespace vorda {

namespace {

const QUrl goodSound(QStringLiteral("qrc:/assets/sounds/scan_good.wav"));
const QUrl badSound(QStringLiteral("qrc:/assets/sounds/scan_bad.wav"));

// A text field of an answer: none when absent or null; a value of another kind fails.
std::optional<QString> optionalText(const QJsonObject &answer, const char *key)
{
    const QJsonValue value = answer.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw ProtocolError(QStringLiteral("qel_scan answered %1 of the wrong kind").arg(QLatin1String(key)));
    return value.toString();
}

} // namespace

std::shared_ptr<InspectionController> InspectionController::create(QString inspectionId, Services services)
{
    std::shared_ptr<InspectionController> controller(new InspectionController(std::move(inspectionId), std::move(services)));
    controller->start();
    return controller;
}

InspectionController::InspectionController(QString inspectionId, Services services)
    : m_inspectionId(std::move(inspectionId))
    , m_services(std::move(services))
    , m_data(m_services.data ? *m_services.data : throw StateError(QStringLiteral("The inspection controller needs its data access.")))
    , m_registry(m_services.registry ? *m_services.registry : throw StateError(QStringLiteral("The inspection controller needs the service registry.")))
    , m_clock(m_services.clock ? *m_services.clock : Clock::system())
    , m_refreshTimer(m_clock)
{
    connect(&m_data.waitingScans(), &WaitingScanStore::changed, this, [this](const QString &inspectionId) {
        if (inspectionId == m_inspectionId)
            showWaitingCodes();
    });
    connect(&m_data.waitingScans(), &WaitingScanStore::unreadable, this, [this](const QString &inspectionId) {
        if (inspectionId == m_inspectionId)
            setProblem(unreadableSentence());
    });
}

InspectionController::~InspectionController()
{
    if (m_services.wedge)
        m_services.wedge->remove(this);
}

void InspectionController::start()
{
    const std::weak_ptr<InspectionController> weak = weak_from_this();
    m_tableWatch = m_data.watchInspectionTables([weak] {
        if (const auto controller = weak.lock())
            controller->startReload();
    });
    if (m_registry.isRegistered<SyncStatusService>())
        m_syncStateWorker = connect(&m_registry.find<SyncStatusService>(), &SyncStatusService::stateChanged, this, &InspectionController::startFlush);
    if (m_services.wedge) {
        m_services.wedge->install(this, [weak](const QString &code) {
            if (const auto controller = weak.lock())
                controller->submitScan(code);
        });
    }
    if (m_services.sounds) {
        // Loaded now, so that the first scan is not silent while its sound loads.
        m_services.sounds->prepare(goodSound);
        m_services.sounds->prepare(badSound);
    }
    startReload();
}

void InspectionController::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_tableWatch.reset();
    disconnect(m_syncStateWorker);
    m_refreshTimer.stop();
    if (m_services.wedge)
        m_services.wedge->remove(this);
    setScanText(QString());
    setRemarksText(QString());
}

void InspectionController::startReload()
{
    if (!m_closed)
        detach(QStringLiteral("inspection reload"), reloadInspection());
}

void InspectionController::startFlush()
{
    if (!m_closed)
        detach(QStringLiteral("waiting scans"), flushWaitingScans());
}

void InspectionController::submitScan(const QString &code)
{
    detach(QStringLiteral("scan"), scan(code));
}

void InspectionController::answerSiteCheck(const QString &key, const QVariant &ok)
{
    detach(QStringLiteral("site answer"), answer(key, flagOf(ok)));
}

void InspectionController::tapSiteChip(const QString &key, bool value)
{
    const std::optional<bool> ok = siteAnswer(key) == value ? std::nullopt : std::optional<bool>(value);
    detach(QStringLiteral("site answer"), answer(key, ok));
}

std::optional<bool> InspectionController::siteAnswer(const QString &key) const
{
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
    detach(QStringLiteral("sign"), sign());
}

void InspectionController::signOut()
{
    detach(QStringLiteral("sign out"), vorda::signOutToSignIn());
}

void InspectionController::back()
{
    if (m_services.pages)
        m_services.pages->back(std::nullopt);
}

bool InspectionController::notKnownOffline() const
{
    return !(m_registry.isRegistered<SyncStatusService>() && m_registry.find<SyncStatusService>().state() == SyncState::offline);
}

std::optional<QString> InspectionController::currentUser() const
{
    return m_services.currentUser ? m_services.currentUser() : std::nullopt;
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

QString InspectionController::waitingSentence(qsizetype count, bool anotherInspectors)
{
    if (anotherInspectors)
        return anotherInspectorsWaitingNote(count) + (count == 1 ? QStringLiteral(" Sign once VORDA has it.") : QStringLiteral(" Sign once VORDA has them."));
    return QString::number(count) + QStringLiteral(" scanned ") + (count == 1 ? QStringLiteral("case waits") : QStringLiteral("cases wait"))
        + QStringLiteral(" to be sent: sign once VORDA has them.");
}

QString InspectionController::unreadableSentence()
{
    return QStringLiteral("The scans kept on this device for this inspection could not be read: scan those cases again.");
}

QString InspectionController::notKeptSentence(const QString &code)
{
    return code + QStringLiteral(" could not be kept on this device: scan it again once VORDA can be reached.");
}

QCoro::Task<> InspectionController::reloadInspection()
{
    const auto self = shared_from_this();
    auto readInspection = m_data.loadInspection(m_inspectionId);
    setInspection(co_await std::move(readInspection));
    auto readLots = m_data.loadLots(m_inspectionId);
    setLots(co_await std::move(readLots));
    auto readScans = m_data.loadScans(m_inspectionId);
    setScans(co_await std::move(readScans));
    setWaitingCodes(m_data.loadWaitingScans(m_inspectionId));
    if (m_inspection && m_inspection->applicationId) {
        auto readLines = m_data.loadSpaceLines(*m_inspection->applicationId);
        setSpaceLines(co_await std::move(readLines));
    }
    if (!m_stopSwitch && m_inspection)
        setStopSwitch(m_inspection->stopDefault);
    setLoaded(true);
    startFlush();
}

ScanHeard InspectionController::heardOf(const QJsonObject &answer, const QString &scanned) const
{
    ScanHeard heard;
    const QJsonValue again = answer.value(QLatin1String("again"));
    if (!again.isUndefined() && !again.isNull() && !again.isBool())
        throw ProtocolError(QStringLiteral("qel_scan answered again of the wrong kind"));
    heard.again = again.toBool();
    heard.code = optionalText(answer, "code").value_or(scanned);
    heard.lot = lotDescription(optionalText(answer, "lot_id"));
    heard.result = optionalText(answer, "result").value_or(QStringLiteral("unknown"));
    return heard;
}

QCoro::Task<> InspectionController::scan(QString scanned)
{
    const auto self = shared_from_this();
    const QString code = scanned.trimmed();
    if (m_closed || code.isEmpty() || !m_inspection || !isOpenInspection(*m_inspection))
        co_return;
    if (!notKnownOffline()) {
        // The field empties only once the code is kept.
        if (keep(code)) {
            setScanText(QString());
            playScanSound(true);
        }
        co_return;
    }
    setScanText(QString());
    bool failed = false;
    try {
        auto sent = m_data.sendScan(m_inspectionId, code);
        const QJsonObject answer = co_await std::move(sent);
        const ScanHeard heard = heardOf(answer, code);
        setLastScan(heard);
        playScanSound(heard.result == QLatin1String("found") && !heard.again);
        setProblem(QString());
        scheduleRefresh();
    } catch (const Refusal &refusal) {
        playScanSound(false);
        setProblem(InspectionData::inspectionErrorText(refusal));
    } catch (...) {
        failed = true;
    }
    // The server may or may not have it: the code waits, and a resend is harmless (the
    // server answers a repeat as such). The good sound only once it is kept.
    if (failed && keep(code))
        playScanSound(true);
}

bool InspectionController::keep(const QString &code)
{
    WaitingScanStore::Added added = WaitingScanStore::Added::added;
    try {
        added = m_data.waitingScans().add(m_inspectionId, code, currentUser());
    } catch (...) {
        vordaLog(QStringLiteral("waiting scans"), detail::describeException(std::current_exception()));
        notKept(code, notKeptSentence(code));
        return false;
    }
    if (added == WaitingScanStore::Added::otherUsers) {
        notKept(code, QStringLiteral("Another inspector's scans wait on this device for this inspection: this case was not kept."));
        return false;
    }
    ScanHeard heard;
    heard.code = code;
    heard.result = QStringLiteral("waiting");
    setLastScan(heard);
    return true;
}

void InspectionController::notKept(const QString &code, const QString &sentence)
{
    // The card keeps what it showed, as after a refusal: nothing came of this code.
    playScanSound(false);
    setProblem(sentence);
    if (m_scanText.trimmed().isEmpty())
        setScanText(code);
}

void InspectionController::scheduleRefresh()
{
    if (m_closed)
        return;
    const std::weak_ptr<InspectionController> weak = weak_from_this();
    m_refreshTimer.start(refreshPauseMs, [weak] {
        if (const auto controller = weak.lock())
            detach(QStringLiteral("inspection refresh"), controller->refreshAfterScan());
    });
}

QCoro::Task<> InspectionController::refreshAfterScan()
{
    const auto self = shared_from_this();
    auto refresh = m_data.refreshInspectionModels();
    co_await std::move(refresh);
    auto reload = reloadInspection();
    co_await std::move(reload);
}

QCoro::Task<> InspectionController::flushWaitingScans()
{
    const auto self = shared_from_this();
    WaitingScanStore &store = m_data.waitingScans();
    const std::optional<QString> user = currentUser();
    if (m_closed || !notKnownOffline() || !store.maySend(m_inspectionId, user))
        co_return;
    const QStringList codes = store.codes(m_inspectionId);
    if (codes.isEmpty())
        co_return;
    WaitingFlush flush(store, m_inspectionId);
    if (!flush.held())
        co_return;
    for (const QString &code : codes) {
        // Sent only in the session of the user who scanned them.
        if (currentUser() != user)
            co_return;
        bool failed = false;
        try {
            auto sent = m_data.sendScan(m_inspectionId, code);
            co_await std::move(sent);
        } catch (const Refusal &refusal) {
            // Refused codes leave the device, so that none can hold back the signature.
            setProblem(InspectionData::inspectionErrorText(refusal));
        } catch (...) {
            failed = true;
        }
        if (failed)
            co_return; // quietly: the codes not sent yet stay
        // A removal the preference store refuses is logged there; the flush goes on.
        store.remove(m_inspectionId, code);
    }
    try {
        auto refresh = m_data.refreshInspectionModels();
        co_await std::move(refresh);
    } catch (...) {
        vordaLog(QStringLiteral("inspection refresh"), detail::describeException(std::current_exception()));
    }
    // The reload's own flush picks up codes that came in meanwhile.
    flush.release();
    auto reload = reloadInspection();
    co_await std::move(reload);
}

QCoro::Task<> InspectionController::answer(QString key, std::optional<bool> ok)
{
    const auto self = shared_from_this();
    // The page shows the answer from the tap on, and the next tap goes by it. It is
    // forgotten once the reload after the call is done: the mirror answers reads in the
    // order they were asked, so by then no reload begun before the server took the answer
    // can still set the inspection it read.
    const quint64 tap = ++m_taps;
    m_givenAnswers.insert(key, GivenAnswer { ok, tap });
    emit siteAnswersChanged();
    const auto forget = qScopeGuard([this, key, tap] {
        forgetGivenAnswer(key, tap);
    });
    // Two answers to one check on their way at once could reach the server in either order.
    const AsyncGate::Pass turn = co_await m_answerTurns.acquire();
    try {
        auto sent = m_data.sendSiteAnswer(m_inspectionId, key, ok);
        co_await std::move(sent);
    } catch (const Refusal &refusal) {
        setProblem(InspectionData::inspectionErrorText(refusal));
        co_return;
    } catch (...) {
        setProblem(QStringLiteral("Answering needs a connection to VORDA."));
        co_return;
    }
    auto reload = reloadInspection();
    co_await std::move(reload);
}

QCoro::Task<> InspectionController::sign()
{
    const auto self = shared_from_this();
    if (!m_inspection || m_signing)
        co_return;
    const QStringList waiting = m_data.loadWaitingScans(m_inspectionId);
    if (!waiting.isEmpty()) {
        setProblem(waitingSentence(waiting.size(), !m_data.waitingScans().maySend(m_inspectionId, currentUser())));
        co_return;
    }
    setSigning(true);
    const auto done = qScopeGuard([this] {
        setSigning(false);
    });
    setProblem(QString());
    const bool notInOrder = m_chosenVerdict == QStringLiteral("not_in_order");
    QJsonObject signature { { QStringLiteral("verdict"), m_chosenVerdict ? QJsonValue(*m_chosenVerdict) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("remarks"), m_remarksText.trimmed() }, { QStringLiteral("stops_receipts"), notInOrder && m_stopSwitch.value_or(false) } };
    if (m_inspection->reason == QLatin1String("import"))
        signature.insert(QStringLiteral("space_ok"), m_spaceAnswer ? QJsonValue(*m_spaceAnswer) : QJsonValue(QJsonValue::Null));
    try {
        auto sent = m_data.sendSignature(m_inspectionId, signature);
        co_await std::move(sent);
    } catch (const Refusal &refusal) {
        setProblem(InspectionData::inspectionErrorText(refusal));
        co_return;
    } catch (...) {
        setProblem(QStringLiteral("Signing needs a connection to VORDA. Nothing was sent."));
        co_return;
    }
    auto reload = reloadInspection();
    co_await std::move(reload);
}

void InspectionController::playScanSound(bool good)
{
    if (m_services.sounds)
        m_services.sounds->play(good ? goodSound : badSound);
}

void InspectionController::showWaitingCodes()
{
    try {
        setWaitingCodes(m_data.loadWaitingScans(m_inspectionId));
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("waiting scans"), QString::fromUtf8(e.what()));
    }
}

void InspectionController::forgetGivenAnswer(const QString &key, quint64 tap)
{
    const auto given = m_givenAnswers.find(key);
    if (given == m_givenAnswers.end() || given->tap != tap)
        return;
    m_givenAnswers.erase(given);
    emit siteAnswersChanged();
}

void InspectionController::setInspection(std::optional<QelInspection> inspection)
{
    if (inspection == m_inspection)
        return;
    m_inspection = std::move(inspection);
    m_inspectionValue = m_inspection ? QVariant(recordToVariantMap(*m_inspection)) : QVariant();
    emit inspectionChanged();
}

void InspectionController::setLots(std::vector<QelInspectionLot> lots)
{
    if (lots == m_lots)
        return;
    m_lots = std::move(lots);
    m_lotsValue = recordsToVariantList(m_lots);
    emit lotsChanged();
}

void InspectionController::setScans(std::vector<QelInspectionScan> scans)
{
    if (scans == m_scans)
        return;
    m_scans = std::move(scans);
    m_scansValue = recordsToVariantList(m_scans);
    emit scansChanged();
}

void InspectionController::setSpaceLines(std::vector<QelSpaceLine> lines)
{
    if (lines == m_spaceLines)
        return;
    m_spaceLines = std::move(lines);
    emit spaceLinesChanged();
}

void InspectionController::setWaitingCodes(const QStringList &codes)
{
    const bool others = !codes.isEmpty() && !m_data.waitingScans().maySend(m_inspectionId, currentUser());
    if (codes == m_waitingCodes && others == m_othersWaiting)
        return;
    m_waitingCodes = codes;
    m_othersWaiting = others;
    emit waitingCodesChanged();
}

void InspectionController::setLastScan(const ScanHeard &heard)
{
    // Every answer is news, even one equal to the last (the same case scanned again).
    m_lastScan = heard;
    emit lastScanChanged();
}

void InspectionController::setScanText(const QString &text)
{
    if (text == m_scanText)
        return;
    m_scanText = text;
    emit scanTextChanged();
}

void InspectionController::setRemarksText(const QString &edited)
{
    const QString text = limitedEdit(m_remarksText, edited, remarksLimit);
    if (text == m_remarksText)
        return;
    m_remarksText = text;
    emit remarksTextChanged();
}

void InspectionController::setChosenVerdict(const std::optional<QString> &verdict)
{
    if (verdict == m_chosenVerdict)
        return;
    m_chosenVerdict = verdict;
    emit chosenVerdictChanged();
}

void InspectionController::setSpaceAnswer(std::optional<bool> answer)
{
    if (answer == m_spaceAnswer)
        return;
    m_spaceAnswer = answer;
    emit spaceAnswerChanged();
}

void InspectionController::setStopSwitch(std::optional<bool> on)
{
    if (on == m_stopSwitch)
        return;
    m_stopSwitch = on;
    emit stopSwitchChanged();
}

void InspectionController::setLoaded(bool loaded)
{
    if (loaded == m_loaded)
        return;
    m_loaded = loaded;
    emit loadedChanged();
}

void InspectionController::setSigning(bool signing)
{
    if (signing == m_signing)
        return;
    m_signing = signing;
    emit signingChanged();
}

void InspectionController::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    emit problemChanged();
}

QVariant InspectionController::chosenVerdictValue() const
{
    return m_chosenVerdict ? QVariant(*m_chosenVerdict) : QVariant();
}

void InspectionController::setChosenVerdictValue(const QVariant &value)
{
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
