/*
 * Describes one line of an application, with its position, unit and amounts, and maps it for the
 * adapter. The amounts have different types, which matters when they are combined.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelSpaceLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString applicationId;
    qint64 position = 0;
    QString description;
    QString unit;
    // A double, so 2.5 is representable, while used and comes hold whole numbers. Storing a sum of
    // them back into an integer drops the fraction. Equality on this member is exact, so 0.1 + 0.2
    // does not equal 0.3.
    double quantity = 0;
    QString unitKind;
    // Optional, so an unknown amount stays distinct from a used amount of 0; comes has no such
    // state.
    std::optional<qint64> used;
    qint64 comes = 0;
    friend bool operator==(const QelSpaceLine &, const QelSpaceLine &) = default;
};

template<> struct RecordTraits<QelSpaceLine> {
    static constexpr const char *viewName = "qel_space_lines";
    static constexpr const char *tableName = "QelSpaceLine";
    static constexpr std::array fields {
        field("id", "id", &QelSpaceLine::id),
        field("applicationId", "application_id", &QelSpaceLine::applicationId),
        field("position", "position", &QelSpaceLine::position),
        field("description", "description", &QelSpaceLine::description),
        field("unit", "unit", &QelSpaceLine::unit),
        field("quantity", "quantity", &QelSpaceLine::quantity),
        field("unitKind", "unit_kind", &QelSpaceLine::unitKind),
        field("used", "used", &QelSpaceLine::used),
        field("comes", "comes", &QelSpaceLine::comes),
    };
};

using QelSpaceLineAdapter = ModelAdapter<QelSpaceLine>;

} // namespace vorda
