/*
 * Replaces the three static seams of CameraGate with lambdas that count their calls and answer
 * from the test's own fields, then compares what a gate shows with what was answered. init()
 * installs the seams afresh before each test row; a test sets the fields, builds a gate with
 * gate() and reads its status, text and button. The answers are coroutines on a TestClock: with no
 * delay they have come by the time gate() returns, with a delay they come when the test advances
 * the clock.
 */
#include "clock.h"
#include "desktop/app_lifecycle.h"
#include "detach.h"
#include "screens/box_scan/camera_gate.h"

#include <QTest>
#include <optional>

using namespace vorda;

namespace {

using Status = CameraGate::Status;
using Answer = CameraPermission;

const QString reason = QStringLiteral("VORDA Inspect reads the case labels with the camera. Nothing else is recorded.");

// A QCoro task runs as soon as it is called, so with ms at 0 it never suspends and the answer is
// ready on return. The answer is a copy in the coroutine; the clock is a pointer and must outlive
// the wait.
QCoro::Task<Answer> statusLater(Clock *clock, qint64 ms, Answer answer)
{
    if (ms > 0)
        co_await clock->sleep(ms);
    co_return answer;
}

// An empty optional is an answer of its own here: the request ended without one, which the gate
// treats like a denial.
QCoro::Task<std::optional<Answer>> requestLater(Clock *clock, qint64 ms, std::optional<Answer> answer)
{
    if (ms > 0)
        co_await clock->sleep(ms);
    co_return answer;
}

} // namespace

// Needed for the QTest column of this type. It stands outside the namespaces because the macro
// specializes a template of Qt's own.
Q_DECLARE_METATYPE(std::optional<vorda::CameraPermission>)

// The gate through its three seams: what the system answers, and what the gate shows.
class CameraGateTest : public QObject
{
    Q_OBJECT

    TestClock m_clock;
    // The tests emit its resumed() by hand to play the return to the app.
    AppLifecycle m_lifecycle;
    Answer m_status = Answer::granted; // what the status seam answers now
    std::optional<Answer> m_request; // what a request answers
    qint64 m_delayMs = 0; // how long an answer takes
    // The counters show whether the gate asked at all, which its status alone would not tell.
    int m_statusAsked = 0;
    int m_requested = 0;
    int m_settingsOpened = 0;

    // The first status question has gone out when this returns, so m_status and m_delayMs must be
    // set before the call.
    std::unique_ptr<CameraGate> gate()
    {
        auto made = std::make_unique<CameraGate>(m_lifecycle);
        made->setReason(reason);
        return made;
    }

private slots:
    void init()
    {
        // QtTest runs all functions and rows on one object, so whatever a test changed has to be
        // put back here.
        m_status = Answer::granted;
        m_request.reset();
        m_delayMs = 0;
        m_statusAsked = m_requested = m_settingsOpened = 0;
        // The fields are read when the gate asks: a later change of m_status shows in the next
        // question, not in an answer already on its way.
        CameraGate::cameraStatusSeam() = [this] {
            ++m_statusAsked;
            return statusLater(&m_clock, m_delayMs, m_status);
        };
        CameraGate::cameraRequestSeam() = [this] {
            ++m_requested;
            return requestLater(&m_clock, m_delayMs, m_request);
        };
        CameraGate::openSettingsSeam() = [this] {
            ++m_settingsOpened;
        };
    }
    void cleanupTestCase()
    {
        // The lambdas capture this, and the static seams would otherwise keep them after the test
        // object is gone.
        CameraGate::cameraStatusSeam() = nullptr;
        CameraGate::cameraRequestSeam() = nullptr;
        CameraGate::openSettingsSeam() = nullptr;
    }

