/*
 * Maps a magazine, with its place, construction, state and endorsement dates, between struct
 * members and columns. The struct carries the values and RecordTraits the names, and the two are
 * joined by member pointers, so renaming a member without its table entry fails to compile.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct Magazine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString siteId;
    // Text, not a number, so a value such as "007" keeps its zeros.
    QString number;
    std::optional<QString> location;
    // Latitude and longitude are independent optionals: nothing here stops one being set without
    // the other, so check both before using a position.
    std::optional<double> latitude;
    std::optional<double> longitude;
    QString construction;
    std::optional<QString> constructionOther;
    QString state;
    std::optional<DateTime> locationEndorsedOn;
    std::optional<DateTime> constructionEndorsedOn;
    std::optional<DateTime> createdAt;
    std::optional<QString> registeredBy;
    std::optional<DateTime> removedAt;
    // Compares every member including primaryKey, so a magazine without a local key differs from
    // the same one carrying it.
    friend bool operator==(const Magazine &, const Magazine &) = default;
};

template<> struct RecordTraits<Magazine> {
    static constexpr const char *viewName = "magazine_list";
    static constexpr const char *tableName = "Magazine";
    static constexpr std::array fields {
        field("id", "id", &Magazine::id),
        field("orgId", "org_id", &Magazine::orgId),
        field("siteId", "site_id", &Magazine::siteId),
        field("number", "number", &Magazine::number),
        field("location", "location", &Magazine::location),
        field("latitude", "latitude", &Magazine::latitude),
        field("longitude", "longitude", &Magazine::longitude),
        field("construction", "construction", &Magazine::construction),
        field("constructionOther", "construction_other", &Magazine::constructionOther),
        field("state", "state", &Magazine::state),
        field("locationEndorsedOn", "location_endorsed_on", &Magazine::locationEndorsedOn),
        field("constructionEndorsedOn", "construction_endorsed_on", &Magazine::constructionEndorsedOn),
        field("createdAt", "created_at", &Magazine::createdAt),
        field("registeredBy", "registered_by", &Magazine::registeredBy),
        field("removedAt", "removed_at", &Magazine::removedAt),
    };
};

using MagazineAdapter = ModelAdapter<Magazine>;

} // namespace vorda
