#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// The application binary, started as a user would (offscreen), keeps running
// until it is asked to stop, then ends cleanly. Each run has a home of its own, so that
// another run at the same time is not taken for the running instance.
QProcessEnvironment appEnvironment()
{
    static const QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    return env;
}

class AppStartTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAndQuitsWhenAsked()
    {
        QProcess app;
        app.setProcessEnvironment(appEnvironment());
        app.start(QStringLiteral(VORDA_APP_BINARY), {});
        QVERIFY(app.waitForStarted(5000));
        QVERIFY2(!app.waitForFinished(1500), app.readAllStandardError().constData());
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

    void aSecondStartHandsItsLinkOverAndEnds()
    {
        QProcess first;
        first.setProcessEnvironment(appEnvironment());
        first.start(QStringLiteral(VORDA_APP_BINARY), {});
        QVERIFY(first.waitForStarted(5000));
        QVERIFY2(!first.waitForFinished(1500), first.readAllStandardError().constData());

        QProcess second;
        second.setProcessEnvironment(appEnvironment());
        second.start(QStringLiteral(VORDA_APP_BINARY), { QStringLiteral("vorda-inspect://join?org=s1") });
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(5000));
        QCOMPARE(first.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(AppStartTest)
#include "app_start_test.moc"
