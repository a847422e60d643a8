/*
 * Represents one load of a shipment with its permit, transport details and container progress.
 * Values go in and out through the members listed in the traits, while equality works on the whole
 * struct, including the unmapped primaryKey.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportLoad {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString shipmentId;
    qint64 loadNo = 0;
    // The permit's identifying texts are plain strings, so a load without one can show that just
    // by an empty string. The expiry date after them is optional and can be truly absent.
    QString permitId;
    QString permitKind;
    QString permitNumber;
    std::optional<DateTime> permitExpiresOn;
    std::optional<QString> transporterName;
    std::optional<QString> vehicleReg;
    std::optional<QString> driverName;
    std::optional<DateTime> expectedOn;
    // The two counters are independent, and arrived is not held at or below containers. Both start
    // at 0, so a bare test of arrived == containers is already true for a fresh record; 0 of 0
    // needs its own case if the test is to mean completion.
    qint64 containers = 0;
    qint64 arrived = 0;
    std::optional<DateTime> createdAt;
    friend bool operator==(const ImportLoad &, const ImportLoad &) = default;
};

template<> struct RecordTraits<ImportLoad> {
    static constexpr const char *viewName = "import_loads";
    static constexpr const char *tableName = "ImportLoad";
    static constexpr std::array fields {
        field("id", "id", &ImportLoad::id),
        field("orgId", "org_id", &ImportLoad::orgId),
        field("shipmentId", "shipment_id", &ImportLoad::shipmentId),
        field("loadNo", "load_no", &ImportLoad::loadNo),
        field("permitId", "permit_id", &ImportLoad::permitId),
        field("permitKind", "permit_kind", &ImportLoad::permitKind),
        field("permitNumber", "permit_number", &ImportLoad::permitNumber),
        field("permitExpiresOn", "permit_expires_on", &ImportLoad::permitExpiresOn),
        field("transporterName", "transporter_name", &ImportLoad::transporterName),
        field("vehicleReg", "vehicle_reg", &ImportLoad::vehicleReg),
        field("driverName", "driver_name", &ImportLoad::driverName),
        field("expectedOn", "expected_on", &ImportLoad::expectedOn),
        field("containers", "containers", &ImportLoad::containers),
        field("arrived", "arrived", &ImportLoad::arrived),
        field("createdAt", "created_at", &ImportLoad::createdAt),
    };
};

using ImportLoadAdapter = ModelAdapter<ImportLoad>;

} // namespace vorda
