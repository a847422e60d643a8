// The whole application as its users meet it: started as main starts it, over the test
// backend running as a program of its own, and driven only by key strokes and mouse
// presses on its window. What the server holds is read through the backend's control API.
#include "app/env.h"
#include "app_run.h"
#include "backend/keychain_secret_store.h"
#include "backend/secret_store.h"
#include "backend_process.h"
#include "demo_users.h"
#include "screens/inspection/inspection_controller.h"
#include "store/refresh_and_reconcile.h"
#include "store/vorda_repository.h"
#include "ui/fonts.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <array>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::e2e;
namespace demo = vorda::testing::demo;

namespace {

const QString inspector = QString::fromLatin1(demo::inspectorEmail);
const QString senior = QString::fromLatin1(demo::mfaEmail);
const QString admin = QString::fromLatin1(demo::adminEmail);
const QString password = QString::fromLatin1(demo::password);

// The local tables of the section's views that every inspector's sync fills.
const QMap<QString, QString> sectionTables { { QStringLiteral("QelInspection"), QStringLiteral("qel_inspections") },
    { QStringLiteral("QelLicence"), QStringLiteral("qel_licences") }, { QStringLiteral("QelMagazine"), QStringLiteral("qel_magazines") },
    { QStringLiteral("QelPerson"), QStringLiteral("qel_people") } };

// A code that is not the given one, digit by digit.
QString otherCode(const QString &code)
{
    QString other = code;
    for (QChar &c : other)
        c = QChar(u'0' + (c.digitValue() + 5) % 10);
    return other;
}

// The "aal" claim of a request's bearer token; empty without one.
QString assuranceOf(const QJsonValue &request)
{
    const QString bearer = request[QLatin1String("headers")][QLatin1String("authorization")].toString();
    const QList<QByteArray> parts = bearer.mid(7).toLatin1().split('.');
    if (!bearer.startsWith(QLatin1String("Bearer ")) || parts.size() != 3)
        return {};
    const QByteArray claims = QByteArray::fromBase64(parts.at(1), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QJsonDocument::fromJson(claims).object().value(QLatin1String("aal")).toString();
}

QString textOf(const QJsonValue &row, const char *key)
{
    return row[QLatin1String(key)].toString();
}

// The rows whose field key holds value.
QJsonArray rowsWith(const QJsonArray &rows, const char *key, const QString &value)
{
    QJsonArray out;
    for (const QJsonValue &row : rows) {
        if (textOf(row, key) == value)
            out.append(row);
    }
    return out;
}

// The case labels of the demo data set (code, lot_id, org_id).
const QJsonArray &demoCases()
{
    static const QJsonArray cases = [] {
        QFile file(QStringLiteral(VORDA_DEMO_DATA_DIR "/_cases.json"));
        if (!file.open(QIODevice::ReadOnly))
            qWarning("the demo case labels cannot be read: %s", qPrintable(file.errorString()));
        return QJsonDocument::fromJson(file.readAll()).array();
    }();
    return cases;
}

QString fileSafe(QString name)
{
    for (QChar &c : name) {
        if (!c.isLetterOrNumber())
            c = u'-';
    }
    return name;
}

} // namespace

// A step of a road is a member that checks with QVERIFY and QCOMPARE; the road ends at the
// first step that failed.
#define ROAD_STEP(step)                                                                                                                                        \
    do {                                                                                                                                                       \
        step;                                                                                                                                                  \
        if (QTest::currentTestFailed())                                                                                                                        \
            return;                                                                                                                                            \
    } while (false)

// The spot check of the inspector's road, as the server made it.
struct SpotCheck {
    QString magazineId;
    QString magazine; // its number, as the pages show it
    QString id;
    QString code;
    qint64 expected = 0; // boxes of the drawn lots
    QString lotBatch; // a drawn lot, whose labels are scanned
    QString lotText; // that lot as the last scan's card names it
    qint64 lotExpected = 0;
    QStringList lotLabels; // its case labels, in code order
    QString elsewhereLabel; // a label of the company from a lot outside the magazine
};

// The inspector's day runs as a test a step: each goes on from where the one before it left
// the application, the backend and the device, so that a broken step is named and the day
// is walked once. Run alone, a step first takes the steps before it.
constexpr std::array<const char *, 6> inspectorsRoad { "anInspectorSignsInWithTheKeyboardAndSeesToday", "anInspectorStartsASpotCheckOfAMagazine",
    "scannedLabelsMoveTheCardAndTheTiles", "scansWaitOnTheDeviceWhileTheServerIsAwayAndReachItOnce",
    "signingNotInOrderWithTheStopSwitchStopsTheMagazinesLicences", "theSignedInspectionOutlastsARestartAndGoesWithTheSignOut" };

class RoadsTest : public QObject
{
    Q_OBJECT

    // The development environment's values; each road runs with the address of its own
    // backend in place of the fixed one, so that two test runs at once do not meet.
    QString m_envName;
    QString m_publicKey;
    QString m_siteBase;
    QString m_updateBase;
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestClock> m_clock;
    // The operating system's secret store where it answers: it keeps the session from one
    // run to the next.
    std::unique_ptr<MemorySecretStore> m_secrets;
    // The real store, where it does not answer: this process's session bus has no
    // secret service (see main).
    std::unique_ptr<KeychainSecretStore> m_keychain;
    std::unique_ptr<AppRun> m_run;

    // A run of the application over this test's folder; true once its window is up.
    bool launch(SecretStore *secrets = nullptr)
    {
        m_run = std::make_unique<AppRun>(m_folder->path(), secrets ? *secrets : *m_secrets, *m_clock);
        return m_run->start();
    }

