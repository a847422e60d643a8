#include <QDir>
#include <QProcess>
#include <QTest>
#include <csignal>

// The application binary, started as a user would (offscreen), keeps running
// until it is asked to stop, then ends cleanly.
class AppStartTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAndQuitsWhenAsked()
    {
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), QDir::tempPath() + QStringLiteral("/vorda-app-start-test"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(VORDA_APP_BINARY), {});
        QVERIFY(app.waitForStarted(5000));
        QVERIFY2(!app.waitForFinished(1500), app.readAllStandardError().constData());
        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(AppStartTest)
#include "app_start_test.moc"
