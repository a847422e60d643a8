/*
 * Tests the small services the rest of the platform code leans on: clock, detached and shared
 * tasks, JSON text, enum names, preferences, service registry, sounds and log. Time is driven by a
 * TestClock that moves only on advance(), so the coroutine tests start work, check that nothing
 * has finished, advance, then check the outcome. Log output is read through LogCapture. The
 * preference tests make real writes fail and compare what the store reports with a separate
 * reading of the file on disk.
 */
#include "clock.h"
#include "detach.h"
#include "enum_text.h"
#include "ordered_json.h"
#include "preference_store.h"
#include "service_registry.h"
#include "shared_task.h"
#include "sound_player.h"
#include "vorda_log.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>

using namespace vorda;

namespace probe {
Q_NAMESPACE
enum class SampleOutcome { ok, emailNotConfirmed };
// Q_ENUM_NS needs the Q_NAMESPACE above it; together they put the member names into the
// meta-object, where they can be looked up at run time.
Q_ENUM_NS(SampleOutcome)
} // namespace probe

namespace {

// Throws only after a sleep, so the error appears when whoever started the task has long returned.
// The clock is held by reference and must outlive the task.
QCoro::Task<> failAfter(Clock &clock, qint64 ms)
{
    co_await clock.sleep(ms);
    throw std::runtime_error("the disk is full");
}

QCoro::Task<int> countedWork(Clock &clock, int *runs)
{
    // Counted before the first suspension: a QCoro task starts running at once, so a test can see
    // the number of starts before moving the clock.
    ++*runs;
    co_await clock.sleep(100);
    co_return 42;
}

// shared is taken by value, which keeps a handle to the task in this coroutine's frame while it
// waits. results is a plain pointer and must outlive the wait.
QCoro::Task<> awaitShared(SharedTask<int> shared, QList<int> *results)
{
    results->append(co_await shared);
}

QCoro::Task<int> failingWork(Clock &clock)
{
    co_await clock.sleep(10);
    throw std::runtime_error("no connection");
}

QCoro::Task<> awaitSharedError(SharedTask<int> shared, QStringList *errors)
{
    try {
        co_await shared;
    } catch (const std::exception &e) {
        // The text is copied into the list because e is not to be used beyond the handler.
        errors->append(QString::fromUtf8(e.what()));
    }
}

struct Service {
    int value = 0;
};

// What the preference file holds, read from a copy: every QSettings of a process over one
// file shares what it has read and what waits to be written, a copy's shows the disk.
struct OnDisk {
    QMap<QString, QString> values;
    // Stays false when the file could not even be copied, so a missing file is not mistaken for an
    // empty, readable one.
    bool clean = false; // read without an error
};

OnDisk onDisk(const QString &path)
{
    // A new number for each call gives QSettings a path it has not seen in this process, so it
    // cannot answer from what it remembers of an earlier copy.
    static int copies = 0;
    // The copy goes one level above the file's folder, so the folder under test gains no extra
    // file.
    const QString copy = QFileInfo(path).absolutePath() + QStringLiteral("/../copy-%1.ini").arg(++copies);
    OnDisk disk;
    if (!QFile::copy(path, copy))
        return disk;
    {
        // The inner block ends the QSettings before the copy is removed below, so nothing is still
        // attached to the file by then.
        QSettings settings(copy, QSettings::IniFormat);
        for (const QString &key : settings.allKeys())
            disk.values.insert(key, settings.value(key).toString());
        disk.clean = settings.status() == QSettings::NoError;
    }
    QFile::remove(copy);
    return disk;
}

// For as long as it lives no file of this process grows, for root as well: a full disk.
class FullDisk
{
public:
    FullDisk()
    {
        // The old limit is kept for the destructor, and its hard part is reused below.
        getrlimit(RLIMIT_FSIZE, &m_was);
        // By default SIGXFSZ ends the process, so it must be ignored before the limit drops.
        m_signal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead
        // Only the soft limit goes to 0. A process without privileges cannot raise its hard limit
        // again, so lowering that too would make the full disk permanent.
        const rlimit none { 0, m_was.rlim_max };
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        // The limit is lifted before the signal handler returns; the other way round, a write in
        // between could end the process.
        setrlimit(RLIMIT_FSIZE, &m_was);
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would lift the limit when it died, while the original was still meant to hold it.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_was {};
    void (*m_signal)(int) = nullptr;
};

// Whether a PreferenceStore call threw PreferenceError.
template<typename Call> bool fails(Call call)
{
    // Only PreferenceError counts as a failed call; another exception passes through and fails the
    // test instead of being taken for the expected outcome.
    try {
        call();
        return false;
    } catch (const PreferenceError &) {
        return true;
    }
}

} // namespace

class PlatformCoreTest : public QObject
{
    Q_OBJECT

private slots:
    void detachLogsTheErrorOfATaskNobodyAwaits()
    {
        TestClock clock;
        LogCapture log;
        // detach returns while the task is still asleep, hence the empty log just after. At 50 the
        // error is thrown with nobody awaiting it, and it ends up as one line: the label, a colon
        // and the error's text.
        detach(QStringLiteral("sync failed"), failAfter(clock, 50));
        QVERIFY(log.lines().isEmpty());
        clock.advance(50);
        QCOMPARE(log.lines(), QStringList { QStringLiteral("sync failed: the disk is full") });
    }

