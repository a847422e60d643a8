/*
 * Runs the application inside the test process, from its services and window to its shutdown.
 * start builds the services first, hands them to the start-up as raw pointers and then plays the
 * intro out on the test clock; quit closes the window through its own button and frees everything
 * in an order that respects those pointers. m_app marks whether a run exists, and window() may be
 * called only while it does. mirrorRowCounts opens the database file by itself and needs no run.
 */
#include "app_run.h"

#include "app/env.h"
#include "await_task.h"
#include "http/nam_http_client.h"
#include "links/link_receiver.h"
#include "preference_store.h"
#include "start/start_app.h"
#include "store/local_schema.h"
#include "store/sql_connection.h"
#include "store/sync_status_service.h"
#include "store/vorda_repository.h"
#include "ui/launch_intro.h"
#include "ui/ui_clock.h"
#include "updates/feed_update_framework.h"

#include <QDir>
#include <QFile>

namespace vorda::e2e {

AppRun::AppRun(const QString &folder, SecretStore &secrets, TestClock &clock)
    : m_folder(folder)
    , m_secrets(secrets)
    , m_clock(clock)
{
}

AppRun::~AppRun()
{
    quit();
}

QQuickWindow &AppRun::window() const
{
    return m_app->window();
}

bool AppRun::start()
{
    // Set before the window is built, so that nothing in it starts on another clock.
    setUiClock(&m_clock);
    const QDir folder(m_folder);
    m_preferences = std::make_unique<SettingsPreferenceStore>(folder.filePath(QStringLiteral("vorda_%1_settings.ini").arg(Env::name())));
    m_http = std::make_unique<NamHttpClient>();
    // The one-instance socket of this folder: another run elsewhere is another user.
    m_links = std::make_unique<LinkReceiver>(folder.filePath(QStringLiteral("links")), folder.filePath(QStringLiteral("links.lock")), std::nullopt);
    // Any other outcome of the claim ends the start before a window exists.
    if (m_links->claim() != LinkReceiver::Claim::running) {
        qWarning("the one-instance lock of %s is held", qPrintable(m_folder));
        return false;
    }
    m_app = std::make_unique<AppWindow>();
    m_user = std::make_unique<UserDriver>(m_app->window(), m_clock);

    StartSetup setup;
    setup.preferences = m_preferences.get();
    setup.clock = &m_clock;
    setup.links = m_links.get();
    setup.http = m_http.get();
    setup.secrets = &m_secrets;
    setup.supportFolder = m_folder;
    setup.updates = std::make_shared<FeedUpdateFramework>(*m_http);
    if (!vorda::testing::awaitTask(startApp(*m_app, std::move(setup))))
        return false;
    if (!QTest::qWaitForWindowExposed(&m_app->window())) {
        qWarning("the window never showed");
        return false;
    }
    // The window shows its content with the intro over it; the intro runs on the clock from
    // the first frame that is out, then fades (in real time) and lets the pages take the
    // pointer.
    if (!m_user->waitFor(QStringLiteral("root-view")))
        return false;
    // Each pass moves the clock by 100 ms until the intro is gone. The bound only keeps the loop
    // finite: reaching it is no failure in itself, as the wait for the overlay below decides the
    // result.
    for (qint64 passed = 0; m_user->find(QStringLiteral("launch-intro")) && passed < 4 * kIntroSafetyMs; passed += 100)
        m_user->passTime(100);
    return m_user->waitGone(QStringLiteral("launch-overlay"));
}

bool AppRun::quit()
{
    if (!m_app)
        return true;
    bool closed = true;
    if (ServiceRegistry::app().isRegistered<SyncStatusService>()) {
        const SyncStatusService &sync = ServiceRegistry::app().find<SyncStatusService>();
        closed = QTest::qWaitFor(
            [&sync] {
                return !sync.isRunning();
            },
            UserDriver::waitLimitMs);
        // A timeout does not stop the shutdown; it only turns the result to false.
        if (!closed)
            qWarning("a sync run was still under way at the quit");
    }
    if (m_app->isRootUp()) {
        const bool clicked = m_user->click(QStringLiteral("caption-close"));
        // A failed click skips the wait and leaves hidden false, so quit reports failure but still
        // tears the run down.
        const bool hidden = clicked
            && QTest::qWaitFor(
                [this] {
                    return !m_app->window().isVisible();
                },
                UserDriver::waitLimitMs);
        if (clicked && !hidden)
            qWarning("the window stayed open after its close button");
        closed = hidden && closed;
    }
    // The driver works on the application's window and goes first. The links, the HTTP client and
    // the preferences were lent to the start-up, so they are freed after stopApp.
    m_user.reset();
    stopApp(std::move(m_app));
    m_links.reset();
    m_http.reset();
    m_preferences.reset();
    setUiClock(nullptr);
    return closed;
}

QString AppRun::mirrorPath() const
{
    return QDir(m_folder).filePath(VordaRepository::mirrorFileName(Env::name()));
}

QMap<QString, qint64> AppRun::mirrorRowCounts() const
{
    QMap<QString, qint64> counts;
    if (!QFile::exists(mirrorPath()))
        return counts;
    try {
        const auto connection = SqlConnection::open(mirrorPath());
        const SqlResult tables
            = connection->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name <> ?"),
                { SqlValue::text(QString::fromLatin1(LocalSchema::versionsTable)) });
        for (const SqlValues &row : tables.rows) {
            const QString table = row.front().asText();
            // SQL takes no bound parameter for a table name, hence the quoted text. count(*) gives
            // one row even for an empty table, so both front() calls have something to read.
            counts.insert(table, connection->query(QStringLiteral("SELECT count(*) FROM %1").arg(LocalSchema::quoted(table))).rows.front().front().asInteger());
        }
    } catch (const std::exception &e) {
        qWarning("the mirror cannot be read: %s", e.what());
        // Drops the counts taken before the failure, so a caller gets all tables or none.
        counts.clear();
    }
    return counts;
}

} // namespace vorda::e2e
