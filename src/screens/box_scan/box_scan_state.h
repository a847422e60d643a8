#pragma once

#include "clock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vorda {

// What the camera page holds while it is shown: whether the hold button is pressed and
// "Keep scanning" is on, and which code the camera took last and when. It decides which
// of the camera's detections go to the controller's submitScan: none unless scanning; a
// new value at once; the value taken last again only after 3 whole seconds, so a label
// held in view is not counted on every frame.
class BoxScanState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The InspectionController (anything with submitScan(QString)); none takes nothing.
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool holding READ holding WRITE setHolding NOTIFY scanningChanged)
    Q_PROPERTY(bool keepScanning READ keepScanning WRITE setKeepScanning NOTIFY scanningChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(QString holdText READ holdText NOTIFY scanningChanged)
    Q_PROPERTY(QString stateLine READ stateLine NOTIFY scanningChanged)

public:
    static constexpr qint64 repeatAfterMs = 3000;

    // On the kit's clock; tests hand in their own.
    explicit BoxScanState(QObject *parent = nullptr);
    explicit BoxScanState(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] QObject *controller() const
    {
        return m_controller;
    }
    void setController(QObject *controller);
    [[nodiscard]] bool holding() const
    {
        return m_holding;
    }
    // Pressing forgets the last value, so the label in view is taken at once.
    void setHolding(bool holding);
    [[nodiscard]] bool keepScanning() const
    {
        return m_keepScanning;
    }
    // Switching on forgets the last value, as pressing does.
    void setKeepScanning(bool on);
    [[nodiscard]] bool scanning() const
    {
        return m_holding || m_keepScanning;
    }
    [[nodiscard]] QString holdText() const;
    [[nodiscard]] QString stateLine() const;
    [[nodiscard]] const std::optional<QString> &lastTakenValue() const
    {
        return m_lastTakenValue;
    }

    // The values of one detection that are taken, in order; an empty value is no value.
    QStringList take(const QStringList &values);
    // The camera's detection: what take() keeps goes to the controller, not awaited.
    Q_INVOKABLE void onDetect(const QStringList &values);

signals:
    void controllerChanged();
    void scanningChanged();

private:
    Clock &m_clock;
    QPointer<QObject> m_controller;
    bool m_holding = false;
    bool m_keepScanning = false;
    std::optional<QString> m_lastTakenValue;
    qint64 m_lastTakenAt = 0; // monotonic: a changed wall clock neither blocks nor repeats codes
};

} // namespace vorda