    UserDriver &user()
    {
        return m_run->user();
    }

    QString displayNameOf(const QString &email)
    {
        for (const QJsonValue &row : m_backend->rows(QStringLiteral("users"))) {
            if (row[QLatin1String("email")].toString() == email)
                return row[QLatin1String("display_name")].toString();
        }
        return {};
    }

    // On the sign-in form, with the keyboard alone: the e-mail field has the focus from
    // the start, Enter goes on to the password, Enter there signs in.
    bool signInWithTheKeyboard(const QString &email)
    {
        if (!user().waitFor(QStringLiteral("sign-in-email")) || !user().waitForFocus(QStringLiteral("sign-in-email")))
            return false;
        user().type(email);
        user().press(Qt::Key_Return);
        user().type(password);
        user().press(Qt::Key_Return);
        return true;
    }

    // Today as the user meets it: the shell with the user's name, and the counts and stopped
    // licences that the server holds for this user. While Today is still the placeholder
    // page, the shell around it is all there is to see.
    bool todayShowsTheDemoData(const QString &email)
    {
        if (!user().waitFor(QStringLiteral("app-shell")) || !user().waitForText(QStringLiteral("sidebar-who"), displayNameOf(email)))
            return false;
        const QQuickItem *entry = user().find(QStringLiteral("sidebar-audit"));
        if (!entry || !entry->property("selected").toBool()) {
            qWarning("the navigation does not show Today as the open page");
            return false;
        }
        const QJsonArray inspections = m_backend->rows(QStringLiteral("qel_inspections"), email);
        const QJsonArray licences = m_backend->rows(QStringLiteral("qel_licences"), email);
        const auto count = [](const QJsonArray &rows, const std::function<bool(const QJsonValue &)> &test) {
            return QString::number(std::count_if(rows.begin(), rows.end(), test));
        };
        const QString open = count(inspections, [](const QJsonValue &r) {
            return r[QLatin1String("state")].toString() == QLatin1String("open") && r[QLatin1String("mine")].toBool();
        });
        const QString signedLicences = count(licences, [](const QJsonValue &r) {
            return r[QLatin1String("mine")].toBool();
        });
        if (!user().waitForLine(QStringLiteral("today-open"), open) || !user().waitForLine(QStringLiteral("today-licences"), signedLicences))
            return false;
        for (const QJsonValue &licence : licences) {
            if (licence[QLatin1String("stopped")].toBool()
                && !user().waitFor(QStringLiteral("today-stopped-") + licence[QLatin1String("magazine_id")].toString()))
                return false;
        }
        return true;
    }

    // The section's views reached the device: the mirror holds as many rows of each as the
    // server lets the user read, and none of them is empty.
    bool mirrorHoldsTheSectionOf(const QString &email)
    {
        QMap<QString, qint64> expected;
        for (auto it = sectionTables.begin(); it != sectionTables.end(); ++it)
            expected.insert(it.key(), m_backend->rows(it.value(), email).size());
        QMap<QString, qint64> seen;
        const bool arrived = QTest::qWaitFor(
            [&] {
                const QMap<QString, qint64> counts = m_run->mirrorRowCounts();
                seen.clear();
                for (auto it = expected.begin(); it != expected.end(); ++it)
                    seen.insert(it.key(), counts.value(it.key(), -1));
                return seen == expected;
            },
            UserDriver::waitLimitMs);
        if (arrived && !std::any_of(expected.begin(), expected.end(), [](qint64 n) {
                return n == 0;
            }))
            return true;
        QStringList lines;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            lines << QStringLiteral("%1: %2 of %3").arg(it.key()).arg(seen.value(it.key())).arg(it.value());
        qWarning("the mirror does not hold the section: %s", qPrintable(lines.join(QStringLiteral(", "))));
        return false;
    }

    // The mirror's file is there with every table of the schema, and none holds a row.
    bool mirrorIsThereAndEmpty()
    {
        QStringList holding;
        QMap<QString, qint64> counts;
        const bool empty = QTest::qWaitFor(
            [&] {
                counts = m_run->mirrorRowCounts();
                holding.clear();
                for (auto it = counts.begin(); it != counts.end(); ++it) {
                    if (it.value() != 0)
                        holding << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
                }
                return counts.contains(QStringLiteral("QelInspection")) && holding.isEmpty();
            },
            UserDriver::waitLimitMs);
        if (!empty)
            qWarning("the mirror is not empty: %d tables, rows in %s", int(counts.size()), qPrintable(holding.join(QStringLiteral(", "))));
        return empty;
    }

    // The inspector's road, a step a member; each starts where the one before ended.
    SpotCheck m_spot;
    int m_roadAt = 0; // the last step of the road taken in this environment

    void signInAsTheInspector()
    {
        QVERIFY(launch());
        QVERIFY(user().waitFor(QStringLiteral("sign-in-page")));
        QVERIFY(signInWithTheKeyboard(inspector));
        QVERIFY(todayShowsTheDemoData(inspector));
        QVERIFY(mirrorHoldsTheSectionOf(inspector));
        QVERIFY(!user().find(QStringLiteral("sign-in-page")));
    }

