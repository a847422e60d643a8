#include "app/access_loader.h"
#include "session_fixture.h"

#include <QTest>

using namespace vorda;
using namespace vorda::testing;

namespace {

// An answer that comes only once the test clock has moved on.
QCoro::Task<AccessContext> slowGrant(Clock *clock)
{
    co_await clock->sleep(1000);
    AccessContext access;
    access.placeId = QStringLiteral("p1");
    access.permissions = PermissionSet({ permission::inspect });
    co_return access;
}

} // namespace

class AccessLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Auth events repeat the user (a token refresh, a user update): only another user
    // makes the answer of a load under way stale.
    void aLoadOutlivesTheSameUserAgain_data()
    {
        QTest::addColumn<QString>("userMeanwhile");
        QTest::addColumn<bool>("published");
        QTest::newRow("the same user again") << "u1" << true;
        QTest::newRow("another user") << "u2" << false;
    }

    void aLoadOutlivesTheSameUserAgain()
    {
        QFETCH(QString, userMeanwhile);
        QFETCH(bool, published);
        TestClock clock;
        MemoryPreferenceStore preferences;
        RecordingSync sync;
        AccessLoader loader(preferences, [&clock](std::optional<QString>, std::optional<QString>) {
            return slowGrant(&clock);
        });
        loader.setSync(&sync);
        loader.setUserId(QStringLiteral("u1"));

        auto load = loader.loadAccessProfile();
        loader.setUserId(userMeanwhile);
        clock.advance(1000);
        QCOMPARE(awaitTask(std::move(load)).has_value(), published);
        QCOMPARE(loader.isAccessGranted(), published);
        QCOMPARE(preferences.read(accessCacheKey).has_value(), published);
        QCOMPARE(sync.calls, published ? QStringList { QStringLiteral("switch p1") } : QStringList {});
    }
};

QTEST_GUILESS_MAIN(AccessLoaderTest)
#include "access_loader_test.moc"
