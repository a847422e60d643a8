/*
 * Sends scanned codes to the server, or keeps them on the device and sends them later. In scan, a
 * code goes straight to the waiting store when the server is known to be offline; otherwise the
 * call's answer becomes the card, a refusal the problem line, and other failures a kept code.
 * start must come first, since the runs end at once without a page. close sets m_closed, which the
 * card, sounds and problem line check, as a run may resume after it. flushWaitingScans starts on a
 * sync change and works through the store code by code.
 */
#include "scan_road.h"

#include "backend/backend_errors.h"
#include "detach.h"
#include "inspection_page_texts.h"
#include "keyboard_wedge_reader.h"
#include "screens/data/inspection_data.h"
#include "screens/data/waiting_scan_store.h"
#include "sound_player.h"
#include "state_error.h"
#include "store/sync_status_service.h"
#include "vorda_log.h"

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

// m_services is declared before m_data and is therefore filled when m_data binds to it; without
// data access the constructor throws.
ScanRoad::ScanRoad(QString inspectionId, Services services, QObject *parent)
    : QObject(parent)
    , m_inspectionId(std::move(inspectionId))
    , m_services(std::move(services))
    , m_data(m_services.data ? *m_services.data : throw StateError(QStringLiteral("The scan road needs its data access.")))
    , m_refreshTimer(m_services.clock ? *m_services.clock : Clock::system())
{
    // The store reports changes for every inspection, so the id decides whether this road is
    // meant.
    connect(&m_data.waitingScans(), &WaitingScanStore::changed, this, [this](const QString &inspectionId) {
        if (inspectionId == m_inspectionId)
            reloadWaitingCodes();
    });
    connect(&m_data.waitingScans(), &WaitingScanStore::unreadable, this, [this](const QString &inspectionId) {
        if (inspectionId != m_inspectionId)
            return;
        if (const auto page = m_page.lock())
            tell(*page, unreadableSentence());
    });
}

ScanRoad::~ScanRoad()
{
    // The road passes itself as owner, so this does nothing if another road has installed the
    // reader since.
    if (m_services.wedge)
        m_services.wedge->remove(this);
}

void ScanRoad::start(std::weak_ptr<ScanRoadPage> page)
{
    // Held weakly because the page owns the road: a shared pointer here would keep both alive for
    // good.
    m_page = std::move(page);
    if (m_services.sync)
        m_syncStateConnection = connect(m_services.sync, &SyncStatusService::stateChanged, this, &ScanRoad::startFlush);
    if (m_services.wedge) {
        // The reader is removed before the road goes (close, or the destructor).
        m_services.wedge->install(this, [this](const QString &code) {
            submitScan(code);
        });
    }
    if (m_services.sounds) {
        // Loaded now, so that the first scan is not silent while its sound loads.
        m_services.sounds->prepare(goodSound);
        m_services.sounds->prepare(badSound);
    }
}

void ScanRoad::close()
{
    if (m_closed)
        return;
    // Set before the rest, so that a second close returns early and runs that resume later see it.
    // A refresh still waiting on the timer is dropped.
    m_closed = true;
    disconnect(m_syncStateConnection);
    m_refreshTimer.stop();
    if (m_services.wedge)
        m_services.wedge->remove(this);
    setScanText(QString());
}

void ScanRoad::submitScan(const QString &code)
{
    detach(QStringLiteral("scan"), scan(code));
}

void ScanRoad::startFlush()
{
    if (!m_closed)
        detach(QStringLiteral("waiting scans"), flushWaitingScans());
}

bool ScanRoad::knownOffline() const
{
    // Without a sync service this is false: scans are tried online and kept only if the call
    // fails.
    return m_services.sync && m_services.sync->state() == SyncState::offline;
}

std::optional<QString> ScanRoad::currentUser() const
{
    return m_services.currentUser ? m_services.currentUser() : std::nullopt;
}

QString ScanRoad::waitingSentence(qsizetype count, bool anotherInspectors)
{
    if (anotherInspectors)
        return anotherInspectorsWaitingNote(count) + (count == 1 ? QStringLiteral(" Sign once VORDA has it.") : QStringLiteral(" Sign once VORDA has them."));
    return QString::number(count) + QStringLiteral(" scanned ") + (count == 1 ? QStringLiteral("case waits") : QStringLiteral("cases wait"))
        + QStringLiteral(" to be sent: sign once VORDA has them.");
}

QString ScanRoad::signingHeldBack() const
{
    const QStringList waiting = m_data.loadWaitingScans(m_inspectionId);
    if (waiting.isEmpty())
        return {};
    return waitingSentence(waiting.size(), !m_data.waitingScans().maySend(m_inspectionId, currentUser()));
}

QString ScanRoad::unreadableSentence()
{
    return QStringLiteral("The scans kept on this device for this inspection could not be read: scan those cases again.");
}

