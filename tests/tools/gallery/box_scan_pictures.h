#pragma once

// The camera page's pictures: a phone and a desktop window, in each state of the page and
// of the camera gate.

#include "inspection_lots.h"
#include "label_pictures.h"
#include "records/section/qel_inspection.h"
#include "screens/box_scan/box_scan_page_model.h"
#include "screens/box_scan/box_scan_state.h"
#include "screens/box_scan/camera_gate.h"
#include "screens/inspection/inspection_controller.h"

#include <QDir>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace vorda::testing {

// A case label on a box as the camera sees it, saved as a PNG in folder.
inline QString writeCameraStill(const QString &folder)
{
    QImage still(960, 360, QImage::Format_RGB32);
    still.fill(QColor(0x6b, 0x55, 0x3c)); // cardboard in the magazine's light
    QPainter painter(&still);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(480, 180);
    painter.rotate(-4);
    painter.fillRect(QRect(-230, -110, 460, 220), QColor(0xf4, 0xf1, 0xe8));
    painter.drawImage(QPoint(-210, -90), labelPicture(ZXing::BarcodeFormat::Code128, QStringLiteral("ABC1234567890XY"), 420, 130));
    QFont font(QStringLiteral("IBM Plex Mono"));
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(-210, 50, 420, 40), Qt::AlignCenter, QStringLiteral("ABC 1234 567890X Y"));
    painter.end();
    const QString file = QDir(folder).absoluteFilePath(QStringLiteral("camera-still.png"));
    still.save(file);
    return file;
}

// What the camera page reads of the inspection controller itself, with fixed values; the
// rest it shows comes from its page model.
class FixedInspection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant lastScan MEMBER lastScan CONSTANT)
    Q_PROPERTY(QString scanText MEMBER scanText NOTIFY scanTextChanged)

public:
    Q_INVOKABLE void submitScan(const QString &)
    {
    }
    Q_INVOKABLE void back()
    {
    }

    QVariant lastScan;
    QString scanText;

signals:
    void scanTextChanged();
};

struct BoxScanShot {
    QString name;
    QString variant;
    CameraPermission status = CameraPermission::granted;
    bool holding = false;
    bool askAndDeny = false; // the panel's button pressed, the request denied
};

inline QList<BoxScanShot> boxScanShots()
{
    return {
        { QStringLiteral("scanning"), QStringLiteral("scanning"), CameraPermission::granted, true },
        { QStringLiteral("idle"), QStringLiteral("idle") },
        { QStringLiteral("no-inspection"), QStringLiteral("no-inspection") },
        { QStringLiteral("no-camera"), QStringLiteral("no-camera") },
        { QStringLiteral("blocked"), QStringLiteral("idle"), CameraPermission::permanentlyDenied },
        { QStringLiteral("denied"), QStringLiteral("idle"), CameraPermission::denied, false, true },
    };
}

inline QCoro::Task<CameraPermission> answerAtOnce(CameraPermission answer)
{
    co_return answer;
}
inline QCoro::Task<std::optional<CameraPermission>> noAnswer()
{
    co_return std::nullopt;
}

// MAG-101 part counted, in the shot's variant: "scanning" (a case found, two codes kept on
// the device), "idle" (a spot check, a label of another company), "no-camera" (a repeat, a
// code half typed) or "no-inspection". The page model shows the inspection, its lots and
// the kept codes.
inline FixedInspection *fixedInspection(const QString &variant, BoxScanPageModel &model)
{
    auto *fixed = new FixedInspection;
    if (variant == QLatin1String("no-inspection"))
        return fixed;
    const bool spot = variant == QLatin1String("idle");
    QelInspection inspection;
    inspection.magazine = QStringLiteral("MAG-101");
    inspection.mode = spot ? QStringLiteral("spot") : QStringLiteral("every");
    inspection.state = QStringLiteral("open");
    inspection.boxesExpected = 1500;
    inspection.boxesFound = 1212;
    inspection.boxesExtra = 3;
    inspection.boxesElsewhere = 1;
    inspection.boxesUnknown = 2;
    const std::vector<QelInspectionLot> lots { lotOf("B24-001", QStringLiteral("Emulsion cartridge 32 mm"), 212, 240, 0, true),
        lotOf("B24-002", QStringLiteral("Detonating cord 10 g/m, orange, in reels of 500 m"), 120, 120, 1, true),
        lotOf("B23-117", QStringLiteral("Cast booster 400 g"), 0, 60, 0, !spot), lotOf("B24-019", std::nullopt, 1080, 1080, 0, true) };
    model.show(inspection, lots, variant == QLatin1String("scanning") ? 2 : 0, false);
    ScanHeard heard;
    heard.again = variant == QLatin1String("no-camera");
    heard.code = spot ? QStringLiteral("XQZ0099887766AB") : QStringLiteral("ABC1234567890XY");
    if (!spot)
        heard.lot = QStringLiteral("Emulsion cartridge 32 mm · lot B24-001");
    heard.result = spot ? QStringLiteral("unknown") : QStringLiteral("found");
    fixed->lastScan = QVariant::fromValue(heard);
    if (variant == QLatin1String("no-camera"))
        fixed->scanText = QStringLiteral("VRD-001-0");
    return fixed;
}

// Sets the gate's seams for the shot, then makes the sheet in its variant.
inline QQuickItem *makeBoxScanSheet(QQmlEngine &engine, const BoxScanShot &shot, const QString &still)
{
    const CameraPermission status = shot.status;
    CameraGate::cameraStatusSeam() = [status] {
        return answerAtOnce(status);
    };
    CameraGate::cameraRequestSeam() = [] {
        return noAnswer();
    };
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/gallery/BoxScanSheet.qml")));
    auto *model = new BoxScanPageModel;
    FixedInspection *controller = fixedInspection(shot.variant, *model);
    QObject *made = component.createWithInitialProperties(
        { { QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller) }, { QStringLiteral("model"), QVariant::fromValue<QObject *>(model) },
            { QStringLiteral("still"), shot.variant == QLatin1String("no-camera") ? QUrl() : QUrl::fromLocalFile(still) } });
    auto *root = qobject_cast<QQuickItem *>(made);
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        delete made;
        delete controller;
        delete model;
        return nullptr;
    }
    controller->setParent(root);
    model->setParent(root);
    return root;
}

// What the shot shows once the page has settled: the hold button pressed, or the
// permission asked for and refused.
inline void prepareBoxScanShot(QQuickWindow &window, const BoxScanShot &shot, QQuickItem *(*find)(QQuickItem *, const QString &))
{
    QQuickItem *root = window.contentItem()->childItems().value(0);
    if (!root)
        return;
    // Nothing hovered (a move to where the pointer already is would be no move).
    QTest::mouseMove(&window, QPoint(window.width() / 2, window.height() - 1));
    QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
    if (shot.holding) {
        auto *page = root->property("page").value<QQuickItem *>();
        if (auto *state = page ? qobject_cast<BoxScanState *>(page->property("scanState").value<QObject *>()) : nullptr)
            state->setHolding(true);
    }
    if (shot.askAndDeny) {
        if (QQuickItem *allow = find(window.contentItem(), QStringLiteral("camera-allow")))
            QTest::mouseClick(&window, Qt::LeftButton, {}, allow->mapToScene(QPointF(allow->width() / 2, allow->height() / 2)).toPoint());
    }
}

} // namespace vorda::testing
