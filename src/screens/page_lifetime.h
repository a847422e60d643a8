#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace vorda {

class CounterWatch;
class PageLifetime;

// How a run of a page ends when its page closed while the run waited: thrown by the page's
// stillOpen, caught by the page's run and held. It keeps the page's controller alive until
// the run has unwound. Not a std::exception, so that a handler of those lets it pass.
class PageClosed
{
public:
    explicit PageClosed(std::shared_ptr<const PageLifetime> page)
        : m_page(std::move(page))
    {
    }

private:
    std::shared_ptr<const PageLifetime> m_page;
};

// The lifetime every page's controller shares.
//
// Made by its route's binding as a shared object (the controller's create makes it and
// starts it) and closed when the route closes. A closed controller starts nothing new and
// touches no page: each wait of its runs goes through stillOpen, which holds the controller
// while the run waits and, once the page has closed, tells the log what arrived ("<area>:
// after its page closed: …") and ends the run (PageClosed) instead of resuming into the page.
// The page's runs start through run (held to their end), or, awaited from outside the page,
// through held.
class PageLifetime : public QObject, public std::enable_shared_from_this<PageLifetime>
{
    Q_OBJECT

public:
    // The watch of a page's views: it runs the reload it is given whenever one of them
    // changes; none without live sync.
    using ViewWatch = std::function<std::unique_ptr<CounterWatch>(std::function<void()>)>;

    ~PageLifetime() override;

    // Ends the watch and what closing() ends; a run under way ends at its next wait.
    void close();
    [[nodiscard]] bool isClosed() const
    {
        return m_closed;
    }

protected:
    // area: the page's name in the log.
    explicit PageLifetime(QString area);

    // Every controller is made this way, from its create: held by a shared pointer, so
    // that its runs can hold it, then started.
    template<class T> static std::shared_ptr<T> started(T *made)
    {
        std::shared_ptr<T> controller(made);
        static_cast<PageLifetime &>(*controller).start();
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

    // Starts a run that nobody awaits, held to its end: the close of its page ends it
    // quietly, any other failure is logged under the area (or the one given).
    void run(QCoro::Task<> task);
    void run(const QString &area, QCoro::Task<> task);
    // The run, holding this controller to its end; the close of its page ends it quietly.
    // What a page hands out of a run that someone outside it awaits (the scan road's
    // reload of the inspection).
    QCoro::Task<> held(QCoro::Task<> task);

    // The one way a run of the page waits: for work (a read, a call, a page it opened,
    // another of its runs), holding this controller meanwhile. While the page is open, what
    // the work gives or throws. Once it has closed, the log gets what arrived (told, when the
    // work succeeded and its outcome still needs saying; the failure, when it failed) and the
    // run ends with PageClosed. A run of the page that ended so passes its PageClosed on.
    template<class T> QCoro::Task<T> stillOpen(QCoro::Task<T> work, std::optional<QString> told = std::nullopt)
    {
        const std::shared_ptr<PageLifetime> self = shared_from_this();
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            value.emplace(co_await std::move(work));
        } catch (const PageClosed &) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        self->afterWait(failure, told);
        co_return std::move(*value);
    }
    QCoro::Task<> stillOpen(QCoro::Task<> work, std::optional<QString> told = std::nullopt);

    // For a run's catch (...): the failure goes to the log under the area; a run that its
    // page's close ends goes on ending.
    void logFailure(const std::exception_ptr &failure) const;

    // What a run undoes on its page at its end, also when it fails (a busy flag cleared);
    // left undone once the page has closed, since nothing more reaches it.
    template<class F> [[nodiscard]] auto undoAtEnd(F undo)
    {
        return qScopeGuard([this, undo = std::move(undo)]() mutable {
            if (!m_closed)
                undo();
        });
    }

    // What the page would have said, had it still been there to say it.
    void tellAfterClose(const QString &sentence) const;

    // A weak handle for callbacks that must not keep the controller.
    template<typename T> std::weak_ptr<T> weakOf(T *self)
    {
        return std::static_pointer_cast<T>(self->shared_from_this());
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

private:
    template<class T> std::function<void()> reloader(T *self, Reload<T> reload)
    {
        return [weak = weakOf(self), reload = std::move(reload)] {
            if (const std::shared_ptr<T> alive = weak.lock(); alive && !alive->isClosed())
                alive->run(reload(*alive));
        };
    }
    void setWatch(const ViewWatch &watch, std::function<void()> reload);
    // After a wait: the failure again while the page is open; once it has closed, the log
    // gets what arrived and PageClosed is thrown.
    void afterWait(const std::exception_ptr &failure, const std::optional<QString> &told);

    QString m_area;
    std::unique_ptr<CounterWatch> m_watch;
    bool m_closed = false;
};

} // namespace vorda