    // A magazine of the inspector's section where a spot check leaves lots out (the server
    // draws every fifth lot it holds, in lot order, from the first) and whose company has
    // labels in another magazine.
    void chooseAMagazineForASpotCheck()
    {
        const QJsonArray stock = m_backend->rows(QStringLiteral("stock_on_hand"));
        const QJsonArray cases = demoCases();
        for (const QJsonValue &seen : m_backend->rows(QStringLiteral("qel_magazines"), inspector)) {
            const QString magazineId = textOf(seen, "id");
            QStringList held;
            QString orgId;
            for (const QJsonValue &h : rowsWith(stock, "magazine_id", magazineId)) {
                if (h[QLatin1String("full_cases")].toInteger() + h[QLatin1String("opened_cases")].toInteger() > 0) {
                    held << textOf(h, "lot_id");
                    orgId = textOf(h, "org_id");
                }
            }
            const bool elsewhere = std::any_of(cases.begin(), cases.end(), [&](const QJsonValue &c) {
                return textOf(c, "org_id") == orgId && !held.contains(textOf(c, "lot_id"));
            });
            if (held.size() > 1 && elsewhere) {
                m_spot.magazineId = magazineId;
                m_spot.magazine = textOf(seen, "number");
                return;
            }
        }
        QFAIL("the demo data has no magazine for a spot check that leaves lots out");
    }

    // From Today to the inspections list, its start page, a spot check of the magazine and
    // its start: the inspection page of the new inspection opens.
    void startASpotCheck()
    {
        ROAD_STEP(chooseAMagazineForASpotCheck());
        QStringList before;
        for (const QJsonValue &row : m_backend->rows(QStringLiteral("qel_inspections")))
            before << textOf(row, "id");

        QVERIFY(user().click(QStringLiteral("today-open")));
        QVERIFY(user().waitFor(QStringLiteral("inspections-page")));
        QVERIFY(user().click(QStringLiteral("inspection-start")));
        QVERIFY(user().waitFor(QStringLiteral("start-inspection-page")));
        QVERIFY(user().click(QStringLiteral("start-mode-spot")));
        QVERIFY(user().waitForProperty(QStringLiteral("start-mode-spot"), "selected", true));
        QVERIFY(user().click(QStringLiteral("start-magazine-") + m_spot.magazineId));
        QVERIFY(user().click(QStringLiteral("start-go")));
        QVERIFY(user().waitFor(QStringLiteral("inspection-page")));

        QJsonArray started;
        for (const QJsonValue &row : m_backend->rows(QStringLiteral("qel_inspections"))) {
            if (!before.contains(textOf(row, "id")))
                started.append(row);
        }
        QCOMPARE(started.size(), 1);
        const QJsonValue inspection = started.first();
        QCOMPARE(textOf(inspection, "magazine_id"), m_spot.magazineId);
        QCOMPARE(textOf(inspection, "mode"), QStringLiteral("spot"));
        QCOMPARE(textOf(inspection, "reason"), QStringLiteral("routine"));
        QCOMPARE(textOf(inspection, "state"), QStringLiteral("open"));
        m_spot.id = textOf(inspection, "id");
        m_spot.code = textOf(inspection, "code");
        m_spot.expected = inspection[QLatin1String("boxes_expected")].toInteger();

        // The page of that inspection, counted as a spot check: the drawn lots and, dimmed
        // with a word, those the draw left out.
        QVERIFY(user().waitForText(QStringLiteral("inspection-back-tail"), m_spot.code));
        QVERIFY(user().waitForText(QStringLiteral("inspection-header"), m_spot.magazine.toUpper()));
        QCOMPARE(user().text(QStringLiteral("inspection-reason")), QStringLiteral("ROUTINE"));
        QVERIFY(user().waitForText(
            QStringLiteral("counting-mode"), QStringLiteral("A spot check: the lots VORDA drew at the start are counted; the others are not.")));
        QVERIFY(user().waitForLine(QStringLiteral("count-tile-1"), QStringLiteral("FOUND OF ") + QString::number(m_spot.expected)));
        const QJsonArray lots = rowsWith(m_backend->rows(QStringLiteral("qel_inspection_lots")), "inspection_id", m_spot.id);
        QVERIFY(lots.size() > 1);
        bool leftOut = false;
        for (const QJsonValue &lot : lots) {
            const bool drawn = lot[QLatin1String("sampled")].toBool();
            const QString key = QStringLiteral("lot-") + textOf(lot, "batch");
            QVERIFY(user().reveal(key));
            QCOMPARE(user().text(key).contains(QStringLiteral(" · not in this spot check")), !drawn);
            leftOut = leftOut || !drawn;
            if (drawn && m_spot.lotBatch.isEmpty()) {
                m_spot.lotBatch = textOf(lot, "batch");
                m_spot.lotText = textOf(lot, "product_name") + QStringLiteral(" · lot ") + m_spot.lotBatch;
                m_spot.lotExpected = lot[QLatin1String("expected")].toInteger();
                for (const QJsonValue &c : rowsWith(demoCases(), "lot_id", textOf(lot, "lot_id")))
                    m_spot.lotLabels << textOf(c, "code");
                m_spot.lotLabels.sort();
            }
        }
        QVERIFY(leftOut);
        QVERIFY2(m_spot.lotLabels.size() >= 3 && m_spot.lotExpected >= 3, "the drawn lot has too few boxes for the road");

        QStringList inspected;
        for (const QJsonValue &lot : lots)
            inspected << textOf(lot, "lot_id");
        for (const QJsonValue &c : demoCases()) {
            if (textOf(c, "org_id") == textOf(inspection, "org_id") && !inspected.contains(textOf(c, "lot_id"))) {
                m_spot.elsewhereLabel = textOf(c, "code");
                break;
            }
        }
        QVERIFY(!m_spot.elsewhereLabel.isEmpty());
    }

    // The four tiles show these numbers (found, not found yet, extra, elsewhere or unknown).
    void tilesRead(qint64 found, qint64 extra, qint64 odd)
    {
        QVERIFY(user().waitForLine(QStringLiteral("count-tile-1"), QString::number(found)));
        QVERIFY(user().waitForLine(QStringLiteral("count-tile-2"), QString::number(std::max<qint64>(0, m_spot.expected - found))));
        QVERIFY(user().waitForLine(QStringLiteral("count-tile-3"), QString::number(extra)));
        QVERIFY(user().waitForLine(QStringLiteral("count-tile-4"), QString::number(odd)));
    }

