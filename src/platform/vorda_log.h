#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vorda {

// One plain line "area: detail". There are no levels of our own.
void vordaLog(const QString &area, const QString &detail);

using LogSink = std::function<void(const QString &line)>;

// Replaces where lines go (stderr by default); returns the previous sink.
LogSink setLogSink(LogSink sink);

// Collects every line while it lives; for tests.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] const QStringList &lines() const
    {
        return m_lines;
    }
    [[nodiscard]] bool contains(const QString &text) const;
    void clear()
    {
        m_lines.clear();
    }

private:
    QStringList m_lines;
    LogSink m_previous;
};

} // namespace vorda
