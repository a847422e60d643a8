/*
 * Models one line of a transport permit, tied to it by permitId, with the table that maps it to
 * columns. Lines are separate records, so the permit struct has no list of them.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct TransportPermitLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString permitId;
    // Carries the line's place explicitly, so that order need not depend on how the rows arrive.
    qint64 position = 0;
    // A double, unlike the whole-number counts of the stock records. Equality is exact: 0.1 + 0.2
    // does not equal 0.3.
    double quantity = 0;
    QString unit;
    QString description;
    std::optional<QString> grp;
    friend bool operator==(const TransportPermitLine &, const TransportPermitLine &) = default;
};

template<> struct RecordTraits<TransportPermitLine> {
    static constexpr const char *viewName = "transport_permit_lines";
    static constexpr const char *tableName = "TransportPermitLine";
    static constexpr std::array fields {
        field("id", "id", &TransportPermitLine::id),
        field("orgId", "org_id", &TransportPermitLine::orgId),
        field("permitId", "permit_id", &TransportPermitLine::permitId),
        field("position", "position", &TransportPermitLine::position),
        field("quantity", "quantity", &TransportPermitLine::quantity),
        field("unit", "unit", &TransportPermitLine::unit),
        field("description", "description", &TransportPermitLine::description),
        field("grp", "grp", &TransportPermitLine::grp),
    };
};

using TransportPermitLineAdapter = ModelAdapter<TransportPermitLine>;

} // namespace vorda
