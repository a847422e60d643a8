/*
 * Models one completed vehicle check: the vehicle, the driver, the form and shift, the answers and
 * the result. The coordinator's signature is kept in the same record as optional values.
 * RecordTraits maps the members to columns for code that handles records by their field table.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct VehicleCheck {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString vehicleId;
    QString registration;
    QString driverUserId;
    std::optional<QString> driverName;
    QString form;
    QString shift;
    qint64 odometer = 0;
    // Two separate lists, each of which may be absent. The struct does not tie their lengths, so
    // do not index one by a position in the other without checking its size.
    std::optional<QStringList> noItems;
    std::optional<QStringList> notes;
    // Stored text; it is not worked out here from noItems, so changing the list does not change
    // the result.
    QString result;
    DateTime createdAt;
    // Empty while no signing time is known. The name below is a separate optional and may be
    // missing even when this is set.
    std::optional<DateTime> coordinatorSignedAt;
    std::optional<QString> coordinatorName;
    friend bool operator==(const VehicleCheck &, const VehicleCheck &) = default;
};

template<> struct RecordTraits<VehicleCheck> {
    static constexpr const char *viewName = "vehicle_checks_list";
    static constexpr const char *tableName = "VehicleCheck";
    static constexpr std::array fields {
        field("id", "id", &VehicleCheck::id),
        field("orgId", "org_id", &VehicleCheck::orgId),
        field("vehicleId", "vehicle_id", &VehicleCheck::vehicleId),
        field("registration", "registration", &VehicleCheck::registration),
        field("driverUserId", "driver_user_id", &VehicleCheck::driverUserId),
        field("driverName", "driver_name", &VehicleCheck::driverName),
        field("form", "form", &VehicleCheck::form),
        field("shift", "shift", &VehicleCheck::shift),
        field("odometer", "odometer", &VehicleCheck::odometer),
        field("noItems", "no_items", &VehicleCheck::noItems),
        field("notes", "notes", &VehicleCheck::notes),
        field("result", "result", &VehicleCheck::result),
        field("createdAt", "created_at", &VehicleCheck::createdAt),
        field("coordinatorSignedAt", "coordinator_signed_at", &VehicleCheck::coordinatorSignedAt),
        field("coordinatorName", "coordinator_name", &VehicleCheck::coordinatorName),
    };
};

using VehicleCheckAdapter = ModelAdapter<VehicleCheck>;

} // namespace vorda
