#pragma once

#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "records/section/qel_inspection_scan.h"
#include "records/section/qel_space_line.h"
#include "scan_road.h"
#include "screens/page_controller.h"
#include "store/async_gate.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class AccessSource;
class PageStack;

// The controller of one inspection's page and of its camera page: what they show, loaded
// from the mirror, and their actions: the scans (through its ScanRoad, whose state it
// passes on), the site answers and the signature.
//
// Its close ends the watch, the scan road and the two text fields; a run of the page under
// way then (a call, a reload) ends at its next wait, while a run of the scan road (a scan,
// a flush) holds the controller and finishes.
class InspectionController : public PageController, public ScanRoadPage
{
    Q_OBJECT
    Q_PROPERTY(QString inspectionId READ inspectionId CONSTANT)
    Q_PROPERTY(QVariant inspection READ inspectionValue NOTIFY inspectionChanged)
    Q_PROPERTY(QVariantList scans READ scansValue NOTIFY scansChanged)
    Q_PROPERTY(QStringList waitingCodes READ waitingCodes NOTIFY waitingCodesChanged)
    Q_PROPERTY(QVariant lastScan READ lastScanValue NOTIFY lastScanChanged)
    Q_PROPERTY(QString scanText READ scanText WRITE setScanText NOTIFY scanTextChanged)
    Q_PROPERTY(QVariant chosenVerdict READ chosenVerdictValue WRITE setChosenVerdictValue NOTIFY chosenVerdictChanged)
    Q_PROPERTY(QVariant spaceAnswer READ spaceAnswerValue WRITE setSpaceAnswerValue NOTIFY spaceAnswerChanged)
    Q_PROPERTY(QVariant stopSwitch READ stopSwitchValue WRITE setStopSwitchValue NOTIFY stopSwitchChanged)
    // The stop switch counts, and shows, only for a verdict of not in order.
    Q_PROPERTY(bool stopSwitchApplies READ stopSwitchApplies NOTIFY chosenVerdictChanged)
    Q_PROPERTY(QString remarksText READ remarksText WRITE setRemarksText NOTIFY remarksTextChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool signing READ signing NOTIFY signingChanged)
    Q_PROPERTY(QString signText READ signText NOTIFY signingChanged)

public:
    // The scan road's, and where the page goes back.
    struct Services : ScanRoad::Services {
        AccessSource *access = nullptr;
        PageStack *pages = nullptr; // null: the page has nowhere to go back to
    };

    // Made and started: the watches, the wedge reader and the first reload.
    static std::shared_ptr<InspectionController> create(QString inspectionId, Services services);
    ~InspectionController() override;

    // The page's actions; each starts its run and returns.
    Q_INVOKABLE void submitScan(const QString &code);
    // A tap on a site check's chip: answers the chip's value, or takes the answer back when
    // the check's latest answer (siteAnswer) is that value already.
    Q_INVOKABLE void tapSiteChip(const QString &key, bool value);
    Q_INVOKABLE void signInspection();
    // An edit of the remarks field, with the field's cursor after it: the remarks keep what
    // fits (setRemarksText); answers where the cursor then stands.
    Q_INVOKABLE int editRemarks(const QString &text, int cursor);
    // Back to the page before; nothing when the inspection's page is the only one.
    Q_INVOKABLE void back();
    // "<product> · lot <batch>" of the loaded lot with this id (or "a product" for one
    // without a name); none for no id or an unknown one.
    [[nodiscard]] std::optional<QString> lotDescription(const std::optional<QString> &lotId) const override;

    // The runs themselves, for whoever needs to await them. The reload is the scan road's
    // too: once the page has closed it ends quietly, as the road's runs go on to their end.
    QCoro::Task<> reloadInspection() override;
    // Answers go to the server one at a time, in the order they were given.
    QCoro::Task<> answer(QString key, std::optional<bool> ok);
    QCoro::Task<> sign();

    // The latest answer of a site check: the one last given on this page, from the tap
    // until the reload after its call; else the loaded inspection's (none for an unknown key).
    [[nodiscard]] std::optional<bool> siteAnswer(const QString &key) const;

    // The scans of the page: sent, kept on the device, flushed.
    [[nodiscard]] ScanRoad &scanRoad()
    {
        return m_road;
    }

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
        return m_road.waitingCodes();
    }
    // The waiting codes are another inspector's: they go only in that inspector's session.
    [[nodiscard]] bool othersWaiting() const
    {
        return m_road.othersWaiting();
    }
    [[nodiscard]] const std::optional<ScanHeard> &lastScan() const
    {
        return m_road.lastScan();
    }
    [[nodiscard]] const QString &scanText() const
    {
        return m_road.scanText();
    }
    void setScanText(const QString &text)
    {
        m_road.setScanText(text);
    }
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
    [[nodiscard]] bool stopSwitchApplies() const;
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
    // The sign button's label, busy while signing.
    [[nodiscard]] QString signText() const;

    // For QML.
    [[nodiscard]] QVariant inspectionValue() const
    {
        return m_inspectionValue;
    }
    [[nodiscard]] QVariantList scansValue() const
    {
        return m_scansValue;
    }
    [[nodiscard]] QVariant lastScanValue() const
    {
        return lastScan() ? QVariant::fromValue(*lastScan()) : QVariant();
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

private:
    InspectionController(QString inspectionId, Services services);
    void start() override;
    void closing() override;

    [[nodiscard]] bool takesScans() const override;
    // The reload as a run of the page.
    QCoro::Task<> readInspection();

    void setInspection(std::optional<QelInspection> inspection);
    void setLots(std::vector<QelInspectionLot> lots);
    void setScans(std::vector<QelInspectionScan> scans);
    void setSpaceLines(std::vector<QelSpaceLine> lines);
    void setLoaded(bool loaded);
    void setSigning(bool signing);
    void setProblem(const std::optional<QString> &problem) override;
    void withdrawProblem(const QString &sentence) override;
    // Forgets the answer given with this tap unless a later tap has replaced it.
    void forgetGivenAnswer(const QString &key, quint64 tap);

    QString m_inspectionId;
    Services m_services;
    InspectionData &m_data;
    ScanRoad m_road;

    std::optional<QelInspection> m_inspection;
    QVariant m_inspectionValue;
    std::vector<QelSpaceLine> m_spaceLines;
    std::vector<QelInspectionLot> m_lots;
    std::vector<QelInspectionScan> m_scans;
    QVariantList m_scansValue;
    std::optional<QString> m_chosenVerdict;
    std::optional<bool> m_spaceAnswer;
    std::optional<bool> m_stopSwitch;
    QString m_remarksText;
    bool m_loaded = false;
    bool m_signing = false;

    struct GivenAnswer {
        std::optional<bool> ok;
        quint64 tap = 0;
    };
    QHash<QString, GivenAnswer> m_givenAnswers; // by check key
    quint64 m_taps = 0;
    AsyncGate m_answerTurns { 1 };
};

} // namespace vorda
