#pragma once

#include "clock.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace vorda {

class InspectionData;
class KeyboardWedgeReader;
class SoundPlayer;
class SyncStatusService;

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

// What the scan road asks of the page it serves: the inspection as the page loaded it,
// the page's problem line and its reload.
class ScanRoadPage
{
public:
    virtual ~ScanRoadPage() = default;

    // The loaded inspection is open: a code scanned now counts.
    [[nodiscard]] virtual bool takesScans() const = 0;
    // "<product> · lot <batch>" of the loaded lot with this id; none for no id or an unknown one.
    [[nodiscard]] virtual std::optional<QString> lotDescription(const std::optional<QString> &lotId) const = 0;
    // The page's problem line; none clears it.
    virtual void setProblem(const std::optional<QString> &problem) = 0;
    // Clears the problem line while it still says sentence; another line stays.
    virtual void withdrawProblem(const QString &sentence) = 0;
    virtual QCoro::Task<> reloadInspection() = 0;
};

// The road of the codes scanned for one inspection, typed, from a hardware scanner or from
// the camera: each goes to the server at once, or is kept on the device while the server is
// known to be out of reach or its call fails, and the kept codes go once it can be reached
// again. With it the sounds, the card of the last scan, the scan field's text and the codes
// kept on the device.
//
// The page owns its road, and every run of the road holds the page (and with it the road)
// until it is done; a run under way when the page closes finishes, and a closed road starts
// nothing new and says nothing more: it keeps a code that needs keeping, but plays no sound,
// sets no card, field or line, and logs what the line would have said.
class ScanRoad : public QObject
{
    Q_OBJECT

public:
    // The mirror is refreshed once scans online have paused this long.
    static constexpr qint64 refreshPauseMs = 900;

    struct Services {
        InspectionData *data = nullptr; // required
        SyncStatusService *sync = nullptr; // null: the server always counts as reachable
        Clock *clock = nullptr; // null: the system clock
        SoundPlayer *sounds = nullptr; // null: silent
        KeyboardWedgeReader *wedge = nullptr; // null: no hardware scanner is read
        // The signed-in user: kept codes are tied to who scanned them.
        std::function<std::optional<QString>()> currentUser;
    };

    ScanRoad(QString inspectionId, Services services, QObject *parent = nullptr);
    ~ScanRoad() override;

    // Serves page from now on: follows the sync state (a change sends the kept codes) and
    // reads the hardware scanner.
    void start(std::weak_ptr<ScanRoadPage> page);
    // Stops what start began and empties the scan field; runs under way finish.
    void close();

    // Starts the run of the code and returns.
    void submitScan(const QString &code);
    // Starts sending the kept codes and returns.
    void startFlush();

    // The runs themselves, for whoever needs to await them.
    QCoro::Task<> scan(QString code);
    QCoro::Task<> flushWaitingScans();
    QCoro::Task<> refreshAfterScan();

    // Reads the kept codes again (none when the store could not read them).
    void reloadWaitingCodes();
    // The sentence that holds a signature back while codes are kept on the device (read
    // afresh); empty when none are.
    [[nodiscard]] QString signingHeldBack() const;
    // The sync status is known, and offline.
    [[nodiscard]] bool knownOffline() const;

    [[nodiscard]] const QStringList &waitingCodes() const
    {
        return m_waitingCodes;
    }
    // The kept codes are another inspector's: they go only in that inspector's session.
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
    [[nodiscard]] bool isRefreshScheduled() const
    {
        return m_refreshTimer.isActive();
    }

signals:
    // The kept codes, or whose they are.
    void waitingCodesChanged();
    void lastScanChanged();
    void scanTextChanged();

private:
    // The sentence for signing while codes wait: the user's own, or another inspector's,
    // which go only when that inspector signs in on this device.
    [[nodiscard]] static QString waitingSentence(qsizetype count, bool anotherInspectors);
    // Told once when the codes kept for the inspection could not be read.
    [[nodiscard]] static QString unreadableSentence();
    // Told when a code could not be kept on the device.
    [[nodiscard]] static QString notKeptSentence(const QString &code);
    [[nodiscard]] std::optional<QString> currentUser() const;
    // Keeps the code on the device as scannedBy's and shows it as waiting; false when it
    // could not be kept, which is told (notKeptOnDevice).
    bool keepOnDevice(ScanRoadPage &page, const QString &code, const std::optional<QString> &scannedBy);
    // A code that could not be kept: the bad sound, the sentence, and the scan field shows
    // the code again unless something else has been typed there since.
    void notKeptOnDevice(ScanRoadPage &page, const QString &code, const QString &sentence);
    // The code is kept now: the line that said it could not be goes, if it still says so.
    void keptOnDevice(ScanRoadPage &page, const QString &code);
    // A problem sentence: on the page's line; once closed, to the log.
    void tell(ScanRoadPage &page, const QString &sentence);
    // The answer of qel_scan as the page shows it; throws ProtocolError for a field of the
    // wrong kind.
    [[nodiscard]] static ScanHeard heardOf(const ScanRoadPage &page, const QJsonObject &answer, const QString &scanned);
    void playScanSound(bool good);
    void scheduleRefresh();
    void setWaitingCodes(const QStringList &codes);
    void setLastScan(const ScanHeard &heard);

    QString m_inspectionId;
    Services m_services;
    InspectionData &m_data;
    std::weak_ptr<ScanRoadPage> m_page;

    QStringList m_waitingCodes;
    bool m_othersWaiting = false;
    std::optional<ScanHeard> m_lastScan;
    QString m_scanText;

    // The code the last not-kept sentence named, and that sentence.
    struct NotKept {
        QString code;
        QString sentence;
    };
    std::optional<NotKept> m_notKept;

    bool m_closed = false;
    QMetaObject::Connection m_syncStateConnection;
    ClockTimer m_refreshTimer;
};

} // namespace vorda

Q_DECLARE_METATYPE(vorda::ScanHeard)
