#pragma once

#include "records/section/qel_licence.h"

#include <QString>
#include <QVariantMap>

namespace vorda {

// One licence's row on the licences page: three lines of text and its actions.
struct LicenceRow {
    QString key;
    QString id;
    QString line1;
    QString line2;
    QString line3;
    bool stopped = false;
    bool canInspect = false;
    QString inspectKey;

    [[nodiscard]] QVariantMap toMap() const;
};
[[nodiscard]] LicenceRow licenceRow(const QelLicence &licence, bool mayInspect);

// The licence's magazine, company, site, reference and register code, those present,
// lower-cased (the province is not searched).
[[nodiscard]] QString licenceSearchText(const QelLicence &licence);
// Whether the filter ("mine" or "section") lets the licence through: anything but
// "section" keeps only the licences that name the user.
[[nodiscard]] bool licenceFilterKeeps(const QString &filter, const QelLicence &licence);

} // namespace vorda
