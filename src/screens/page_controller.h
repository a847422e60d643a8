#pragma once

#include "screens/page_lifetime.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>

namespace vorda {

class AccessSource;
class Refusal;

// What every page's controller shares besides its lifetime (PageLifetime).
//
// Its message line: the sentence after a failed action (problem) and after a successful
// one (notice); the page shows the problem when there is one, else the notice. Once the
// page closed, what the line would have said goes to the log instead, since no page is
// left to tell it.
//
// Its access: the app's published access, for the permissions its page tests; a closed
// controller hears no more of it.
class PageController : public PageLifetime
{
    Q_OBJECT
    Q_PROPERTY(QString problem READ problemText NOTIFY messagesChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY messagesChanged)

public:
    // How a page words a refusal of the server.
    using RefusalText = QString (*)(const Refusal &);

    ~PageController() override;

    // False without a published access.
    [[nodiscard]] bool hasPermission(const QString &key) const;
    // The published access's place name; empty without one.
    [[nodiscard]] QString placeName() const;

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

signals:
    void accessChanged();
    void messagesChanged();

protected:
    // area: the page's name in the log. access: the published access; null means none
    // (nothing is permitted). refusalText: how the page words a refusal of the server.
    PageController(QString area, AccessSource *access, RefusalText refusalText);

    void setProblem(const std::optional<QString> &text);
    void setNotice(const std::optional<QString> &text);
    // After a failed action: a refusal of the server in the page's words, anything else
    // as the action's sentence about the connection (and the failure in the log). For a
    // run's catch (...): a run that its page's close ends goes on ending.
    void setProblemFor(const std::exception_ptr &failure, const QString &connectionSentence);

    // Sets the field; true when that changed it, so that the caller emits only then.
    template<typename T> static bool assign(T &field, T value)
    {
        if (field == value)
            return false;
        field = std::move(value);
        return true;
    }

private:
    // The problem or the notice; once closed, the log.
    void setMessage(std::optional<QString> &line, const std::optional<QString> &text);

    QPointer<AccessSource> m_access;
    RefusalText m_refusalText;
    std::optional<QString> m_problem;
    std::optional<QString> m_notice;
};

} // namespace vorda
