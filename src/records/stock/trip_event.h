/*
 * Models one event of a trip, with its time, source and optional place, and maps the members to
 * columns. Events refer to their trip by tripId alone.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct TripEvent {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString tripId;
    QString kind;
    DateTime at;
    // Latitude and longitude are separate optionals, so check both before using the place. Zero is
    // a real coordinate: 0.0 must not be read as "no position", which is what the empty value is
    // for.
    std::optional<double> lat;
    std::optional<double> lng;
    std::optional<QString> note;
    QString source;
    std::optional<QString> byName;
    friend bool operator==(const TripEvent &, const TripEvent &) = default;
};

template<> struct RecordTraits<TripEvent> {
    static constexpr const char *viewName = "trip_events_list";
    static constexpr const char *tableName = "TripEvent";
    static constexpr std::array fields {
        field("id", "id", &TripEvent::id),
        field("orgId", "org_id", &TripEvent::orgId),
        field("tripId", "trip_id", &TripEvent::tripId),
        field("kind", "kind", &TripEvent::kind),
        field("at", "at", &TripEvent::at),
        field("lat", "lat", &TripEvent::lat),
        field("lng", "lng", &TripEvent::lng),
        field("note", "note", &TripEvent::note),
        field("source", "source", &TripEvent::source),
        field("byName", "by_name", &TripEvent::byName),
    };
};

using TripEventAdapter = ModelAdapter<TripEvent>;

} // namespace vorda