    void sharedTaskRunsOnceForEveryCaller()
    {
        TestClock clock;
        int runs = 0;
        SharedTask<int> shared(countedWork(clock, &runs));
        QList<int> results;
        for (int i = 0; i < 3; ++i)
            detach(QStringLiteral("test"), awaitShared(shared, &results));
        // Three callers wait on one run: the work has started once and, with the clock still at 0,
        // nobody has a result yet.
        QCOMPARE(runs, 1);
        QVERIFY(results.isEmpty());
        clock.advance(100);
        QCOMPARE(results, (QList<int> { 42, 42, 42 }));
        // A caller that comes after the end gets the same result at once.
        detach(QStringLiteral("test"), awaitShared(shared, &results));
        // No advance() came before this check, so the fourth result was handed over from the
        // finished run without waiting.
        QCOMPARE(results.size(), 4);
        QCOMPARE(runs, 1);
    }

    void joinOrStartSharesTheRunUnderWayAndStartsAfterItsEnd()
    {
        TestClock clock;
        int runs = 0;
        // Starts empty; the first joinOrStart puts a run into it, the second finds that run still
        // going and joins it.
        SharedTask<int> slot;
        const auto start = [&clock, &runs] {
            return countedWork(clock, &runs);
        };
        QList<int> results;
        detach(QStringLiteral("test"), awaitShared(slot.joinOrStart(start), &results));
        detach(QStringLiteral("test"), awaitShared(slot.joinOrStart(start), &results));
        QCOMPARE(runs, 1);
        clock.advance(100);
        QCOMPARE(results, (QList<int> { 42, 42 }));
        // Unlike awaiting a finished SharedTask, which repeats the old result, joinOrStart on a
        // finished slot calls start again.
        detach(QStringLiteral("test"), awaitShared(slot.joinOrStart(start), &results));
        QCOMPARE(runs, 2); // the first run was over: a new one
        // slot now stands for the second run, which still needs its own 100.
        QVERIFY(!slot.isDone());
        clock.advance(100);
        QCOMPARE(results.size(), 3);
    }

    void sharedTaskHandsItsErrorToEveryCaller()
    {
        TestClock clock;
        SharedTask<int> shared(failingWork(clock));
        QStringList errors;
        detach(QStringLiteral("test"), awaitSharedError(shared, &errors));
        detach(QStringLiteral("test"), awaitSharedError(shared, &errors));
        clock.advance(10);
        // Both waiters get the error, so it is not used up by the first one to receive it.
        QCOMPARE(errors, (QStringList { QStringLiteral("no connection"), QStringLiteral("no connection") }));
    }

