#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

namespace vorda {

// What every controller of the section's pages tells on its message line: the sentence
// after a failed action (problem) and after a successful one (notice). The page shows
// the problem when there is one, else the notice.
class PageController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString problem READ problemText NOTIFY messagesChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY messagesChanged)

public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<QString> &problem() const
    {
        return m_problem;
    }
    [[nodiscard]] const std::optional<QString> &notice() const
    {
        return m_notice;
    }
    [[nodiscard]] QString problemText() const
    {
        return m_problem.value_or(QString());
    }
    [[nodiscard]] QString noticeText() const
    {
        return m_notice.value_or(QString());
    }

Q_SIGNALS:
    void messagesChanged();

protected:
    void setProblem(const std::optional<QString> &text)
    {
        if (assign(m_problem, text))
            emit messagesChanged();
    }
    void setNotice(const std::optional<QString> &text)
    {
        if (assign(m_notice, text))
            emit messagesChanged();
    }
    // After a failed action: the sentence of the server's refusal, else the action's own
    // sentence about the connection.
    void setProblemFor(const std::exception_ptr &failure, const QString &connectionSentence);
    [[nodiscard]] static QString problemSentence(const std::exception_ptr &failure, const QString &connectionSentence);
    // For an answer that came after its page closed: what the page would have said goes
    // to the log under area, since no page is left to tell it.
    static void tellAfterClose(const QString &area, const QString &sentence);
    // Sets the field; true when that changed it, so that the caller emits only then.
    template<typename T> static bool assign(T &field, T value)
    {
        if (field == value)
            return false;
        field = std::move(value);
        return true;
    }

private:
    std::optional<QString> m_problem;
    std::optional<QString> m_notice;
};

} // namespace vorda