    // The card of the last scan: its outcome, its code and, when it has one, its lot.
    void cardReads(const QString &outcome, const QString &code, const QString &lot = {})
    {
        QVERIFY(user().waitForLine(QStringLiteral("scan-heard"), outcome));
        QVERIFY(user().waitForLine(QStringLiteral("scan-heard"), code));
        if (!lot.isEmpty())
            QVERIFY(user().waitForLine(QStringLiteral("scan-heard"), lot));
        else
            QVERIFY(!user().find(QStringLiteral("scan-heard-lot")));
    }

    // The scans the server holds for the road's inspection: code -> result.
    QMap<QString, QString> serverScans()
    {
        QMap<QString, QString> scans;
        for (const QJsonValue &s : rowsWith(m_backend->rows(QStringLiteral("qel_inspection_scans")), "inspection_id", m_spot.id)) {
            if (scans.contains(textOf(s, "code")))
                scans.insert(textOf(s, "code"), QStringLiteral("twice"));
            else
                scans.insert(textOf(s, "code"), textOf(s, "result"));
        }
        return scans;
    }

    // The scans of this code that reached the server.
    qsizetype scansSentOf(const QString &code)
    {
        const QJsonArray sent = m_backend->requestsTo("POST", QStringLiteral("/rest/v1/rpc/qel_scan"));
        return std::count_if(sent.begin(), sent.end(), [&](const QJsonValue &r) {
            return QJsonDocument::fromJson(textOf(r, "body").toUtf8()).object().value(QLatin1String("p_code")).toString() == code;
        });
    }

    // A found label, the same again, and one of a lot elsewhere, as a hand scanner types them.
    void scanThreeLabels()
    {
        const QString found = m_spot.lotLabels.at(0);
        const QString lotRow = QStringLiteral("lot-") + m_spot.lotBatch;
        QVERIFY(user().scan(found));
        ROAD_STEP(cardReads(QStringLiteral("Found"), found, m_spot.lotText));
        // The counts come from the server, refreshed a moment after the last scan.
        user().passTime(ScanRoad::refreshPauseMs + 100);
        ROAD_STEP(tilesRead(1, 0, 0));
        QVERIFY(user().waitForLine(lotRow, QStringLiteral("1/%1").arg(m_spot.lotExpected)));

        QVERIFY(user().scan(found));
        ROAD_STEP(cardReads(QStringLiteral("Found · scanned before"), found, m_spot.lotText));
        QCOMPARE(scansSentOf(found), 2);
        user().passTime(ScanRoad::refreshPauseMs + 100);

        QVERIFY(user().scan(m_spot.elsewhereLabel));
        ROAD_STEP(cardReads(QStringLiteral("Not of a lot in this magazine"), m_spot.elsewhereLabel));
        user().passTime(ScanRoad::refreshPauseMs + 100);
        ROAD_STEP(tilesRead(1, 0, 1));
        QVERIFY(user().waitForLine(lotRow, QStringLiteral("1/%1").arg(m_spot.lotExpected)));
        const QMap<QString, QString> scans { { found, QStringLiteral("found") }, { m_spot.elsewhereLabel, QStringLiteral("elsewhere") } };
        QCOMPARE(serverScans(), scans);
    }

    // While the server is away two more labels wait on the device; once it is back they
    // reach it, each once, without the user doing anything.
    void scanTwoWhileTheServerIsAway()
    {
        const QString second = m_spot.lotLabels.at(1);
        const QString third = m_spot.lotLabels.at(2);
        // Long enough for two scans, short enough for the road.
        QVERIFY(m_backend->goAway(2000));
        QVERIFY(user().scan(second));
        ROAD_STEP(cardReads(QStringLiteral("Kept on this phone: checked when VORDA is reached"), second));
        QVERIFY(user().waitForText(QStringLiteral("scans-waiting"), QStringLiteral("1 scanned case is kept on this device, sent when VORDA can be reached.")));
        QVERIFY(user().scan(third));
        ROAD_STEP(cardReads(QStringLiteral("Kept on this phone: checked when VORDA is reached"), third));
        QVERIFY(
            user().waitForText(QStringLiteral("scans-waiting"), QStringLiteral("2 scanned cases are kept on this device, sent when VORDA can be reached.")));
        ROAD_STEP(tilesRead(1, 0, 1));

        QVERIFY(m_backend->waitUntilBack());
        // The application finds the server again by itself (its connection check, sync run
        // or live channel, all on its clock); the codes go and the counts follow.
        QVERIFY(user().passTimeUntilGone(QStringLiteral("scans-waiting"), 5 * 60 * 1000));
        user().passTime(ScanRoad::refreshPauseMs + 100);
        ROAD_STEP(tilesRead(3, 0, 1));
        QVERIFY(user().waitForLine(QStringLiteral("lot-") + m_spot.lotBatch, QStringLiteral("3/%1").arg(m_spot.lotExpected)));
        QCOMPARE(scansSentOf(second), 1);
        QCOMPARE(scansSentOf(third), 1);
        const QMap<QString, QString> scans { { m_spot.lotLabels.at(0), QStringLiteral("found") }, { m_spot.elsewhereLabel, QStringLiteral("elsewhere") },
            { second, QStringLiteral("found") }, { third, QStringLiteral("found") } };
        QCOMPARE(serverScans(), scans);
    }