    void testClockFiresTimersInOrderAndOnlyWhenDue()
    {
        TestClock clock;
        QStringList fired;
        clock.schedule(300, [&] {
            fired << QStringLiteral("300");
        });
        // Due at 150, the same moment as the timer set inside the callback below, so a
        // cancellation that failed would show up in the list.
        const auto cancelled = clock.schedule(150, [&] {
            fired << QStringLiteral("cancelled");
        });
        clock.schedule(100, [&] {
            fired << QStringLiteral("100");
            // A timer set by a callback fires within the same advance when due.
            clock.schedule(50, [&] {
                fired << QStringLiteral("150");
            });
        });
        clock.cancel(cancelled);
        clock.advance(299);
        QCOMPARE(fired, (QStringList { QStringLiteral("100"), QStringLiteral("150") }));
        QCOMPARE(clock.monotonicMs(), 299);
        clock.advance(1);
        QCOMPARE(fired.last(), QStringLiteral("300"));
        // The cancelled timer must not be left in the count either.
        QCOMPARE(clock.pendingTimers(), 0);
    }

    void clockTimerRestartCancelsThePreviousOne()
    {
        TestClock clock;
        int fired = 0;
        ClockTimer timer(clock);
        timer.start(400, [&] {
            ++fired;
        });
        clock.advance(300);
        // Restarted at 300, so the due time moves from 400 to 700.
        timer.start(400, [&] {
            ++fired;
        });
        // Brings the clock to 699, past the first due time of 400, which must go by unnoticed; one
        // more step reaches 700.
        clock.advance(399);
        QCOMPARE(fired, 0);
        clock.advance(1);
        QCOMPARE(fired, 1);
        QVERIFY(!timer.isActive());
    }

