/*
 * Checks how the theme service turns a stored text into a mode, saves a new choice and follows the
 * system's colour scheme. Each test builds a preference store first and a service on top of it,
 * then runs the service's coroutines to their end with waitFor. Signal spies count the changes,
 * which shows both missing and surplus notifications.
 */
#include "app/theme_mode_service.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace vorda;

using Mode = ThemeModeService::ThemeMode;

namespace {

class UnreadableStore final : public PreferenceStore
{
public:
    [[nodiscard]] std::optional<QString> read(const QString &) const override
    {
        throw PreferenceError("the settings file is locked");
    }
    void write(const QString &, const QString &) override
    {
        throw PreferenceError("the settings file is locked");
    }
    void remove(const QString &) override
    {
    }
};

} // namespace

class ThemeModeServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // Only the exact lower-case names are recognised. Other texts, such as "Dark" or "2", fall
    // back to system and are not reported as errors.
    void restore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Mode>("mode");
        QTest::newRow("dark") << "dark" << Mode::dark;
        QTest::newRow("light") << "light" << Mode::light;
        QTest::newRow("system") << "system" << Mode::system;
        QTest::newRow("capitalised Dark") << "Dark" << Mode::system;
        QTest::newRow("qualified name") << "ThemeMode::dark" << Mode::system;
        QTest::newRow("a number") << "2" << Mode::system;
        QTest::newRow("nothing stored") << QString() << Mode::system;
    }
    void restore()
    {
        QFETCH(QString, stored);
        QFETCH(Mode, mode);
        MemoryPreferenceStore prefs;
        // The null text of the last row leaves the key unwritten, so that row covers an absent
        // preference.
        if (!stored.isNull())
            prefs.write(ThemeModeService::preferenceKey, stored);
        ThemeModeService service(prefs);
        QCoro::waitFor(service.restoreThemeMode());
        QCOMPARE(service.themeMode(), mode);
        // No system scheme is passed in, so system mode counts as not dark here.
        QCOMPARE(service.isDark(), mode == Mode::dark);
    }

    void unreadableStoreStartsWithSystem()
    {
        UnreadableStore prefs;
        ThemeModeService service(prefs);
        // The store's exception has to be handled inside the service, or this wait would not lead
        // on to the check.
        QCoro::waitFor(service.restoreThemeMode());
        QCOMPARE(service.themeMode(), Mode::system);
    }

    void setStoresTheChoice()
    {
        MemoryPreferenceStore prefs;
        ThemeModeService service(prefs);
        QSignalSpy changed(&service, &ThemeModeService::themeModeChanged);
        QCoro::waitFor(service.setThemeMode(Mode::system)); // already current
        QVERIFY(prefs.values().empty());
        QCOMPARE(changed.size(), 0);

        QCoro::waitFor(service.setThemeMode(Mode::dark));
        QCOMPARE(prefs.read(ThemeModeService::preferenceKey), std::optional<QString>("dark"));
        QCOMPARE(changed.size(), 1);

        // Removes the value behind the service's back. Choosing dark again must not write it back,
        // which shows that an unchanged mode stops before the store.
        prefs.remove(ThemeModeService::preferenceKey);
        QCoro::waitFor(service.setThemeMode(Mode::dark));
        QCOMPARE(prefs.read(ThemeModeService::preferenceKey), std::nullopt);
    }

    void failingStoreStillSwitchesTheView()
    {
        MemoryPreferenceStore prefs;
        prefs.setFailing(true);
        ThemeModeService service(prefs);
        QSignalSpy dark(&service, &ThemeModeService::darkChanged);
        QCoro::waitFor(service.setThemeMode(Mode::dark));
        QCOMPARE(service.themeMode(), Mode::dark);
        QCOMPARE(dark.size(), 1);
    }

    void systemFollowsTheSystemScheme()
    {
        MemoryPreferenceStore prefs;
        // Declared before the service, which holds a pointer to it, so that it is destroyed after
        // it.
        SystemColorScheme scheme(false);
        ThemeModeService service(prefs, &scheme);
        QSignalSpy dark(&service, &ThemeModeService::darkChanged);
        QVERIFY(!service.isDark());
        scheme.setDark(true);
        QVERIFY(service.isDark());
        QCOMPARE(dark.size(), 1);

        // The scheme is dark at this point, so going to light mode flips isDark and gives the
        // second signal.
        QCoro::waitFor(service.setThemeMode(Mode::light));
        QCOMPARE(dark.size(), 2);
        scheme.setDark(false); // no longer followed
        QCOMPARE(dark.size(), 2);
    }
};

QTEST_GUILESS_MAIN(ThemeModeServiceTest)
#include "theme_mode_service_test.moc"