    // The four site checks, "Not in order" with the stop switch on and remarks, signed.
    void signNotInOrderAndStop()
    {
        for (const QString &check : { QStringLiteral("locked"), QStringLiteral("signs"), QStringLiteral("apart"), QStringLiteral("clear") }) {
            const QString yes = QStringLiteral("site-%1-true").arg(check);
            QVERIFY(user().click(yes));
            QVERIFY(user().waitForProperty(yes, "selected", true));
        }
        QVERIFY(user().click(QStringLiteral("verdict-not_in_order")));
        QVERIFY(user().waitForProperty(QStringLiteral("verdict-not_in_order"), "selected", true));
        // The switch starts as the section says; the road wants it on.
        const bool sectionStops = m_backend->rows(QStringLiteral("qel_my_section")).first()[QLatin1String("stop_when_not_in_order")].toBool();
        QVERIFY(user().waitForProperty(QStringLiteral("verdict-stop"), "checked", sectionStops));
        if (!sectionStops)
            QVERIFY(user().click(QStringLiteral("verdict-stop")));
        QVERIFY(user().waitForProperty(QStringLiteral("verdict-stop"), "checked", true));
        const QString remarks = QStringLiteral("Detonators stand with the boosters. Store them apart.");
        QVERIFY(user().click(QStringLiteral("verdict-remarks-field")));
        user().type(remarks);
        QVERIFY(user().waitForText(QStringLiteral("verdict-remarks-text"), remarks));
        QVERIFY(user().click(QStringLiteral("verdict-sign")));

        QVERIFY(user().waitForText(QStringLiteral("verdict-signed"), QStringLiteral("Not in order")));
        QVERIFY(user().waitFor(QStringLiteral("verdict-strip")));
        const QString stopped = QStringLiteral("New stock into %1 is stopped until a later inspection finds it in order.").arg(m_spot.magazine);
        QVERIFY(user().waitForText(QStringLiteral("verdict-signed-stop"), stopped));
        QCOMPARE(user().text(QStringLiteral("verdict-signed-remarks")), remarks);
        QVERIFY(!user().find(QStringLiteral("scan-typed")));

        const QJsonArray signedRows = rowsWith(m_backend->rows(QStringLiteral("qel_inspections")), "id", m_spot.id);
        QCOMPARE(signedRows.size(), 1);
        const QJsonObject signedOne = signedRows.first().toObject();
        QVERIFY(textOf(signedOne, "state") != QLatin1String("open"));
        QCOMPARE(textOf(signedOne, "verdict"), QStringLiteral("not_in_order"));
        QCOMPARE(textOf(signedOne, "remarks"), remarks);
        QCOMPARE(signedOne.value(QLatin1String("stops_receipts")).toBool(), true);
        for (const char *answer : { "site_locked", "site_signs", "site_apart", "site_clear" })
            QVERIFY2(signedOne.value(QLatin1String(answer)).toBool(), answer);
        QCOMPARE(signedOne.value(QLatin1String("boxes_expected")).toInteger(), m_spot.expected);
        QCOMPARE(signedOne.value(QLatin1String("boxes_found")).toInteger(), 3);
        QCOMPARE(signedOne.value(QLatin1String("boxes_extra")).toInteger(), 0);
        QCOMPARE(signedOne.value(QLatin1String("boxes_elsewhere")).toInteger(), 1);
        QCOMPARE(signedOne.value(QLatin1String("boxes_unknown")).toInteger(), 0);
        const QJsonArray licences = rowsWith(m_backend->rows(QStringLiteral("qel_licences")), "magazine_id", m_spot.magazineId);
        QVERIFY(!licences.isEmpty());
        for (const QJsonValue &licence : licences)
            QVERIFY2(licence[QLatin1String("stopped")].toBool(), qPrintable(textOf(licence, "reference")));
        // The live feed brings the stopped licences to Today a moment later.
        QVERIFY(user().click(QStringLiteral("sidebar-audit")));
        QVERIFY(user().waitFor(QStringLiteral("today-page")));
        QVERIFY(user().passTimeUntilShown(QStringLiteral("today-stopped-") + m_spot.magazineId, 60 * 1000));
    }

    // The application closed and started again keeps the user and the signed inspection;
    // the sign-out from the person menu takes both.
    void restartThenSignOut()
    {
        const QString name = displayNameOf(inspector);
        QVERIFY(m_run->quit());
        // The server is away while the application starts again, so what it shows comes
        // from the device.
        QVERIFY(m_backend->goAway(3000));
        QVERIFY(launch());
        QVERIFY(user().waitFor(QStringLiteral("app-shell")));
        QVERIFY(user().waitForText(QStringLiteral("sidebar-who"), name));
        QVERIFY(!user().find(QStringLiteral("sign-in-page")));
        // Today's stopped magazine leads to the inspection that stopped it.
        QVERIFY(user().click(QStringLiteral("today-stopped-") + m_spot.magazineId));
        QVERIFY(user().waitFor(QStringLiteral("inspection-page")));
        QVERIFY(user().waitForText(QStringLiteral("inspection-back-tail"), m_spot.code));
        QVERIFY(user().waitForText(QStringLiteral("verdict-signed"), QStringLiteral("Not in order")));
        QVERIFY(user().waitForLine(QStringLiteral("count-tile-1"), QStringLiteral("3")));
        QVERIFY(m_backend->waitUntilBack());

        QVERIFY(user().click(QStringLiteral("app-bar-person")));
        QVERIFY(user().click(QStringLiteral("app-bar-sign-out")));
        QVERIFY(user().waitFor(QStringLiteral("sign-in-page")));
        QVERIFY(!user().find(QStringLiteral("app-shell")));
        QVERIFY(mirrorIsThereAndEmpty());
        QCOMPARE(m_backend->requestsTo("POST", QStringLiteral("/auth/v1/logout")).size(), 1);
    }

