/*
 * Models one vehicle of the list, joining its lasting details with values from a check, and maps
 * both to columns. The check values are optional, so a vehicle can be listed without them.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct Vehicle {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString registration;
    std::optional<QString> description;
    // Not optional, so 0 is also what a freshly made struct has before the column is read.
    qint64 maxCases = 0;
    std::optional<QString> transporter;
    DateTime createdAt;
    std::optional<DateTime> endedAt;
    std::optional<QString> endReason;
    // Text, not a date, despite its name.
    std::optional<QString> today;
    std::optional<DateTime> checkedAt;
    std::optional<QString> checkedBy;
    // Optional here, while the odometer of VehicleCheck is a plain number. Copying from a vehicle
    // to a check therefore needs a choice for the empty case.
    std::optional<qint64> odometer;
    std::optional<qint64> openB;
    friend bool operator==(const Vehicle &, const Vehicle &) = default;
};

template<> struct RecordTraits<Vehicle> {
    static constexpr const char *viewName = "vehicle_list";
    static constexpr const char *tableName = "Vehicle";
    static constexpr std::array fields {
        field("id", "id", &Vehicle::id),
        field("orgId", "org_id", &Vehicle::orgId),
        field("registration", "registration", &Vehicle::registration),
        field("description", "description", &Vehicle::description),
        field("maxCases", "max_cases", &Vehicle::maxCases),
        field("transporter", "transporter", &Vehicle::transporter),
        field("createdAt", "created_at", &Vehicle::createdAt),
        field("endedAt", "ended_at", &Vehicle::endedAt),
        field("endReason", "end_reason", &Vehicle::endReason),
        field("today", "today", &Vehicle::today),
        field("checkedAt", "checked_at", &Vehicle::checkedAt),
        field("checkedBy", "checked_by", &Vehicle::checkedBy),
        field("odometer", "odometer", &Vehicle::odometer),
        field("openB", "open_b", &Vehicle::openB),
    };
};

using VehicleAdapter = ModelAdapter<Vehicle>;

} // namespace vorda
