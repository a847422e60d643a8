/*
 * Models one sharing of a trip with somebody: for whom, until when, whether it was stopped and how
 * often it was opened. The struct carries these facts side by side and maps them to columns
 * without drawing conclusions from them.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct TripShare {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString tripId;
    QString forWhom;
    // Empty when the share has no end time, so test it before comparing it with the current time.
    std::optional<DateTime> until;
    DateTime createdAt;
    std::optional<QString> createdByName;
    std::optional<DateTime> stoppedAt;
    std::optional<QString> stoppedByName;
    qint64 opened = 0;
    std::optional<DateTime> lastOpenedAt;
    // A stored value, not one worked out here from until or stoppedAt. Changing either of those
    // leaves it as it was, and a new struct starts as not live.
    bool live = false;
    friend bool operator==(const TripShare &, const TripShare &) = default;
};

template<> struct RecordTraits<TripShare> {
    static constexpr const char *viewName = "trip_shares_list";
    static constexpr const char *tableName = "TripShare";
    static constexpr std::array fields {
        field("id", "id", &TripShare::id),
        field("orgId", "org_id", &TripShare::orgId),
        field("tripId", "trip_id", &TripShare::tripId),
        field("forWhom", "for_whom", &TripShare::forWhom),
        field("until", "until", &TripShare::until),
        field("createdAt", "created_at", &TripShare::createdAt),
        field("createdByName", "created_by_name", &TripShare::createdByName),
        field("stoppedAt", "stopped_at", &TripShare::stoppedAt),
        field("stoppedByName", "stopped_by_name", &TripShare::stoppedByName),
        field("opened", "opened", &TripShare::opened),
        field("lastOpenedAt", "last_opened_at", &TripShare::lastOpenedAt),
        field("live", "live", &TripShare::live),
    };
};

using TripShareAdapter = ModelAdapter<TripShare>;

} // namespace vorda
