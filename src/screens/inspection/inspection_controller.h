#pragma once

#include "clock.h"
#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "records/section/qel_inspection_scan.h"
#include "records/section/qel_space_line.h"
#include "store/async_gate.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class CounterWatch;
class InspectionData;
class PageStack;
class KeyboardWedgeReader;
class ServiceRegistry;
class SoundPlayer;

// What the page shows of the last scan. A plain value, replaced whole.
struct ScanHeard {
    Q_GADGET
    Q_PROPERTY(bool again MEMBER again)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QVariant lot READ lotValue)
    Q_PROPERTY(QString result MEMBER result)

public:
    bool again = false; // scanned before in this inspection
    QString code; // as the server gave it back, else as scanned
    std::optional<QString> lot; // "<product> · lot <batch>" of the lot the server named
    QString result; // "found", "extra", "elsewhere", "waiting", or what else the server sent ("unknown" for none)

    [[nodiscard]] QVariant lotValue() const
    {
        return lot ? QVariant(*lot) : QVariant();
    }
    friend bool operator==(const ScanHeard &, const ScanHeard &) = default;
};

// The controller of one inspection's page and of its camera page: what they show, loaded
// from the mirror, and their actions: the scan road (online, or kept on the device until
// the server can be reached), the flush of kept codes, the site answers and the signature.
//
// Made by the route's binding (always through create, as a shared object) and closed when
// the route closes. A run under way then (a call, a reload, a flush) holds the controller
// and finishes; the closed controller starts nothing new.
class InspectionController : public QObject, public std::enable_shared_from_this<InspectionController>
{
    Q_OBJECT
    Q_PROPERTY(QString inspectionId READ inspectionId CONSTANT)
    Q_PROPERTY(QVariant inspection READ inspectionValue NOTIFY inspectionChanged)
    Q_PROPERTY(QVariantList lots READ lotsValue NOTIFY lotsChanged)
    Q_PROPERTY(QVariantList scans READ scansValue NOTIFY scansChanged)
    Q_PROPERTY(QStringList waitingCodes READ waitingCodes NOTIFY waitingCodesChanged)
    Q_PROPERTY(bool othersWaiting READ othersWaiting NOTIFY waitingCodesChanged)
    Q_PROPERTY(QVariant lastScan READ lastScanValue NOTIFY lastScanChanged)
    Q_PROPERTY(QString scanText READ scanText WRITE setScanText NOTIFY scanTextChanged)
    Q_PROPERTY(QVariant chosenVerdict READ chosenVerdictValue WRITE setChosenVerdictValue NOTIFY chosenVerdictChanged)
    Q_PROPERTY(QVariant spaceAnswer READ spaceAnswerValue WRITE setSpaceAnswerValue NOTIFY spaceAnswerChanged)
    Q_PROPERTY(QVariant stopSwitch READ stopSwitchValue WRITE setStopSwitchValue NOTIFY stopSwitchChanged)
    Q_PROPERTY(QString remarksText READ remarksText WRITE setRemarksText NOTIFY remarksTextChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool signing READ signing NOTIFY signingChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    static constexpr qint64 refreshPauseMs = 900;

    struct Services {
        InspectionData *data = nullptr; // required
        ServiceRegistry *registry = nullptr; // the sync status and live sync are found here; required
        Clock *clock = nullptr; // null: the system clock
        SoundPlayer *sounds = nullptr; // null: silent
        KeyboardWedgeReader *wedge = nullptr; // null: no hardware scanner is read
        PageStack *pages = nullptr; // null: the page has nowhere to go back to
        // The signed-in user: waiting codes are tied to who scanned them.
        std::function<std::optional<QString>()> currentUser;
    };

    // Made and started: the watches, the wedge reader and the first reload.
    static std::shared_ptr<InspectionController> create(QString inspectionId, Services services);
    ~InspectionController() override;

    // Stops what the start began and clears the two text fields; runs under way finish.
    void close();

    // The page's actions; each starts its run and returns.
    Q_INVOKABLE void submitScan(const QString &code);
    Q_INVOKABLE void answerSiteCheck(const QString &key, const QVariant &ok);
    // A tap on a site check's chip: answers the chip's value, or takes the answer back when
    // the check's latest answer (siteAnswer) is that value already.
    Q_INVOKABLE void tapSiteChip(const QString &key, bool value);
    Q_INVOKABLE void signInspection();
    Q_INVOKABLE void signOut();
    // Back to the page before; nothing when the inspection's page is the only one.
    Q_INVOKABLE void back();
    // "<product> · lot <batch>" of the loaded lot with this id (or "a product" for one
    // without a name); none for no id or an unknown one.
    [[nodiscard]] std::optional<QString> lotDescription(const std::optional<QString> &lotId) const;

    // The runs themselves, for whoever needs to await them.
    QCoro::Task<> reloadInspection();
    QCoro::Task<> scan(QString code);
    QCoro::Task<> flushWaitingScans();
    QCoro::Task<> refreshAfterScan();
    // Answers go to the server one at a time, in the order they were given.
    QCoro::Task<> answer(QString key, std::optional<bool> ok);
    QCoro::Task<> sign();

    // The latest answer of a site check: the one last given on this page, from the tap
    // until the reload after its call; else the loaded inspection's (none for an unknown key).
    [[nodiscard]] std::optional<bool> siteAnswer(const QString &key) const;

    // False only when the sync status is known and offline.
    [[nodiscard]] bool notKnownOffline() const;
    // The sentence for signing while codes wait: the user's own, or another inspector's,
    // which go only when that inspector signs in on this device.
    [[nodiscard]] static QString waitingSentence(qsizetype count, bool anotherInspectors);

    [[nodiscard]] const QString &inspectionId() const
    {
        return m_inspectionId;
    }
    [[nodiscard]] const std::optional<QelInspection> &inspection() const
    {
        return m_inspection;
    }
    [[nodiscard]] const std::vector<QelInspectionLot> &lots() const
    {
        return m_lots;
    }
    [[nodiscard]] const std::vector<QelInspectionScan> &scans() const
    {
        return m_scans;
    }
    [[nodiscard]] const std::vector<QelSpaceLine> &spaceLines() const
    {
        return m_spaceLines;
    }
    [[nodiscard]] const QStringList &waitingCodes() const
    {
        return m_waitingCodes;
    }
    // The waiting codes are another inspector's: they go only in that inspector's session.
    [[nodiscard]] bool othersWaiting() const
    {
        return m_othersWaiting;
    }
    [[nodiscard]] const std::optional<ScanHeard> &lastScan() const
    {
        return m_lastScan;
    }
    [[nodiscard]] const QString &scanText() const
    {
        return m_scanText;
    }
    void setScanText(const QString &text);
    [[nodiscard]] const QString &remarksText() const
    {
        return m_remarksText;
    }
    // An edit that would make the remarks longer than a signature takes keeps only what
    // fits of what it inserts.
    void setRemarksText(const QString &text);
    [[nodiscard]] const std::optional<QString> &chosenVerdict() const
    {
        return m_chosenVerdict;
    }
    void setChosenVerdict(const std::optional<QString> &verdict);
    [[nodiscard]] const std::optional<bool> &spaceAnswer() const
    {
        return m_spaceAnswer;
    }
    void setSpaceAnswer(std::optional<bool> answer);
    [[nodiscard]] const std::optional<bool> &stopSwitch() const
    {
        return m_stopSwitch;
    }
    void setStopSwitch(std::optional<bool> on);
    [[nodiscard]] bool loaded() const
    {
        return m_loaded;
    }
    [[nodiscard]] bool signing() const
    {
        return m_signing;
    }
    [[nodiscard]] const QString &problem() const
    {
        return m_problem;
    }
    [[nodiscard]] bool isClosed() const
    {
        return m_closed;
    }
    [[nodiscard]] bool isRefreshScheduled() const
    {
        return m_refreshTimer.isActive();
    }

    // For QML.
    [[nodiscard]] QVariant inspectionValue() const
    {
        return m_inspectionValue;
    }
    [[nodiscard]] QVariantList lotsValue() const
    {
        return m_lotsValue;
    }
    [[nodiscard]] QVariantList scansValue() const
    {
        return m_scansValue;
    }
    [[nodiscard]] QVariant lastScanValue() const
    {
        return m_lastScan ? QVariant::fromValue(*m_lastScan) : QVariant();
    }
    [[nodiscard]] QVariant chosenVerdictValue() const;
    void setChosenVerdictValue(const QVariant &value);
    [[nodiscard]] QVariant spaceAnswerValue() const;
    void setSpaceAnswerValue(const QVariant &value);
    [[nodiscard]] QVariant stopSwitchValue() const;
    void setStopSwitchValue(const QVariant &value);

signals:
    void inspectionChanged();
    // siteAnswer changed for an answer given or forgotten (a reload tells inspectionChanged).
    void siteAnswersChanged();
    void spaceLinesChanged();
    void lotsChanged();
    void scansChanged();
    void waitingCodesChanged();
    void lastScanChanged();
    void scanTextChanged();
    void chosenVerdictChanged();
    void spaceAnswerChanged();
    void stopSwitchChanged();
    void remarksTextChanged();
    void loadedChanged();
    void signingChanged();
    void problemChanged();

private:
    InspectionController(QString inspectionId, Services services);
    void start();

    // Told once when the codes kept for the inspection could not be read.
    [[nodiscard]] static QString unreadableSentence();
    // Told when a code could not be kept on the device.
    [[nodiscard]] static QString notKeptSentence(const QString &code);
    void startReload();
    void startFlush();
    void scheduleRefresh();
    // Keeps the code on the device and shows it as waiting; false when it could not be
    // kept, which is told (notKept).
    bool keep(const QString &code);
    // A code that could not be kept: the bad sound, the sentence, and the scan field shows
    // the code again unless something else has been typed there since.
    void notKept(const QString &code, const QString &sentence);
    // The answer of qel_scan as the page shows it; throws ProtocolError for a field of the
    // wrong kind.
    [[nodiscard]] ScanHeard heardOf(const QJsonObject &answer, const QString &scanned) const;
    void playScanSound(bool good);
    [[nodiscard]] std::optional<QString> currentUser() const;
    void showWaitingCodes();

    void setInspection(std::optional<QelInspection> inspection);
    void setLots(std::vector<QelInspectionLot> lots);
    void setScans(std::vector<QelInspectionScan> scans);
    void setSpaceLines(std::vector<QelSpaceLine> lines);
    void setWaitingCodes(const QStringList &codes);
    void setLastScan(const ScanHeard &heard);
    void setLoaded(bool loaded);
    void setSigning(bool signing);
    void setProblem(const QString &problem);
    // Forgets the answer given with this tap unless a later tap has replaced it.
    void forgetGivenAnswer(const QString &key, quint64 tap);

    QString m_inspectionId;
    Services m_services;
    InspectionData &m_data;
    ServiceRegistry &m_registry;
    Clock &m_clock;

    std::optional<QelInspection> m_inspection;
    QVariant m_inspectionValue;
    std::vector<QelSpaceLine> m_spaceLines;
    std::vector<QelInspectionLot> m_lots;
    QVariantList m_lotsValue;
    std::vector<QelInspectionScan> m_scans;
    QVariantList m_scansValue;
    QStringList m_waitingCodes;
    bool m_othersWaiting = false;
    std::optional<ScanHeard> m_lastScan;
    QString m_scanText;
    std::optional<QString> m_chosenVerdict;
    std::optional<bool> m_spaceAnswer;
    std::optional<bool> m_stopSwitch;
    QString m_remarksText;
    bool m_loaded = false;
    bool m_signing = false;
    QString m_problem;

    struct GivenAnswer {
        std::optional<bool> ok;
        quint64 tap = 0;
    };
    QHash<QString, GivenAnswer> m_givenAnswers; // by check key
    quint64 m_taps = 0;
    AsyncGate m_answerTurns { 1 };

    bool m_closed = false;
    std::unique_ptr<CounterWatch> m_tableWatch;
    QMetaObject::Connection m_syncStateWorker;
    ClockTimer m_refreshTimer;
};

} // namespace vorda

Q_DECLARE_METATYPE(vorda::ScanHeard)
