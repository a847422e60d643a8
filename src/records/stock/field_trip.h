/*
 * Holds one row of the trip_list view: the dispatch being carried, its driver and vehicle, and
 * what is known of the journey so far. Most of the journey members are optional, so a trip without
 * a start, an arrival or a position can be represented without made-up values.
 * RecordTraits<FieldTrip> maps every member but primaryKey to a column, and FieldTripAdapter is
 * ModelAdapter over that mapping. The struct keeps state and the times as separate values and does
 * not derive one from another.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct FieldTrip {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString dispatchId;
    QString note;
    std::optional<QString> orderCode;
    QString driverUserId;
    // The id above has no absent state but the name does, so identify the driver by id and treat
    // the name as display text.
    std::optional<QString> driverName;
    std::optional<QString> fromName;
    std::optional<QString> toName;
    qint64 cases = 0;
    std::optional<QString> permit;
    std::optional<QString> vehicleReg;
    std::optional<QString> seal;
    std::optional<DateTime> sentAt;
    std::optional<QString> what;
    // Plain text that does not follow the times: filling startedAt or arrivedAt leaves it
    // unchanged.
    QString state;
    std::optional<QString> sealStart;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> arrivedAt;
    // Empty means no distance is held, which differs from a distance of 0.
    std::optional<qint64> arrivedMetres;
    std::optional<QString> arrivedReason;
    // Holds empty, false or true. Comparing with false is not the same as testing for a missing
    // value: an empty optional is unequal to false.
    std::optional<bool> sealSame;
    std::optional<DateTime> panicAt;
    // Judging whether a panic is still open takes both members, since an empty end is also what a
    // trip without any panic has.
    std::optional<DateTime> panicEndedAt;
    std::optional<QString> stopSaid;
    std::optional<DateTime> stopSaidAt;
    std::optional<DateTime> lastSeenAt;
    // Latitude and longitude are separate optionals, so check both before using a position.
    // Equality compares the doubles exactly: a tiny change makes two trips unequal, and a NaN
    // makes a trip unequal even to its own copy.
    std::optional<double> lastLat;
    std::optional<double> lastLng;
    std::optional<QString> alert;
    qint64 points = 0;
    std::optional<QString> vehicleId;
    std::optional<QString> vehicleState;
    std::optional<QString> buyerOrgId;
    std::optional<QString> driverPhone;
    friend bool operator==(const FieldTrip &, const FieldTrip &) = default;
};

template<> struct RecordTraits<FieldTrip> {
    static constexpr const char *viewName = "trip_list";
    static constexpr const char *tableName = "FieldTrip";
    // Each entry binds by member pointer, so renaming a member breaks the build here, but the name
    // and column strings do not follow and have to be changed by hand.
    static constexpr std::array fields {
        field("id", "id", &FieldTrip::id),
        field("orgId", "org_id", &FieldTrip::orgId),
        field("dispatchId", "dispatch_id", &FieldTrip::dispatchId),
        field("note", "note", &FieldTrip::note),
        field("orderCode", "order_code", &FieldTrip::orderCode),
        field("driverUserId", "driver_user_id", &FieldTrip::driverUserId),
        field("driverName", "driver_name", &FieldTrip::driverName),
        field("fromName", "from_name", &FieldTrip::fromName),
        field("toName", "to_name", &FieldTrip::toName),
        field("cases", "cases", &FieldTrip::cases),
        field("permit", "permit", &FieldTrip::permit),
        field("vehicleReg", "vehicle_reg", &FieldTrip::vehicleReg),
        field("seal", "seal", &FieldTrip::seal),
        field("sentAt", "sent_at", &FieldTrip::sentAt),
        field("what", "what", &FieldTrip::what),
        field("state", "state", &FieldTrip::state),
        field("sealStart", "seal_start", &FieldTrip::sealStart),
        field("startedAt", "started_at", &FieldTrip::startedAt),
        field("arrivedAt", "arrived_at", &FieldTrip::arrivedAt),
        field("arrivedMetres", "arrived_metres", &FieldTrip::arrivedMetres),
        field("arrivedReason", "arrived_reason", &FieldTrip::arrivedReason),
        field("sealSame", "seal_same", &FieldTrip::sealSame),
        field("panicAt", "panic_at", &FieldTrip::panicAt),
        field("panicEndedAt", "panic_ended_at", &FieldTrip::panicEndedAt),
        field("stopSaid", "stop_said", &FieldTrip::stopSaid),
        field("stopSaidAt", "stop_said_at", &FieldTrip::stopSaidAt),
        field("lastSeenAt", "last_seen_at", &FieldTrip::lastSeenAt),
        field("lastLat", "last_lat", &FieldTrip::lastLat),
        field("lastLng", "last_lng", &FieldTrip::lastLng),
        field("alert", "alert", &FieldTrip::alert),
        field("points", "points", &FieldTrip::points),
        field("vehicleId", "vehicle_id", &FieldTrip::vehicleId),
        field("vehicleState", "vehicle_state", &FieldTrip::vehicleState),
        field("buyerOrgId", "buyer_org_id", &FieldTrip::buyerOrgId),
        field("driverPhone", "driver_phone", &FieldTrip::driverPhone),
    };
};

using FieldTripAdapter = ModelAdapter<FieldTrip>;

} // namespace vorda