    // The inspector's road, up to and with the given step, from where this environment
    // stands on it.
    void takeRoadTo(int step)
    {
        for (int next = m_roadAt + 1; next <= step; ++next) {
            switch (next) {
            case 1:
                ROAD_STEP(signInAsTheInspector());
                break;
            case 2:
                ROAD_STEP(startASpotCheck());
                break;
            case 3:
                ROAD_STEP(scanThreeLabels());
                break;
            case 4:
                ROAD_STEP(scanTwoWhileTheServerIsAway());
                break;
            case 5:
                ROAD_STEP(signNotInOrderAndStop());
                break;
            case 6:
                ROAD_STEP(restartThenSignOut());
                break;
            default:
                QFAIL("the road has no such step");
            }
            m_roadAt = next;
        }
    }

    // The step of the inspector's road that the running test is (1 for the first), 0 for
    // a test of its own.
    static int roadStepOfThisTest()
    {
        const auto *at = std::find_if(inspectorsRoad.begin(), inspectorsRoad.end(), [](const char *name) {
            return qstrcmp(name, QTest::currentTestFunction()) == 0;
        });
        return at == inspectorsRoad.end() ? 0 : int(at - inspectorsRoad.begin()) + 1;
    }

    void setUpEnvironment()
    {
        // Each road begins with the demo data as it ships and a device that never ran.
        m_backend = std::make_unique<BackendProcess>();
        QVERIFY(m_backend->start());
        QCOMPARE(m_backend->publicKey(), m_publicKey);
        Env::selectForTests(Env(m_envName, m_backend->baseUrl().toString(), m_publicKey, m_siteBase, m_updateBase));
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        // The server's token times are real ones.
        m_clock = std::make_unique<TestClock>(QDateTime::currentMSecsSinceEpoch());
        m_secrets = std::make_unique<MemorySecretStore>();
        m_keychain = std::make_unique<KeychainSecretStore>(QStringLiteral("VORDA Inspect"));
        m_spot = {};
        m_roadAt = 0;
    }

    void tearDownEnvironment()
    {
        m_roadAt = 0;
        if (!m_backend)
            return;
        const bool quit = !m_run || m_run->quit();
        m_run.reset();
        // A road that broke off may leave a sync run's refreshes without an end.
        VordaRepository::resetForTests();
        resetRefreshesForTests();
        m_keychain.reset();
        m_secrets.reset();
        m_clock.reset();
        m_folder.reset();
        const bool stopped = m_backend->stop();
        m_backend.reset();
        Env::clearForTests();
        QVERIFY(quit);
        QVERIFY2(stopped, "the test backend did not end cleanly");
    }

    // The admin's road, a step a member, from the people page.

    // The invite page, filled in with the keyboard, a role other than the one it starts
    // with, and sent: the people page says so, lists the invitation, and the link is on the
    // clipboard; the server holds the invitation with that link.
    void inviteAPerson()
    {
        QVERIFY(user().click(QStringLiteral("people-invite")));
        QVERIFY(user().waitFor(QStringLiteral("invite-send")));
        const QString email = QStringLiteral("nandi.mthembu@example.org");
        const QString force = QStringLiteral("3001700");
        QVERIFY(user().fill(QStringLiteral("invite-rank"), QStringLiteral("Warrant Officer")));
        QVERIFY(user().fill(QStringLiteral("invite-given"), QStringLiteral("Nandi")));
        QVERIFY(user().fill(QStringLiteral("invite-last"), QStringLiteral("Mthembu")));
        QVERIFY(user().fill(QStringLiteral("invite-email"), email));
        QVERIFY(user().fill(QStringLiteral("invite-force"), force));
        QString role;
        QString roleName;
        for (const QJsonValue &r : m_backend->rows(QStringLiteral("qel_roles"), admin)) {
            if (textOf(r, "id") != QLatin1String("inspector")) {
                role = textOf(r, "id");
                roleName = textOf(r, "name");
                break;
            }
        }
        QVERIFY(!role.isEmpty());
        QVERIFY(user().click(QStringLiteral("invite-role-") + role));
        // The chosen role's card tells what its holders may do.
        QVERIFY(user().waitFor(QStringLiteral("role-") + role));
        QVERIFY(user().click(QStringLiteral("invite-send")));

        QVERIFY(
            user().waitForText(QStringLiteral("page-said"), QStringLiteral("Invitation sent to %1. Its link is copied too, to send another way.").arg(email)));
        QVERIFY(user().reveal(QStringLiteral("invitation-") + force));
        QVERIFY(user().waitForText(QStringLiteral("invitation-") + force, QStringLiteral("Warrant Officer Nandi Mthembu")));
        // The line under the name keeps each of its parts on one line.
        QVERIFY(user().text(QStringLiteral("invitation-") + force).contains(QString(roleName).replace(u' ', QChar(0x00A0))));

        const QJsonArray invited = rowsWith(m_backend->rows(QStringLiteral("qel_invitations_open")), "email", email);
        QCOMPARE(invited.size(), 1);
        QCOMPARE(textOf(invited.first(), "role_id"), role);
        QCOMPARE(textOf(invited.first(), "force_number"), force);
        QCOMPARE(textOf(invited.first(), "rank"), QStringLiteral("Warrant Officer"));
        const QString token = textOf(invited.first(), "_token");
        QVERIFY(!token.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), m_siteBase + QStringLiteral("/join?t=") + QString::fromLatin1(QUrl::toPercentEncoding(token)));
    }

