#include "frame_wait.h"

#include <QMetaMethod>
#include <QPointer>
#include <QWindow>
#include <coroutine>
#include <memory>

namespace vorda {

namespace {

struct FrameState {
    bool done = false;
    std::coroutine_handle<> waiting;
    void finish()
    {
        if (done)
            return;
        done = true;
        if (auto h = std::exchange(waiting, {}))
            h.resume();
    }
};

// Holds no owning copy: GCC 12 destroys a braced temporary in a co_await operand
// twice, which would release the shared state one time too many.
struct FrameAwaiter {
    FrameState *state;
    bool await_ready() const noexcept
    {
        return state->done;
    }
    void await_suspend(std::coroutine_handle<> h) noexcept
    {
        state->waiting = h;
    }
    void await_resume() const noexcept
    {
    }
};

} // namespace

// Receives frameSwapped() of a window found by name: the platform layer does not
// link Qt Quick. Queued to this thread when the frame ends on the render thread.
class FrameListener : public QObject
{
    Q_OBJECT

public:
    explicit FrameListener(std::shared_ptr<FrameState> state)
        : m_state(std::move(state))
    {
    }

public slots:
    void frame()
    {
        m_state->finish();
    }

private:
    std::shared_ptr<FrameState> m_state;
};

QCoro::Task<> afterNextFrame(QWindow *window, Clock &clock, qint64 fallbackMs)
{
    auto state = std::make_shared<FrameState>();
    auto *listener = new FrameListener(state);
    if (window) {
        const QMetaObject *meta = window->metaObject();
        const int signal = meta->indexOfSignal("frameSwapped()");
        if (signal >= 0) {
            QObject::connect(window, meta->method(signal), listener, listener->metaObject()->method(listener->metaObject()->indexOfSlot("frame()")));
            if (meta->indexOfMethod("update()") >= 0)
                QMetaObject::invokeMethod(window, "update", Qt::QueuedConnection);
            else
                window->requestUpdate();
        }
    }
    const std::weak_ptr<const void> clockAlive = clock.lifetime();
    const Clock::TimerId timer = clock.schedule(fallbackMs, [state] {
        state->finish();
    });
    co_await FrameAwaiter { state.get() };
    // The caller's clock may have gone meanwhile, and its timers with it.
    if (!clockAlive.expired())
        clock.cancel(timer);
    // This may run inside the listener's own slot; a later frame finds the state
    // done and does nothing.
    listener->deleteLater();
}

} // namespace vorda

#include "frame_wait.moc"
