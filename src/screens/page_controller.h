#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace vorda {

class AccessSource;
class CounterWatch;
class Refusal;

// What every page's controller shares.
//
// Its lifetime: made by its route's binding as a shared object (the controller's create
// makes it and starts it) and closed when the route closes. A run under way keeps it
// alive (keep()) and finishes; a closed controller starts nothing new, shows nothing more
// and touches no page.
//
// Its message line: the sentence after a failed action (problem) and after a successful
// one (notice); the page shows the problem when there is one, else the notice. Once the
// page closed, what the line would have said goes to the log instead, since no page is
// left to tell it.
//
// Its access: the app's published access, for the permissions its page tests.
class PageController : public QObject, public std::enable_shared_from_this<PageController>
{
    Q_OBJECT
    Q_PROPERTY(QString problem READ problemText NOTIFY messagesChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY messagesChanged)

public:
    // How a page words a refusal of the server.
    using RefusalText = QString (*)(const Refusal &);
    // The watch of a page's views: it runs the reload it is given whenever one of them
    // changes; none without live sync.
    using ViewWatch = std::function<std::unique_ptr<CounterWatch>(std::function<void()>)>;

    ~PageController() override;

    // Ends the watch and what closing() ends; runs under way finish.
    void close();
    [[nodiscard]] bool isClosed() const
    {
        return m_closed;
    }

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

    // Every controller is made this way, from its create: held by a shared pointer, so
    // that its runs can keep it, then started.
    template<class T> static std::shared_ptr<T> started(T *made)
    {
        std::shared_ptr<T> controller(made);
        static_cast<PageController &>(*controller).start();
        return controller;
    }
    // The watches and the first reads.
    virtual void start() = 0;
    // What start set up besides the views' watch ends here.
    virtual void closing()
    {
    }

    [[nodiscard]] const QString &area() const
    {
        return m_area;
    }
    // Starts a run that nobody awaits; its failure is logged under the area.
    void run(QCoro::Task<> task) const;

    // This controller, held by a run for as long as it runs.
    template<typename T> std::shared_ptr<T> keep(T *self)
    {
        return std::static_pointer_cast<T>(self->shared_from_this());
    }
    // A weak handle for callbacks that must not keep the controller.
    template<typename T> std::weak_ptr<T> weakOf(T *self)
    {
        return keep(self);
    }

    // A controller's reload: one of its members, or a call of one. Not deduced, so that a
    // member function converts.
    template<class T> using Reload = std::type_identity_t<std::function<QCoro::Task<>(T &)>>;

    // Runs reload whenever one of the views that watch covers changes, until the close.
    template<class T> void watchViews(T *self, Reload<T> reload, const ViewWatch &watch)
    {
        setWatch(watch, reloader(self, std::move(reload)));
    }
    // The same, and the first reload now.
    template<class T> void loadAndWatch(T *self, Reload<T> reload, const ViewWatch &watch)
    {
        const std::function<void()> again = reloader(self, std::move(reload));
        setWatch(watch, again);
        again();
    }

    void setProblem(const std::optional<QString> &text);
    void setNotice(const std::optional<QString> &text);
    // After a failed action: a refusal of the server in the page's words, anything else
    // as the action's sentence about the connection (and the failure in the log).
    void setProblemFor(const std::exception_ptr &failure, const QString &connectionSentence);
    // What the page would have said, had it still been there to say it.
    void tellAfterClose(const QString &sentence) const;

    // Sets the field; true when that changed it, so that the caller emits only then.
    template<typename T> static bool assign(T &field, T value)
    {
        if (field == value)
            return false;
        field = std::move(value);
        return true;
    }

private:
    template<class T> std::function<void()> reloader(T *self, Reload<T> reload)
    {
        return [weak = weakOf(self), reload = std::move(reload)] {
            if (const std::shared_ptr<T> alive = weak.lock(); alive && !alive->isClosed())
                alive->run(reload(*alive));
        };
    }
    void setWatch(const ViewWatch &watch, std::function<void()> reload);
    // The problem or the notice; once closed, the log.
    void setMessage(std::optional<QString> &line, const std::optional<QString> &text);

    QString m_area;
    QPointer<AccessSource> m_access;
    RefusalText m_refusalText;
    std::unique_ptr<CounterWatch> m_watch;
    bool m_closed = false;
    std::optional<QString> m_problem;
    std::optional<QString> m_notice;
};

} // namespace vorda
