#pragma once

#include "clock.h"

#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QCamera;
class QVideoFrame;
class QVideoSink;

namespace vorda {

// The camera and its reading of case labels: the back camera (or the system's default
// one) into a video output, and at most one picture every detectionTimeoutMs read for
// labels on a worker thread, never on the UI thread. Starts by itself while active. When
// the system has no camera or the camera fails, failed turns on and stays on.
class CameraScanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The VideoOutput the camera shows in; its sink also brings the frames to read.
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY torchOnChanged)

public:
    static constexpr qint64 detectionTimeoutMs = 250;

    // On the kit's clock; tests hand in their own.
    explicit CameraScanner(QObject *parent = nullptr);
    explicit CameraScanner(Clock &clock, QObject *parent = nullptr);
    ~CameraScanner() override;

    // The first camera on the back, else the default one (desktop cameras tell no side).
    [[nodiscard]] static QCameraDevice chooseCamera(const QList<QCameraDevice> &inputs, const QCameraDevice &fallback);

    [[nodiscard]] QObject *videoOutput() const
    {
        return m_videoOutput;
    }
    void setVideoOutput(QObject *output);
    // Where frames are read from without a video output (tests).
    void setVideoSink(QVideoSink *sink);
    [[nodiscard]] bool active() const
    {
        return m_active;
    }
    void setActive(bool active);
    [[nodiscard]] bool failed() const
    {
        return m_failed;
    }
    [[nodiscard]] bool torchOn() const
    {
        return m_torchOn;
    }
    // A picture is being read; frames that come meanwhile are dropped.
    [[nodiscard]] bool isReading() const
    {
        return m_reading;
    }
    // Switches the torch on or off; a camera without one stays dark.
    Q_INVOKABLE void toggleTorch();

signals:
    void videoOutputChanged();
    void activeChanged();
    void failedChanged();
    void torchOnChanged();
    // The values of the labels in one picture, in reading order; never empty.
    void detected(const QStringList &values);

private:
    void onFrame(const QVideoFrame &frame);
    void fail(const QString &why);

    Clock &m_clock;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session; // only with a camera
    QPointer<QObject> m_videoOutput;
    QPointer<QVideoSink> m_sink;
    QMetaObject::Connection m_frames;
    bool m_active = true;
    bool m_failed = false;
    bool m_torchOn = false;
    QThreadPool m_reader;
    bool m_reading = false;
    std::optional<qint64> m_lastReadAt;
};

} // namespace vorda
