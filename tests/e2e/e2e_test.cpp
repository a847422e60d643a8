// The whole application as its users meet it: started as main starts it, over the test
// backend running as a program of its own, and driven only by key strokes and mouse
// presses on its window. What the server holds is read through the backend's control API.
#include "app/env.h"
#include "app_run.h"
#include "backend/keychain_secret_store.h"
#include "backend/secret_store.h"
#include "backend_process.h"
#include "demo_users.h"
#include "store/refresh_and_reconcile.h"
#include "store/vorda_repository.h"
#include "ui/fonts.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Vorda_UiPlugin)
Q_IMPORT_QML_PLUGIN(Vorda_ScreensPlugin)

using namespace vorda;
using namespace vorda::e2e;
namespace demo = vorda::testing::demo;

namespace {

const QString inspector = QString::fromLatin1(demo::inspectorEmail);
const QString senior = QString::fromLatin1(demo::mfaEmail);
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

QString fileSafe(QString name)
{
    for (QChar &c : name) {
        if (!c.isLetterOrNumber())
            c = u'-';
    }
    return name;
}

} // namespace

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
        if (user().find(QStringLiteral("pending-page"))) {
            qInfo("Today is still the placeholder page: only its shell is checked");
            return true;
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

    void init()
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
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && m_run && m_run->isRunning()) {
            QString name = QString::fromLatin1(QTest::currentTestFunction());
            if (const char *row = QTest::currentDataTag())
                name += QLatin1Char('-') + fileSafe(QString::fromUtf8(row));
            const QString folder = qEnvironmentVariable("VORDA_TEST_SHOTS", QDir::current().filePath(QStringLiteral("e2e-failures")));
            qInfo("the window at the failure: %s", qPrintable(m_run->user().screenshot(folder, name)));
        }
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

    void anInspectorSignsInWithTheKeyboardAndSeesToday()
    {
        QVERIFY(launch());
        QVERIFY(user().waitFor(QStringLiteral("sign-in-page")));
        QVERIFY(signInWithTheKeyboard(inspector));
        QVERIFY(todayShowsTheDemoData(inspector));
        QVERIFY(mirrorHoldsTheSectionOf(inspector));
        QVERIFY(!user().find(QStringLiteral("sign-in-page")));
    }

    void anInspectorStartsASpotCheckOfAMagazine()
    {
        QSKIP("the start page and the inspection page are placeholders");
    }

    void scannedLabelsMoveTheCardAndTheTiles()
    {
        QSKIP("the inspection page is a placeholder");
    }

    void scansWaitOnTheDeviceWhileTheServerIsAwayAndReachItOnce()
    {
        QSKIP("the inspection page is a placeholder");
    }

    void signingNotInOrderWithTheStopSwitchStopsTheMagazinesLicences()
    {
        QSKIP("the inspection page is a placeholder");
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
        QSKIP("the people, invite and section pages are placeholders");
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
