#pragma once

#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "screens/inspection/inspection_watch.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace vorda {

// What the camera page shows, built from its controller's records: texts and tone names
// (which Tones resolves). The page only lays it out. Everything is rebuilt when a value
// it comes from changes, and `changed` tells only when something the page shows did.
class BoxScanPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *controller READ controllerObject WRITE setControllerObject NOTIFY controllerChanged)
    // "The boxes · <magazine>".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString modeChip READ modeChip NOTIFY changed)
    // [{number, caption, tone}] x 3; none without an inspection.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // The codes kept on the device; empty when none are.
    Q_PROPERTY(QString keptLine READ keptLine NOTIFY changed)
    // [{name, count, tone}] of the sampled lots.
    Q_PROPERTY(QVariantList lotRows READ lotRows NOTIFY changed)

public:
    explicit BoxScanPageModel(QObject *parent = nullptr);

    [[nodiscard]] QObject *controllerObject() const;
    void setControllerObject(QObject *controller);

    // What the page shows of these values: the controller's, each time they change, or a
    // picture's fixed ones.
    void show(const std::optional<QelInspection> &inspection, const std::vector<QelInspectionLot> &lots, qsizetype kept, bool othersKept);

    [[nodiscard]] const QString &title() const
    {
        return m_title;
    }
    [[nodiscard]] const QString &modeChip() const
    {
        return m_modeChip;
    }
    [[nodiscard]] const QVariantList &tiles() const
    {
        return m_tiles;
    }
    [[nodiscard]] const QString &keptLine() const
    {
        return m_keptLine;
    }
    [[nodiscard]] const QVariantList &lotRows() const
    {
        return m_lotRows;
    }

signals:
    void controllerChanged();
    void changed();

private:
    void rebuild();

    InspectionWatch m_watch;
    QString m_title;
    QString m_modeChip;
    QVariantList m_tiles;
    QString m_keptLine;
    QVariantList m_lotRows;
};

} // namespace vorda
