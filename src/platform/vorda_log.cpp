/*
 * Joins an area and a detail into one line and gives it to the installed sink, or to stderr when
 * none is set. The sink is one process-wide function guarded by a mutex; LogCapture swaps itself
 * in on construction and puts the former sink back on destruction.
 */
#include "vorda_log.h"

#include <QMutex>
#include <cstdio>

namespace vorda {

namespace {

QMutex &sinkMutex()
{
    static QMutex m;
    return m;
}

LogSink &currentSink()
{
    static LogSink sink;
    return sink;
}

} // namespace

void vordaLog(const QString &area, const QString &detail)
{
    // A line is one line: embedded breaks would let outside text forge entries.
    QString line = area + QStringLiteral(": ") + detail;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Copied under the lock but called after its release, so a sink that calls setLogSink does not
    // block on the mutex.
    LogSink sink;
    {
        QMutexLocker lock(&sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

LogSink setLogSink(LogSink sink)
{
    QMutexLocker lock(&sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture()
{
    m_previous = setLogSink([this](const QString &line) {
        m_lines.append(line);
    });
}

LogCapture::~LogCapture()
{
    setLogSink(std::move(m_previous));
}

bool LogCapture::contains(const QString &text) const
{
    for (const QString &line : m_lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace vorda