    void orderedJsonKeepsKeyOrderAndRealFractions_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The fraction keeps a real recognisable as a real to whoever reads the text; 1440 alone
        // would look like an integer.
        QTest::newRow("integral real keeps a fraction") << 1440.0 << QStringLiteral("1440.0");
        QTest::newRow("fraction") << 812.5 << QStringLiteral("812.5");
        // -0.0 and 0.0 compare equal as numbers, so the sign can only be checked in the text.
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("-0.0");
        QTest::newRow("shortest round trip") << 0.1 << QStringLiteral("0.1");
        // Adding .0 to a number with an exponent would give 1e+21.0, which is not valid JSON.
        QTest::newRow("exponent form stays valid") << 1e21 << QStringLiteral("1e+21");
        // JSON has no way to write NaN, so null takes its place.
        QTest::newRow("not a number is null") << std::nan("") << QStringLiteral("null");
    }
    void orderedJsonKeepsKeyOrderAndRealFractions()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(jsonReal(value), text);
    }

    void orderedJsonWritesObjectsInInsertionOrder()
    {
        // The keys are deliberately not in alphabetical order: QJsonObject would sort them, and
        // then w would no longer precede h. Plain integers stay without a fraction, while
        // real(1440) is written as 1440.0.
        const OrderedJson placement(
            OrderedJsonObject { { "v", 1 }, { "x", qint64(-8) }, { "y", 0 }, { "w", OrderedJson::real(1440) }, { "h", OrderedJson::real(900) },
                { "max", false }, { "note", "a \"quoted\"\nline" }, { "list", OrderedJson::strings({ "a", "b" }) }, { "none", nullptr } });
        QCOMPARE(placement.toJson(),
            QStringLiteral(
                "{\"v\":1,\"x\":-8,\"y\":0,\"w\":1440.0,\"h\":900.0,\"max\":false,\"note\":\"a \\\"quoted\\\"\\nline\",\"list\":[\"a\",\"b\"],\"none\":null}"));
    }

    void enumTextIsTypeDotMember()
    {
        QCOMPARE(enumText(probe::SampleOutcome::ok), QStringLiteral("SampleOutcome.ok"));
        QCOMPARE(enumText(probe::SampleOutcome::emailNotConfirmed), QStringLiteral("SampleOutcome.emailNotConfirmed"));
        QCOMPARE(enumFromMember<probe::SampleOutcome>(QStringLiteral("emailNotConfirmed")), probe::SampleOutcome::emailNotConfirmed);
        // An unknown name gives an empty optional, not some default member.
        QVERIFY(!enumFromMember<probe::SampleOutcome>(QStringLiteral("nope")).has_value());
    }

    void settingsStoreKeepsValuesAcrossInstances()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // The inner block ends the first store before the second is opened on the same path.
            SettingsPreferenceStore store(path);
            store.write(QStringLiteral("vorda.access"), QStringLiteral("{\"user\":\"u1\"}"));
            store.write(QStringLiteral("theme_mode"), QStringLiteral("dark"));
            store.remove(QStringLiteral("theme_mode"));
        }
        SettingsPreferenceStore again(path);
        // The value is JSON full of quotes and braces, so it also shows that the INI file gives
        // such text back unchanged.
        QCOMPARE(again.read(QStringLiteral("vorda.access")), std::optional<QString>(QStringLiteral("{\"user\":\"u1\"}")));
        QVERIFY(!again.read(QStringLiteral("theme_mode")).has_value());
        // Both read bits must be off: the file may be read by its owner, not by the group or by
        // others.
        const auto others = QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup);
        QVERIFY(!others);
    }

    void settingsStoreTellsAWriteThatFailed()
    {
        // The file's folder cannot be made, its parent being a file: no permission bits
        // involved, so the write fails for root as well.
        QTemporaryDir dir;
        // The same path serves as a file first and then as the folder of the store's file, which
        // is what makes the write impossible.
        const QString notAFolder = dir.filePath(QStringLiteral("not-a-folder"));
        QFile blocker(notAFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsPreferenceStore store(notAFolder + QStringLiteral("/prefs.ini"));
        QVERIFY_THROWS_EXCEPTION(PreferenceError, store.write(QStringLiteral("k"), QStringLiteral("v")));
        // The failed write must not have replaced the blocking file with a folder.
        QVERIFY(QFileInfo(notAFolder).isFile());
    }

    void settingsStoreTellsEachWriteItsOwnOutcome_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("full");
        QTest::newRow("a moment of a full disk") << QByteArray("[General]\nkept=0\n") << true;
        // The bracket is not closed, which makes the line malformed; the key after it is still
        // expected to survive, as unclosed/other.
        QTest::newRow("a malformed line") << QByteArray("[General]\nkept=0\n[unclosed\nother=1\n") << false;
        QTest::newRow("a malformed line, then a moment of a full disk") << QByteArray("[General]\nkept=0\n[unclosed\nother=1\n") << true;
    }

    void settingsStoreTellsEachWriteItsOwnOutcome()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, full);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // The inner block closes the file, so its bytes are on disk before the store opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        SettingsPreferenceStore store(path);
        // Even with the malformed line the store must be able to read the keys that are there.
        QCOMPARE(store.read(QStringLiteral("kept")), std::optional(QStringLiteral("0")));

        bool firstFailed = false;
        bool removalFailed = false;
        {
            // Holds a FullDisk only in the rows that ask for one. The block ends it before the
            // next writes, so those find room again; emplace builds it in place because it cannot
            // be copied.
            std::optional<FullDisk> disk;
            if (full)
                disk.emplace();
            firstFailed = fails([&] {
                store.write(QStringLiteral("first"), QStringLiteral("1"));
            });
            removalFailed = fails([&] {
                store.remove(QStringLiteral("kept"));
            });
        }
        // Where the disk is not full both calls must succeed, malformed line or not: trouble found
        // while reading is not to be reported as a failed write.
        QCOMPARE(firstFailed, full);
        QCOMPARE(removalFailed, full);
        // These writes come after the disk has room again, so an earlier failure must not be
        // reported a second time here.
        QVERIFY(!fails([&] {
            store.write(QStringLiteral("second"), QStringLiteral("2"));
        }));
        QVERIFY(!fails([&] {
            store.write(QStringLiteral("third"), QStringLiteral("3"));
        }));

        const OnDisk disk = onDisk(path);
        // Holds for the malformed rows as well: after a successful write the file must read back
        // without an error.
        QVERIFY(disk.clean);
        QCOMPARE(disk.values.value(QStringLiteral("second")), QStringLiteral("2"));
        QCOMPARE(disk.values.value(QStringLiteral("third")), QStringLiteral("3"));
        // The calls that failed changed nothing, and did not reach the disk later with the
        // others; the store reads what the disk holds.
        QCOMPARE(disk.values.contains(QStringLiteral("first")), !full);
        // With a full disk the removal failed, so kept is still there and first never arrived;
        // otherwise it is the other way round.
        QCOMPARE(disk.values.contains(QStringLiteral("kept")), full);
        if (before.contains("other"))
            QCOMPARE(disk.values.value(QStringLiteral("unclosed/other")), QStringLiteral("1"));
        // The store's own view is checked too, since a failed write could linger in memory and be
        // read back although the disk never got it.
        QCOMPARE(store.read(QStringLiteral("first")).has_value(), !full);
        QCOMPARE(store.read(QStringLiteral("kept")).has_value(), full);
        for (const auto &[key, value] : disk.values.asKeyValueRange())
            QCOMPARE(store.read(key), std::optional(value));
    }

    void registryFindsPermanentAndLazyServices()
    {
        ServiceRegistry registry;
        QVERIFY(!registry.isRegistered<Service>());
        // Asking for a service nobody registered throws; find returns a reference and so has no
        // way to say that there is none.
        QVERIFY_THROWS_EXCEPTION(StateError, registry.find<Service>());
        int built = 0;
        registry.registerLazy<Service>([&built] {
            ++built;
            return std::make_shared<Service>(Service { 7 });
        });
        QCOMPARE(built, 0);
        QCOMPARE(registry.find<Service>().value, 7);
        QCOMPARE(registry.find<Service>().value, 7);
        // The factory runs at the first find, and the second find gets the same object.
        QCOMPARE(built, 1);
        // Dropping removes the registration even though the service has already been built.
        registry.dropLazy<Service>();
        QVERIFY(!registry.isRegistered<Service>());

        registry.registerService(std::make_shared<Service>(Service { 9 }));
        // A service registered directly is not lazy, so this leaves it in place and the value
        // stays 9.
        registry.dropLazy<Service>();
        QCOMPARE(registry.find<Service>().value, 9);
        // A type can be registered once; a second attempt throws rather than replacing the service
        // others may already be using.
        QVERIFY_THROWS_EXCEPTION(StateError, registry.registerService(std::make_shared<Service>()));
    }

    void soundPlayerNeverFailsAndTellsEachProblemOnce()
    {
        LogCapture log;
        bool output = false;
        // The player is given a function, not a value, so changing output later is enough to make
        // a device appear. output is declared first because the lambda refers to it.
        EffectSoundPlayer player([&output] {
            return output;
        });
        const QUrl missing = QUrl::fromLocalFile(QStringLiteral("/nonexistent/scan_good.wav"));
        player.prepare(missing);
        player.play(missing);
        player.play(missing);
        // One prepare and two plays met the same problem, yet only one line is logged.
        QCOMPARE(log.lines(), QStringList { QStringLiteral("sound: no audio output") });

        output = true; // a device came; the source is still missing
        log.clear();
        player.play(missing);
        player.play(missing);
        // A failed load is reported later through the event loop, so the check is repeated until
        // the line appears or the time runs out.
        QTRY_COMPARE(log.lines(), QStringList { QStringLiteral("sound: file:///nonexistent/scan_good.wav did not load") });
    }

    void logLinesAreOneLine()
    {
        LogCapture log;
        vordaLog(QStringLiteral("window placement"), QStringLiteral("bad\nvalue"));
        // The line break turns into a space, so one call cannot spread over two log lines.
        QCOMPARE(log.lines(), QStringList { QStringLiteral("window placement: bad value") });
    }
};

// Starts a core application without a GUI. The moc file has to be included below it because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(PlatformCoreTest)
#include "platform_core_test.moc"
