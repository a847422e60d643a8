/*
 * Carries a signal from its handler into the event loop over a socket pair: the handler writes a
 * byte to one end, and a notifier on the other end reads it and quits. The application object must
 * exist before the call, since it owns the notifier.
 */
#include "quit_on_signal.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vorda {

#ifdef Q_OS_UNIX
namespace {

int g_pipe[2] = { -1, -1 };

void onSignal(int)
{
    const char c = 1;
    // Only async-signal-safe work here: wake the event loop through the socket.
    [[maybe_unused]] auto n = ::write(g_pipe[0], &c, 1);
}

} // namespace

void quitOnTerminationSignals()
{
    // A repeated call finds the pair already made and leaves the one notifier in place.
    if (g_pipe[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char c;
        // The byte must be taken out, or the notifier would keep firing.
        [[maybe_unused]] auto n = ::read(g_pipe[1], &c, 1);
        QCoreApplication::quit();
    });
    // The handlers are installed last, when the pair and its reader are ready.
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
#else
void quitOnTerminationSignals()
{
}
#endif

} // namespace vorda