    void showsWhatTheSystemAnswers_data()
    {
        QTest::addColumn<Answer>("status");
        QTest::addColumn<bool>("request"); // the panel's button is pressed
        QTest::addColumn<std::optional<Answer>>("requestAnswer");
        QTest::addColumn<Status>("shows");
        QTest::addColumn<bool>("deniedOnce");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("buttonKey");

        const std::optional<Answer> none;
        const QString blocked
            = QStringLiteral("The camera is blocked for this app. Allow it in the phone's settings, then come back. Or type the codes below.");
        const QString afterDenial = QStringLiteral("Without the camera, type the codes below. ") + reason;
        QTest::newRow("granted") << Answer::granted << false << none << Status::granted << false << "camera-granted"
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("limited counts as granted") << Answer::limited << false << none << Status::granted << false << "camera-granted"
                                                   << ""
                                                   << ""
                                                   << "";
        QTest::newRow("denied may be asked") << Answer::denied << false << none << Status::ask << false << "camera-ask" << reason << "Allow the camera"
                                             << "camera-allow";
        QTest::newRow("provisional may be asked") << Answer::provisional << false << none << Status::ask << false << "camera-ask" << reason
                                                  << "Allow the camera"
                                                  << "camera-allow";
        QTest::newRow("permanently denied") << Answer::permanentlyDenied << false << none << Status::blocked << false << "camera-blocked" << blocked
                                            << "Open settings"
                                            << "camera-settings";
        QTest::newRow("restricted") << Answer::restricted << false << none << Status::blocked << false << "camera-blocked" << blocked << "Open settings"
                                    << "camera-settings";
        // The rows with a request start from denied, because the button asks for the camera only
        // in Status::ask.
        QTest::newRow("asked and allowed") << Answer::denied << true << std::optional(Answer::granted) << Status::granted << false << "camera-granted"
                                           << ""
                                           << ""
                                           << "";
        QTest::newRow("asked and denied") << Answer::denied << true << std::optional(Answer::denied) << Status::ask << true << "camera-ask" << afterDenial
                                          << "Allow the camera"
                                          << "camera-allow";
        // No answer ends like a plain denial: the gate may still be asked, deniedOnce is set and
        // the text gets its extra first sentence.
        QTest::newRow("asked without an answer") << Answer::denied << true << none << Status::ask << true << "camera-ask" << afterDenial << "Allow the camera"
                                                 << "camera-allow";
        // A permanent denial leads to blocked and leaves deniedOnce false, unlike the denial
        // above.
        QTest::newRow("asked and denied for good") << Answer::denied << true << std::optional(Answer::permanentlyDenied) << Status::blocked << false
                                                   << "camera-blocked" << blocked << "Open settings"
                                                   << "camera-settings";
    }
    void showsWhatTheSystemAnswers()
    {
        QFETCH(Answer, status);
        QFETCH(bool, request);
        QFETCH(std::optional<Answer>, requestAnswer);
        QFETCH(Status, shows);
        QFETCH(bool, deniedOnce);
        QFETCH(QString, panel);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, buttonKey);

        m_status = status;
        m_request = requestAnswer;
        const auto g = gate();
        // With m_delayMs at 0 the request is finished when pressButton() returns, so the checks
        // below need no waiting.
        if (request)
            g->pressButton();
        QCOMPARE(g->status(), shows);
        QCOMPARE(g->deniedOnce(), deniedOnce);
        QCOMPARE(g->panelKey(), panel);
        QCOMPARE(g->text(), text);
        QCOMPARE(g->buttonText(), button);
        QCOMPARE(g->buttonKey(), buttonKey);
        QCOMPARE(m_requested, request ? 1 : 0);
        QCOMPARE(m_settingsOpened, 0);
    }

    void blockedTurnsGrantedBackFromTheSettings()
    {
        m_status = Answer::permanentlyDenied;
        const auto g = gate();
        QCOMPARE(g->status(), Status::blocked);
        // The same button opens the settings when the gate is blocked; it must not send a request.
        g->pressButton();
        QCOMPARE(m_settingsOpened, 1);
        QCOMPARE(m_requested, 0);

        emit m_lifecycle.resumed(); // back, nothing changed
        QCOMPARE(g->status(), Status::blocked);
        m_status = Answer::granted; // allowed in the settings
        emit m_lifecycle.resumed();
        QCOMPARE(g->status(), Status::granted);
        // One question when the gate was made, and one for each of the two returns.
        QCOMPARE(m_statusAsked, 3);
        emit m_lifecycle.resumed(); // granted: not asked again
        QCOMPARE(m_statusAsked, 3);
    }

    void checksWhileTheFirstAnswerIsAwaited()
    {
        m_delayMs = 500;
        const auto g = gate();
        QCOMPARE(g->status(), Status::checking);
        QCOMPARE(g->panelKey(), QStringLiteral("camera-checking"));
        QCOMPARE(g->text(), QString());
        QCOMPARE(g->buttonKey(), QString());
        g->pressButton(); // no button while checking
        // Both counters only grow from 0, so a sum of 0 means that neither was touched.
        QCOMPARE(m_requested + m_settingsOpened, 0);
        m_clock.advance(500);
        QCOMPARE(g->status(), Status::granted);
    }

    void anAnswerAfterTheGateIsGoneChangesNothing()
    {
        m_status = Answer::denied;
        // Made while the delay is still 0, so its first answer is already in. Only the request and
        // the question after resumed() are slow.
        auto g = gate();
        m_delayMs = 500;
        m_request = Answer::granted;
        // The request is not awaited here, since it has to be still under way when the gate is
        // destroyed.
        detach(QStringLiteral("camera"), g->request());
        emit m_lifecycle.resumed();
        QCOMPARE(m_statusAsked, 2);
        g.reset();
        m_clock.advance(500); // both answers come to a gate that is gone
        QCOMPARE(m_clock.pendingTimers(), 0);
    }
};

QTEST_GUILESS_MAIN(CameraGateTest)
#include "camera_gate_test.moc"
