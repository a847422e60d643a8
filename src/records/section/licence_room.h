/*
 * Holds one line of room under a magazine's licence, with its quantity and the used and held
 * figures beside it. The member types decide the rest of the table: std::optional makes a field
 * not required, and the value type gives its kind.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct LicenceRoom {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    qint64 position = 0;
    QString description;
    QString unit;
    double quantity = 0;
    QString unitKind;
    // Has to be optional, since field() refuses a bare QStringList at compile time. An unset list
    // and an empty one are therefore different values.
    std::optional<QStringList> productIds;
    // Unset is distinct from 0 here, whereas held always has a number.
    std::optional<qint64> used;
    qint64 held = 0;
    friend bool operator==(const LicenceRoom &, const LicenceRoom &) = default;
};

template<> struct RecordTraits<LicenceRoom> {
    static constexpr const char *viewName = "licence_room";
    static constexpr const char *tableName = "LicenceRoom";
    static constexpr std::array fields {
        field("id", "id", &LicenceRoom::id),
        field("orgId", "org_id", &LicenceRoom::orgId),
        field("magazineId", "magazine_id", &LicenceRoom::magazineId),
        field("position", "position", &LicenceRoom::position),
        field("description", "description", &LicenceRoom::description),
        field("unit", "unit", &LicenceRoom::unit),
        field("quantity", "quantity", &LicenceRoom::quantity),
        field("unitKind", "unit_kind", &LicenceRoom::unitKind),
        field("productIds", "product_ids", &LicenceRoom::productIds),
        field("used", "used", &LicenceRoom::used),
        field("held", "held", &LicenceRoom::held),
    };
};

using LicenceRoomAdapter = ModelAdapter<LicenceRoom>;

} // namespace vorda
