#pragma once

#include "clock.h"
#include "user_driver.h"

#include <QMap>
#include <QString>
#include <memory>

namespace vorda {
class AppWindow;
class HttpClient;
class LinkReceiver;
class PreferenceStore;
class SecretStore;
} // namespace vorda

namespace vorda::e2e {

// One run of the application inside the test process, started the way main starts it:
// the preferences in their file, the real HTTP client, the secret store it is given, the
// one-instance link receiver, the desktop updates, and the start-up sequence with the real
// route table, pages and shell. What differs from main is only where things live: the
// application-support folder and the preferences file are the test's folder, the links'
// socket and lock lie in it too, and time runs on the test's clock (the kit's too).
//
// The environment (Env) is the test's to select before a run starts.
class AppRun
{
public:
    // folder and secrets outlive the run (a second run over the same ones is a restart).
    AppRun(const QString &folder, SecretStore &secrets, TestClock &clock);
    ~AppRun();
    AppRun(const AppRun &) = delete;
    AppRun &operator=(const AppRun &) = delete;

    // Runs the start-up to its end and lets the launch intro play out; false when the
    // start failed (its window then says why).
    bool start();
    // The user closes the window, and the process ends as main ends it. The run first
    // waits for a sync run that is under way: a real process may end in the middle of
    // one, but here the next run shares the process with what it left behind.
    bool quit();

    [[nodiscard]] bool isRunning() const
    {
        return m_app != nullptr;
    }
    [[nodiscard]] UserDriver &user()
    {
        return *m_user;
    }
    [[nodiscard]] QQuickWindow &window() const;

    // The mirror's database file in the folder.
    [[nodiscard]] QString mirrorPath() const;
    // Rows per table of the mirror as the file holds them now (the schema's own table of
    // migrations left out); empty when the file cannot be read.
    [[nodiscard]] QMap<QString, qint64> mirrorRowCounts() const;

private:
    QString m_folder;
    SecretStore &m_secrets;
    TestClock &m_clock;
    std::unique_ptr<PreferenceStore> m_preferences;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<LinkReceiver> m_links;
    std::unique_ptr<AppWindow> m_app;
    std::unique_ptr<UserDriver> m_user;
};

} // namespace vorda::e2e
