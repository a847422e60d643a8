// vorda-test-backend: the local test backend as a program, for the demo run and benchmarks.
#include "test_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Filled by socketpair in main: onSignal writes to [1] and the event loop reads from [0]. The
// handlers are installed only after that, so they never write to -1.
int signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char c = 1;
    // Only async-signal-safe work here: the event loop reads the pipe and quits.
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vorda-test-backend");

    QCommandLineParser parser;
    parser.setApplicationDescription("Local test backend: auth, REST, realtime and storage on 127.0.0.1.");
    parser.addHelpOption();
    const QCommandLineOption portOption("port", "Port to listen on (0 = any free port).", "N", "0");
    const QCommandLineOption dataOption("data", "Data set: demo or a folder of JSON files.", "demo|DIR", "demo");
    const QCommandLineOption generateOption("generate", "Fill every view with ROWS generated rows in all.", "ROWS");
    const QCommandLineOption seedOption("seed", "Seed of the generated rows.", "S", "1");
    parser.addOptions({ portOption, dataOption, generateOption, seedOption });
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // toUInt clears ok for text such as abc or -1. The upper bound matters because of the quint16
    // cast at start: 65536 would wrap to 0, which asks for any free port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "vorda-test-backend: --port needs a number from 0 to 65535\n");
        return 2;
    }

    vorda::testing::TestBackend backend;
    QString error;
    const QString data = parser.value(dataOption);
    // Exit code 1 stands for a failed load or start, 2 for a bad option value.
    if (!(data == "demo" ? backend.loadDemoData(&error) : backend.loadData(data, &error))) {
        std::fprintf(stderr, "vorda-test-backend: %s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(generateOption)) {
        const int rows = parser.value(generateOption).toInt(&ok);
        const uint seed = parser.value(seedOption).toUInt();
        if (!ok || rows < 0) {
            std::fprintf(stderr, "vorda-test-backend: --generate needs a row count\n");
            return 2;
        }
        // Runs after the data set is loaded and before the server listens, so the first client
        // already meets the generated rows.
        backend.generate(rows, seed);
    }
    if (!backend.start(quint16(port))) {
        std::fprintf(stderr, "vorda-test-backend: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        return 1;
    }
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char c = 0;
        // Takes the byte off the socket; left there, it would keep the notifier firing.
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    std::printf("%s\n", qPrintable(backend.baseUrl().toString()));
    std::printf("public key: %s\n", qPrintable(vorda::testing::TestBackend::publicKey()));
    // Stdout is block-buffered when it is a pipe. Without the flush, a parent process waiting for
    // the URL would read nothing while the event loop runs.
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    backend.stop();
    return code;
}
