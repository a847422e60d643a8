/*
 * Runs the camera into a capture session and passes single frames from the video sink to a
 * one-thread pool that reads labels. onFrame() picks the frames, the worker reads a copy as an
 * image, and the result returns through a queued call that ends the reading and emits detected().
 * The reading flag and the time of the last reading are touched only outside the worker, so they
 * need no lock. Without a camera there is no session, and the setters then only store their
 * values.
 */
#include "camera_scanner.h"

#include "case_label_reader.h"
#include "ui/ui_clock.h"
#include "vorda_log.h"

#include <QCamera>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace vorda {

namespace {

const QString area = QStringLiteral("camera");

} // namespace

CameraScanner::CameraScanner(QObject *parent)
    : CameraScanner(uiClock(), parent)
{
}

CameraScanner::CameraScanner(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    // One thread matches the one reading at a time that m_reading allows.
    m_reader.setMaxThreadCount(1);
    // A camera made without a device fails deep in the media backend: ask first.
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
        fail(QStringLiteral("no camera on this system"));
        return;
    }
    m_camera = std::make_unique<QCamera>(chooseCamera(inputs, QMediaDevices::defaultVideoInput()));
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
        if (error != QCamera::NoError)
            fail(text);
    });
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_camera->setActive(m_active);
}

CameraScanner::~CameraScanner()
{
    if (m_camera)
        m_camera->stop();
    // A reading under way posts its answer to this object: let it end first.
    m_reader.waitForDone();
}

QCameraDevice CameraScanner::chooseCamera(const QList<QCameraDevice> &inputs, const QCameraDevice &fallback)
{
    for (const QCameraDevice &device : inputs) {
        if (device.position() == QCameraDevice::BackFace)
            return device;
    }
    // The fallback is used unless it is null while there are inputs; with no inputs at all the
    // result is the fallback, even a null one.
    return fallback.isNull() && !inputs.isEmpty() ? inputs.first() : fallback;
}

void CameraScanner::setVideoOutput(QObject *output)
{
    if (output == m_videoOutput)
        return;
    m_videoOutput = output;
    if (m_session)
        m_session->setVideoOutput(output);
    setVideoSink(output ? qobject_cast<QVideoSink *>(output->property("videoSink").value<QObject *>()) : nullptr);
    emit videoOutputChanged();
}

void CameraScanner::setVideoSink(QVideoSink *sink)
{
    // The old sink's connection goes first; otherwise frames from both sinks would arrive after a
    // change.
    disconnect(m_frames);
    m_sink = sink;
    if (sink)
        m_frames = connect(sink, &QVideoSink::videoFrameChanged, this, &CameraScanner::onFrame);
}

void CameraScanner::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (m_camera)
        m_camera->setActive(active);
    emit activeChanged();
}

void CameraScanner::toggleTorch()
{
    if (!m_camera)
        return;
    m_torchOn = !m_torchOn;
    m_camera->setTorchMode(m_torchOn ? QCamera::TorchOn : QCamera::TorchOff);
    emit torchOnChanged();
}

void CameraScanner::onFrame(const QVideoFrame &frame)
{
    const qint64 now = m_clock.monotonicMs();
    // After a reading begun at 1000 ms, a frame at 1249 is dropped and one at 1250 is read,
    // provided the earlier reading has ended. The first frame has no earlier time to wait for.
    if (m_reading || !frame.isValid() || (m_lastReadAt && now - *m_lastReadAt < detectionTimeoutMs))
        return;
    QImage picture = frame.toImage();
    if (picture.isNull())
        return;
    // Set only once the picture is known to be usable, so a frame that cannot be converted does
    // not use up the interval.
    m_lastReadAt = now;
    m_reading = true;
    m_reader.start([this, picture = std::move(picture)] {
        QStringList values;
        QString problem;
        // An exception must not leave the pool's thread, and m_reading must be cleared even after
        // a failure, or no later frame would be read.
        try {
            values = readCaseLabels(picture);
        } catch (const std::exception &e) {
            problem = QString::fromUtf8(e.what());
        }
        // Delivered on the UI thread; dropped with this object (which waits for this run).
        QMetaObject::invokeMethod(
            this,
            [this, values = std::move(values), problem = std::move(problem)] {
                m_reading = false;
                if (!problem.isEmpty())
                    vordaLog(area, QStringLiteral("reading failed: ") + problem);
                if (!values.isEmpty())
                    emit detected(values);
            },
            Qt::QueuedConnection);
    });
}

void CameraScanner::fail(const QString &why)
{
    // Only the first failure is logged and signalled; later errors change nothing.
    if (m_failed)
        return;
    vordaLog(area, why);
    m_failed = true;
    emit failedChanged();
}

} // namespace vorda