QString ScanRoad::notKeptSentence(const QString &code)
{
    return code + QStringLiteral(" could not be kept on this device: scan it again once VORDA can be reached.");
}

ScanHeard ScanRoad::heardOf(const ScanRoadPage &page, const QJsonObject &answer, const QString &scanned)
{
    ScanHeard heard;
    const QJsonValue again = answer.value(QLatin1String("again"));
    // toBool would quietly read a string or number as false and show a repeat as a first scan.
    if (!again.isUndefined() && !again.isNull() && !again.isBool())
        throw ProtocolError(QStringLiteral("qel_scan answered again of the wrong kind"));
    heard.again = again.toBool();
    heard.code = optionalText(answer, "code").value_or(scanned);
    heard.lot = page.lotDescription(optionalText(answer, "lot_id"));
    // A missing result still gives a card, but "unknown" is not "found", so the bad sound plays.
    heard.result = optionalText(answer, "result").value_or(QStringLiteral("unknown"));
    return heard;
}

// The code is taken by value, since the run goes on after submitScan has returned and its caller's
// string may be gone.
QCoro::Task<> ScanRoad::scan(QString scanned)
{
    const std::shared_ptr<ScanRoadPage> page = m_page.lock();
    const QString code = scanned.trimmed();
    if (!page || m_closed || code.isEmpty() || !page->takesScans())
        co_return;
    // The code is the inspector's who scanned it, whoever is signed in once its call ends.
    const std::optional<QString> scannedBy = currentUser();
    if (knownOffline()) {
        // The field empties only once the code is kept.
        if (keepOnDevice(*page, code, scannedBy)) {
            setScanText(QString());
            playScanSound(true);
        }
        co_return;
    }
    // Emptied before the call, so the next code can be typed while this one is under way;
    // notKeptOnDevice puts the code back only if the field is still blank.
    setScanText(QString());
    // Set for failures that leave the outcome open. A Refusal is the server's decision, so that
    // code is not kept.
    bool failed = false;
    try {
        auto sent = m_data.sendScan(m_inspectionId, code);
        const QJsonObject answer = co_await std::move(sent);
        const ScanHeard heard = heardOf(*page, answer, code);
        if (!m_closed) {
            setLastScan(heard);
            // Only a first "found" sounds good: "found" with again set, "extra" and "elsewhere"
            // all sound bad, although the call succeeded.
            playScanSound(heard.result == QLatin1String("found") && !heard.again);
            page->setProblem(std::nullopt);
            scheduleRefresh();
        }
    } catch (const Refusal &refusal) {
        playScanSound(false);
        tell(*page, InspectionData::inspectionErrorText(refusal));
    } catch (...) {
        failed = true;
    }
    // The server may or may not have it: the code waits, and a resend is harmless (the
    // server answers a repeat as such). The good sound only once it is kept.
    if (failed && keepOnDevice(*page, code, scannedBy))
        playScanSound(true);
}

bool ScanRoad::keepOnDevice(ScanRoadPage &page, const QString &code, const std::optional<QString> &scannedBy)
{
    WaitingScanStore::Added added = WaitingScanStore::Added::added;
    try {
        added = m_data.waitingScans().add(m_inspectionId, code, scannedBy);
    } catch (...) {
        // The exception goes to the log and the page gets a plain sentence, so a failing store
        // does not end the run with an exception.
        vordaLog(QStringLiteral("waiting scans"), detail::describeException(std::current_exception()));
        notKeptOnDevice(page, code, notKeptSentence(code));
        return false;
    }
    // Any outcome other than otherUsers counts as kept.
    if (added == WaitingScanStore::Added::otherUsers) {
        notKeptOnDevice(page, code, QStringLiteral("Another inspector's scans wait on this device for this inspection: this case was not kept."));
        return false;
    }
    keptOnDevice(page, code);
    ScanHeard heard;
    // No server answer exists yet, so lot stays none and again stays false on this card.
    heard.code = code;
    heard.result = QStringLiteral("waiting");
    setLastScan(heard);
    return true;
}

void ScanRoad::notKeptOnDevice(ScanRoadPage &page, const QString &code, const QString &sentence)
{
    if (m_closed) {
        tell(page, sentence);
        return;
    }
    // The card keeps what it showed, as after a refusal: nothing came of this code.
    playScanSound(false);
    page.setProblem(sentence);
    // Remembered so that keptOnDevice can withdraw exactly this sentence once the same code is
    // kept after all.
    m_notKept = NotKept { code, sentence };
    if (m_scanText.trimmed().isEmpty())
        setScanText(code);
}

