/*
 * Declares the record of a container's arrival, with the view, table and field names that the
 * shared ModelAdapter template is instantiated with.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ContainerArrival {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    // Starts as 1970-01-01T00:00 UTC, the DateTime default, so an unset value cannot be told from
    // that instant; recordedAt can be empty instead.
    DateTime happenedAt;
    std::optional<QString> truckReg;
    std::optional<QString> driverName;
    std::optional<QString> ctpNo;
    std::optional<QString> transporterName;
    std::optional<QString> device;
    std::optional<QString> problem;
    std::optional<DateTime> recordedAt;
    std::optional<QString> recordedByName;
    // Compares primaryKey as well, so two arrivals with the same content but different keys are
    // unequal.
    friend bool operator==(const ContainerArrival &, const ContainerArrival &) = default;
};

template<> struct RecordTraits<ContainerArrival> {
    static constexpr const char *viewName = "container_arrivals";
    static constexpr const char *tableName = "ContainerArrival";
    // Lists each member except primaryKey. A new member needs its own entry here; without one it
    // would still take part in operator== but be absent from this table.
    static constexpr std::array fields {
        field("id", "id", &ContainerArrival::id),
        field("orgId", "org_id", &ContainerArrival::orgId),
        field("containerId", "container_id", &ContainerArrival::containerId),
        field("happenedAt", "happened_at", &ContainerArrival::happenedAt),
        field("truckReg", "truck_reg", &ContainerArrival::truckReg),
        field("driverName", "driver_name", &ContainerArrival::driverName),
        field("ctpNo", "ctp_no", &ContainerArrival::ctpNo),
        field("transporterName", "transporter_name", &ContainerArrival::transporterName),
        field("device", "device", &ContainerArrival::device),
        field("problem", "problem", &ContainerArrival::problem),
        field("recordedAt", "recorded_at", &ContainerArrival::recordedAt),
        field("recordedByName", "recorded_by_name", &ContainerArrival::recordedByName),
    };
};

using ContainerArrivalAdapter = ModelAdapter<ContainerArrival>;

} // namespace vorda
