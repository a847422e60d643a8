/*
 * Declares the record of one container in a shipment, from its expected seal and packages through
 * arrival, checks and holds to closing and release, together with the names and field table its
 * adapter is built from. Most details are optional, so a container can be held before they are
 * known.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportContainer {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString shipmentId;
    QString containerNo;
    // Both package counts are optional, so "not counted" stays apart from a count of 0. Nothing
    // here compares loaded with offloaded.
    std::optional<qint64> packagesLoaded;
    std::optional<QString> sealExpected;
    std::optional<QString> sealFound;
    std::optional<qint64> packagesOffloaded;
    // Plain text, not an enumeration, so this type accepts any value. Nothing here ties it to the
    // times below: a change of stage leaves closedAt and releasedAt as they were.
    QString stage;
    std::optional<DateTime> arrivedAt;
    std::optional<DateTime> closedAt;
    std::optional<DateTime> createdAt;
    std::optional<QString> siteId;
    std::optional<QString> siteName;
    // A plain bool has no empty state. For a required field, FieldRules<bool> reads a null or
    // missing local value as false, but throws when the server value is null.
    bool atBay = false;
    std::optional<QString> transporterName;
    std::optional<QString> truckReg;
    std::optional<QString> driverName;
    std::optional<QString> portSeal;
    std::optional<QString> checkedBy;
    std::optional<DateTime> gateAt;
    std::optional<QString> ctpNo;
    std::optional<QString> heldReason;
    std::optional<QString> closedBy;
    std::optional<DateTime> releasedAt;
    std::optional<QString> releasedBy;
    std::optional<QString> loadId;
    // Server and local readers both accept a whole number here, so 21500 becomes 21500.0. Equality
    // of records compares this double exactly, without a tolerance.
    std::optional<double> grossMassKg;
    bool delivery = false;
    // Date-times are equal just when both the count and the UTC mark match, so the same clock
    // reading held once as local and once as UTC makes two containers differ.
    friend bool operator==(const ImportContainer &, const ImportContainer &) = default;
};

template<> struct RecordTraits<ImportContainer> {
    static constexpr const char *viewName = "import_containers";
    static constexpr const char *tableName = "ImportContainer";
    // Holds each member except primaryKey, in the order of the struct. The array takes its length
    // from this list, so an entry can be added without changing a count.
    static constexpr std::array fields {
        field("id", "id", &ImportContainer::id),
        field("orgId", "org_id", &ImportContainer::orgId),
        field("shipmentId", "shipment_id", &ImportContainer::shipmentId),
        field("containerNo", "container_no", &ImportContainer::containerNo),
        field("packagesLoaded", "packages_loaded", &ImportContainer::packagesLoaded),
        field("sealExpected", "seal_expected", &ImportContainer::sealExpected),
        field("sealFound", "seal_found", &ImportContainer::sealFound),
        field("packagesOffloaded", "packages_offloaded", &ImportContainer::packagesOffloaded),
        field("stage", "stage", &ImportContainer::stage),
        field("arrivedAt", "arrived_at", &ImportContainer::arrivedAt),
        field("closedAt", "closed_at", &ImportContainer::closedAt),
        field("createdAt", "created_at", &ImportContainer::createdAt),
        field("siteId", "site_id", &ImportContainer::siteId),
        field("siteName", "site_name", &ImportContainer::siteName),
        field("atBay", "at_bay", &ImportContainer::atBay),
        field("transporterName", "transporter_name", &ImportContainer::transporterName),
        field("truckReg", "truck_reg", &ImportContainer::truckReg),
        field("driverName", "driver_name", &ImportContainer::driverName),
        field("portSeal", "port_seal", &ImportContainer::portSeal),
        field("checkedBy", "checked_by", &ImportContainer::checkedBy),
        field("gateAt", "gate_at", &ImportContainer::gateAt),
        field("ctpNo", "ctp_no", &ImportContainer::ctpNo),
        field("heldReason", "held_reason", &ImportContainer::heldReason),
        field("closedBy", "closed_by", &ImportContainer::closedBy),
        field("releasedAt", "released_at", &ImportContainer::releasedAt),
        field("releasedBy", "released_by", &ImportContainer::releasedBy),
        field("loadId", "load_id", &ImportContainer::loadId),
        field("grossMassKg", "gross_mass_kg", &ImportContainer::grossMassKg),
        field("delivery", "delivery", &ImportContainer::delivery),
    };
};

using ImportContainerAdapter = ModelAdapter<ImportContainer>;

} // namespace vorda
