#pragma once

// What the benchmarks share: tasks run to their end in a nested event loop, the meter of
// the event loop's stalls, the test backend program started for a run and the repository
// over it.

#include "preference_store.h"
#include "store/vorda_repository.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>

namespace vorda::bench {

// Runs a task in a nested event loop; rethrows its failure.
template<typename T> QCoro::Task<> into(QCoro::Task<T> task, std::optional<T> *out, std::exception_ptr *error, bool *done)
{
    try {
        out->emplace(co_await std::move(task));
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}
inline QCoro::Task<> intoVoid(QCoro::Task<> task, std::exception_ptr *error, bool *done)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}
inline void spinUntil(const bool &done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}
template<typename T> T run(QCoro::Task<T> task)
{
    std::optional<T> out;
    std::exception_ptr error;
    bool done = false;
    into<T>(std::move(task), &out, &error, &done);
    spinUntil(done);
    if (error)
        std::rethrow_exception(error);
    return std::move(*out);
}
inline void runVoid(QCoro::Task<> task)
{
    std::exception_ptr error;
    bool done = false;
    intoVoid(std::move(task), &error, &done);
    spinUntil(done);
    if (error)
        std::rethrow_exception(error);
}

// Turns the event loop until the condition holds; false after the time-out.
inline bool spinUntil(const std::function<bool()> &condition, qint64 timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The longest time the event loop was late for a 5 ms tick.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_worstNs = std::max(m_worstNs, now - m_last - 5000000);
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_worstNs = 0;
        m_timer.start();
    }
    double stopMs()
    {
        m_timer.stop();
        return double(std::max<qint64>(0, m_worstNs)) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worstNs = 0;
};

// The test backend's address and public key, as its first two lines of output say.
struct BenchBackend {
    QUrl base;
    QString key;
};

// Starts the test backend program with the arguments; none (and a line on stderr) when it
// does not start or says nothing.
inline std::optional<BenchBackend> startBenchBackend(QProcess &server, const QString &program, const QStringList &arguments)
{
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(program, arguments);
    if (!server.waitForStarted(10000)) {
        std::fprintf(stderr, "bench: cannot start %s\n", qPrintable(program));
        return std::nullopt;
    }
    QByteArray lines;
    while (lines.count('\n') < 2 && server.waitForReadyRead(120000))
        lines += server.readAllStandardOutput();
    const QList<QByteArray> first = lines.split('\n');
    if (first.size() < 2) {
        std::fprintf(stderr, "bench: the test backend said nothing\n");
        return std::nullopt;
    }
    QString key = QString::fromUtf8(first.at(1).trimmed());
    key.remove(QStringLiteral("public key:"));
    return BenchBackend { QUrl(QString::fromUtf8(first.at(0).trimmed())), key.trimmed() };
}

// The options of a run's repository over the backend, its files in the folder.
inline RepositoryOptions benchRepositoryOptions(const BenchBackend &backend, const QString &folder, PreferenceStore &preferences)
{
    RepositoryOptions options;
    options.environment = [base = backend.base, key = backend.key] {
        return RepositoryEnvironment { QStringLiteral("bench"), base.toString(), key };
    };
    options.supportFolder = folder;
    options.preferences = &preferences;
    return options;
}

// Signs the demo data's inspector in to the process's repository.
inline void signInDemoInspector()
{
    run(VordaRepository::requireRepository().backend().auth().signInWithPassword(QStringLiteral("inspector@example.org"), QStringLiteral("Vorda-demo-2024")));
}

} // namespace vorda::bench