    // Someone else's role, changed from their row: the page says so, the row shows the new
    // role, and so does the server.
    void changeSomeonesRole()
    {
        const QJsonArray people = m_backend->rows(QStringLiteral("qel_people"), admin);
        const QJsonArray roles = m_backend->rows(QStringLiteral("qel_roles"), admin);
        const auto other = std::find_if(people.begin(), people.end(), [](const QJsonValue &p) {
            return !p[QLatin1String("me")].toBool();
        });
        QVERIFY(other != people.end());
        const QJsonValue person = *other;
        const auto newRole = std::find_if(roles.begin(), roles.end(), [&](const QJsonValue &r) {
            return textOf(r, "id") != textOf(person, "role_id");
        });
        QVERIFY(newRole != roles.end());
        const QString force = textOf(person, "force_number");
        const QString roleId = textOf(*newRole, "id");
        const QString roleName = textOf(*newRole, "name");

        QVERIFY(user().click(QStringLiteral("person-change-") + force));
        QVERIFY(user().click(QStringLiteral("person-role-") + roleId));
        QVERIFY(user().waitForText(QStringLiteral("page-said"), QStringLiteral("%1 is now %2.").arg(textOf(person, "name"), roleName)));
        QVERIFY(user().waitForLine(QStringLiteral("person-") + force, roleName.toUpper()));
        QVERIFY(!user().find(QStringLiteral("person-role-") + roleId));
        QCOMPARE(textOf(rowsWith(m_backend->rows(QStringLiteral("qel_people")), "id", textOf(person, "id")).first(), "role_id"), roleId);
    }

    // The section's phone numbers, one more province and the other stop setting, saved:
    // the page says so and shows them as the server now holds them.
    void saveTheSectionsSettings()
    {
        QVERIFY(user().waitFor(QStringLiteral("section-save")));
        const QJsonObject before = m_backend->rows(QStringLiteral("qel_my_section")).first().toObject();
        QStringList provinces;
        for (const QJsonValue &p : before.value(QLatin1String("provinces")).toArray())
            provinces << p.toString();
        // The first province the page offers that the section does not cover yet.
        QString added;
        for (const QString &key : user().visibleKeys()) {
            if (key.startsWith(QLatin1String("section-province-")) && !user().find(key)->property("selected").toBool()) {
                added = key.mid(int(qstrlen("section-province-")));
                break;
            }
        }
        QVERIFY(!added.isEmpty());
        const bool stops = before.value(QLatin1String("stop_when_not_in_order")).toBool();
        const QString phones = QStringLiteral("+27 12 555 0199");

        QVERIFY(user().fill(QStringLiteral("section-phones"), phones));
        QVERIFY(user().click(QStringLiteral("section-province-") + added));
        QVERIFY(user().waitForProperty(QStringLiteral("section-province-") + added, "selected", true));
        QVERIFY(user().waitForProperty(QStringLiteral("section-stop"), "checked", stops));
        QVERIFY(user().click(QStringLiteral("section-stop")));
        QVERIFY(user().waitForProperty(QStringLiteral("section-stop"), "checked", !stops));
        QVERIFY(user().click(QStringLiteral("section-save")));

        QVERIFY(user().waitForText(QStringLiteral("page-said"), QStringLiteral("Saved.")));
        const QJsonObject after = m_backend->rows(QStringLiteral("qel_my_section")).first().toObject();
        QCOMPARE(after.value(QLatin1String("phones")).toString(), phones);
        QCOMPARE(after.value(QLatin1String("stop_when_not_in_order")).toBool(), !stops);
        QStringList saved;
        for (const QJsonValue &p : after.value(QLatin1String("provinces")).toArray())
            saved << p.toString();
        QCOMPARE(saved, provinces + QStringList { added });
        QCOMPARE(after.value(QLatin1String("name")), before.value(QLatin1String("name")));
        // The form, filled again from the saved record.
        QCOMPARE(user().text(QStringLiteral("section-phones")), phones);
        QVERIFY(user().waitForProperty(QStringLiteral("section-province-") + added, "selected", true));
        QVERIFY(user().waitForProperty(QStringLiteral("section-stop"), "checked", !stops));
    }

private slots:
    void initTestCase()
    {
        Env::useDev();
        m_envName = Env::name();
        m_publicKey = Env::publicKey();
        m_siteBase = Env::siteBase();
        m_updateBase = Env::updateBase();
        Env::clearForTests();
    }

    void cleanupTestCase()
    {
        tearDownEnvironment();
    }

    void init()
    {
        // A step of the inspector's road goes on from the step before it, when that one
        // passed just now.
        const int step = roadStepOfThisTest();
        if (step > 1 && m_roadAt == step - 1)
            return;
        tearDownEnvironment();
        setUpEnvironment();
    }

    void cleanup()
    {
        const bool failed = QTest::currentTestFailed();
        if (failed && m_run && m_run->isRunning()) {
            QString name = QString::fromLatin1(QTest::currentTestFunction());
            if (const char *row = QTest::currentDataTag())
                name += QLatin1Char('-') + fileSafe(QString::fromUtf8(row));
            const QString folder = qEnvironmentVariable("VORDA_TEST_SHOTS", QDir::current().filePath(QStringLiteral("e2e-failures")));
            qInfo("the window at the failure: %s", qPrintable(m_run->user().screenshot(folder, name)));
        }
        const int step = roadStepOfThisTest();
        if (!failed && step > 0 && step < int(inspectorsRoad.size()))
            return; // the next step goes on from here
        tearDownEnvironment();
    }

    // The inspector's road, a test a step (the order of inspectorsRoad).
    void anInspectorSignsInWithTheKeyboardAndSeesToday()
    {
        takeRoadTo(1);
    }

    void anInspectorStartsASpotCheckOfAMagazine()
    {
        takeRoadTo(2);
    }

