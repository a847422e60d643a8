/*
 * Represents one line of a licence: a quantity with its unit and description, tied to the licence
 * by licenceId. position is an ordinary field, so lines are not ordered by the struct itself; a
 * reader wanting that order must sort on it.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MagazineLicenceLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString licenceId;
    qint64 position = 0;
    // A double, so fractions such as 2.5 fit, and operator== compares it exactly, without a
    // tolerance.
    double quantity = 0;
    QString unit;
    QString description;
    // An unset group and an empty text are unequal under operator==.
    std::optional<QString> compatGroup;
    friend bool operator==(const MagazineLicenceLine &, const MagazineLicenceLine &) = default;
};

template<> struct RecordTraits<MagazineLicenceLine> {
    static constexpr const char *viewName = "magazine_licence_lines";
    static constexpr const char *tableName = "MagazineLicenceLine";
    static constexpr std::array fields {
        field("id", "id", &MagazineLicenceLine::id),
        field("orgId", "org_id", &MagazineLicenceLine::orgId),
        field("licenceId", "licence_id", &MagazineLicenceLine::licenceId),
        field("position", "position", &MagazineLicenceLine::position),
        field("quantity", "quantity", &MagazineLicenceLine::quantity),
        field("unit", "unit", &MagazineLicenceLine::unit),
        field("description", "description", &MagazineLicenceLine::description),
        field("compatGroup", "compat_group", &MagazineLicenceLine::compatGroup),
    };
};

using MagazineLicenceLineAdapter = ModelAdapter<MagazineLicenceLine>;

} // namespace vorda
