/*
 * Keeps a site's name, kind, address and coordinates as plain values and maps them for the
 * adapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct Site {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString name;
    QString kind;
    QString province;
    std::optional<QString> town;
    std::optional<QString> address;
    // Optional because 0.0 is a real coordinate and could not also mean missing. Latitude and
    // longitude can be set separately, so check both before placing a point.
    std::optional<double> latitude;
    std::optional<double> longitude;
    // Coordinates are compared exactly, and a record holding NaN is not even equal to itself.
    friend bool operator==(const Site &, const Site &) = default;
};

template<> struct RecordTraits<Site> {
    static constexpr const char *viewName = "sites";
    static constexpr const char *tableName = "Site";
    static constexpr std::array fields {
        field("id", "id", &Site::id),
        field("orgId", "org_id", &Site::orgId),
        field("name", "name", &Site::name),
        field("kind", "kind", &Site::kind),
        field("province", "province", &Site::province),
        field("town", "town", &Site::town),
        field("address", "address", &Site::address),
        field("latitude", "latitude", &Site::latitude),
        field("longitude", "longitude", &Site::longitude),
    };
};

using SiteAdapter = ModelAdapter<Site>;

} // namespace vorda