    void scannedLabelsMoveTheCardAndTheTiles()
    {
        takeRoadTo(3);
    }

    void scansWaitOnTheDeviceWhileTheServerIsAwayAndReachItOnce()
    {
        takeRoadTo(4);
    }

    void signingNotInOrderWithTheStopSwitchStopsTheMagazinesLicences()
    {
        takeRoadTo(5);
    }

    void theSignedInspectionOutlastsARestartAndGoesWithTheSignOut()
    {
        takeRoadTo(6);
    }

    void theNextStartFindsTheUserSignedInOrAsksAgain_data()
    {
        QTest::addColumn<bool>("storeAnswers");
        QTest::newRow("the secret store answers") << true;
        // The README's promise for a bare session: the sign-in lasts as long as the process.
        QTest::newRow("no secret store answers") << false;
    }

    void theNextStartFindsTheUserSignedInOrAsksAgain()
    {
        QFETCH(bool, storeAnswers);
        SecretStore *secrets = storeAnswers ? static_cast<SecretStore *>(m_secrets.get()) : m_keychain.get();
        QVERIFY(launch(secrets));
        QVERIFY(signInWithTheKeyboard(inspector));
        QVERIFY(todayShowsTheDemoData(inspector));
        QVERIFY(mirrorHoldsTheSectionOf(inspector));

        QVERIFY(m_run->quit());
        QVERIFY(launch(secrets));

        if (storeAnswers) {
            QVERIFY(todayShowsTheDemoData(inspector));
            QVERIFY(!user().find(QStringLiteral("sign-in-page")));
            QCOMPARE(m_backend->requestsTo("POST", QStringLiteral("/auth/v1/token"), QStringLiteral("grant_type=password")).size(), 1);
        } else {
            QVERIFY(user().waitFor(QStringLiteral("sign-in-page")));
            QVERIFY(signInWithTheKeyboard(inspector));
            QVERIFY(todayShowsTheDemoData(inspector));
        }
        // What the first run mirrored is still on the device.
        QVERIFY(mirrorHoldsTheSectionOf(inspector));
    }

    void signingOutFromThePersonMenuWipesTheMirror()
    {
        QVERIFY(launch());
        QVERIFY(signInWithTheKeyboard(inspector));
        QVERIFY(todayShowsTheDemoData(inspector));
        QVERIFY(mirrorHoldsTheSectionOf(inspector));
        QVERIFY(!m_secrets->entries().isEmpty());

        QVERIFY(user().click(QStringLiteral("app-bar-person")));
        QVERIFY(user().click(QStringLiteral("app-bar-sign-out")));

        QVERIFY(user().waitFor(QStringLiteral("sign-in-page")));
        QVERIFY(user().waitFor(QStringLiteral("sign-in-email")));
        QVERIFY(!user().find(QStringLiteral("app-shell")));
        QVERIFY(mirrorIsThereAndEmpty());
        // Nothing of the session stays: the server ended it and the secret store lost it.
        QCOMPARE(m_backend->requestsTo("POST", QStringLiteral("/auth/v1/logout")).size(), 1);
        QVERIFY(m_secrets->entries().isEmpty());
    }

    void anAdminInvitesAPersonChangesARoleAndSavesTheSection()
    {
        QVERIFY(launch());
        QVERIFY(signInWithTheKeyboard(admin));
        QVERIFY(todayShowsTheDemoData(admin));
        QVERIFY(mirrorHoldsTheSectionOf(admin));
        QVERIFY(user().click(QStringLiteral("sidebar-people")));
        ROAD_STEP(inviteAPerson());
        ROAD_STEP(changeSomeonesRole());
        QVERIFY(user().click(QStringLiteral("sidebar-company")));
        ROAD_STEP(saveTheSectionsSettings());
    }

    void theSecondStepRefusesAWrongCodeAndTakesTheRightOne()
    {
        QVERIFY(launch());
        QVERIFY(signInWithTheKeyboard(senior));
        QVERIFY(user().waitFor(QStringLiteral("sign-in-second-step")));
        QVERIFY(user().waitForFocus(QStringLiteral("sign-in-code")));

        const QString wrong = otherCode(m_backend->totpCode(senior));
        QCOMPARE(wrong.size(), 6);
        user().type(wrong);
        user().press(Qt::Key_Return);
        QVERIFY(user().waitForText(
            QStringLiteral("sign-in-code-error"), QStringLiteral("That code is not right, or it changed. Enter the one the app shows now.")));
        QCOMPARE(user().text(QStringLiteral("sign-in-code")), wrong);
        QVERIFY(!user().find(QStringLiteral("app-shell")));

        QVERIFY(user().fill(QStringLiteral("sign-in-code"), m_backend->totpCode(senior)));
        user().press(Qt::Key_Return);
        QVERIFY(todayShowsTheDemoData(senior));
        // The access was asked for with the session the code raised.
        const QJsonArray access = m_backend->requestsTo("POST", QStringLiteral("/rest/v1/rpc/my_access"));
        QVERIFY(!access.isEmpty());
        QCOMPARE(assuranceOf(access.last()), QStringLiteral("aal2"));
    }
};

int main(int argc, char *argv[])
{
    // A session bus that is not there: the operating system's secret store never answers
    // here, whatever desktop the test runs on, and a developer's own keychain stays untouched.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        "unix:path=" + QDir::temp().filePath(QStringLiteral("vorda-e2e-no-bus-%1").arg(QCoreApplication::applicationPid())).toUtf8());
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("VORDA Inspect"));
    QGuiApplication::setOrganizationName(QStringLiteral("VORDA"));
    registerFonts();
    RoadsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "e2e_test.moc"
