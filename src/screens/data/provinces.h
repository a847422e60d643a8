#pragma once

#include <QList>
#include <QString>

namespace vorda {

// One province: the key stored and sent, the name shown.
struct ProvinceOption {
    QString key;
    QString label;
};

// The nine provinces, in the order the section's page offers them.
[[nodiscard]] const QList<ProvinceOption> &provinceOptions();
// The name of a province key; the key itself when it is not one of the nine.
[[nodiscard]] QString provinceName(const QString &code);

} // namespace vorda