void ScanRoad::keptOnDevice(ScanRoadPage &page, const QString &code)
{
    if (m_closed || !m_notKept || m_notKept->code != code)
        return;
    // Copied out first, because reset destroys the string it is read from.
    const QString sentence = m_notKept->sentence;
    m_notKept.reset();
    page.withdrawProblem(sentence);
}

void ScanRoad::tell(ScanRoadPage &page, const QString &sentence)
{
    if (m_closed)
        vordaLog(QStringLiteral("scan"), QStringLiteral("after its page closed: ") + sentence);
    else
        page.setProblem(sentence);
}

// The pause counts from the latest scan: with 900 ms, scans at 0, 500 and 1000 ms lead to one
// refresh at 1900 ms.
void ScanRoad::scheduleRefresh()
{
    if (m_closed)
        return;
    // The timer goes with the road.
    m_refreshTimer.start(refreshPauseMs, [this] {
        detach(QStringLiteral("inspection refresh"), refreshAfterScan());
    });
}

QCoro::Task<> ScanRoad::refreshAfterScan()
{
    const std::shared_ptr<ScanRoadPage> page = m_page.lock();
    if (!page)
        co_return;
    // The mirror is refreshed before the page reloads. If that throws, the reload is not reached,
    // unlike in flushWaitingScans, which logs the failure and reloads anyway.
    auto refresh = m_data.refreshInspectionModels();
    co_await std::move(refresh);
    auto reload = page->reloadInspection();
    co_await std::move(reload);
}

QCoro::Task<> ScanRoad::flushWaitingScans()
{
    const std::shared_ptr<ScanRoadPage> page = m_page.lock();
    WaitingScanStore &store = m_data.waitingScans();
    // Read once, then compared before each send, as the user can change while a call is awaited.
    const std::optional<QString> user = currentUser();
    if (!page || m_closed || knownOffline() || !store.maySend(m_inspectionId, user))
        co_return;
    // A copy of the list, so removing sent codes from the store does not disturb the loop.
    const QStringList codes = store.codes(m_inspectionId);
    if (codes.isEmpty())
        co_return;
    // The hold is taken before the first send; a run that does not get it ends without sending, so
    // two flushes do not work through the same codes.
    WaitingFlush flush(store, m_inspectionId);
    if (!flush.held())
        co_return;
    // Say A is accepted, B is refused and C's call fails: A and B leave the store, C stays, and
    // the run ends without refresh or reload. Answers are not read here, so kept codes change
    // neither card nor sound.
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
            tell(*page, InspectionData::inspectionErrorText(refusal));
        } catch (...) {
            failed = true;
        }
        if (failed)
            co_return; // quietly: the codes not sent yet stay
        // A removal the preference store refuses is logged there; the flush goes on.
        store.remove(m_inspectionId, code);
    }
    // The codes are already sent and removed by now, so a failed refresh must not stop the reload
    // below.
    try {
        auto refresh = m_data.refreshInspectionModels();
        co_await std::move(refresh);
    } catch (...) {
        vordaLog(QStringLiteral("inspection refresh"), detail::describeException(std::current_exception()));
    }
    // The reload's own flush picks up codes that came in meanwhile.
    flush.release();
    auto reload = page->reloadInspection();
    co_await std::move(reload);
}

void ScanRoad::playScanSound(bool good)
{
    if (m_services.sounds && !m_closed)
        m_services.sounds->play(good ? goodSound : badSound);
}

void ScanRoad::reloadWaitingCodes()
{
    setWaitingCodes(m_data.loadWaitingScans(m_inspectionId));
}

void ScanRoad::setWaitingCodes(const QStringList &codes)
{
    // An empty list is nobody's, so others is false whoever is signed in.
    const bool others = !codes.isEmpty() && !m_data.waitingScans().maySend(m_inspectionId, currentUser());
    // A code kept through another page of the inspection is kept for this one too.
    if (m_notKept && codes.contains(m_notKept->code)) {
        // keptOnDevice gets its own copy of the code, because it resets m_notKept and a reference
        // into that would dangle.
        if (const auto page = m_page.lock())
            keptOnDevice(*page, QString(m_notKept->code));
    }
    // Both are compared, since the same codes can turn from the user's own into another
    // inspector's when someone else signs in.
    if (codes == m_waitingCodes && others == m_othersWaiting)
        return;
    m_waitingCodes = codes;
    m_othersWaiting = others;
    emit waitingCodesChanged();
}

void ScanRoad::setLastScan(const ScanHeard &heard)
{
    if (m_closed)
        return;
    // Every answer is news, even one equal to the last (the same case scanned again).
    m_lastScan = heard;
    emit lastScanChanged();
}

void ScanRoad::setScanText(const QString &text)
{
    // Setting the same text emits nothing, so a field that writes its text back does not set off
    // another round.
    if (text == m_scanText)
        return;
    m_scanText = text;
    emit scanTextChanged();
}

} // namespace vorda
