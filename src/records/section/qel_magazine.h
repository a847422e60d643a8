/*
 * Provides a small magazine record with its column mapping and adapter alias.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelMagazine {
    std::optional<qint64> primaryKey;
    QString id;
    // Text despite its name, so leading zeros survive and sorting is by character: "10" comes
    // before "9".
    QString number;
    std::optional<QString> company;
    std::optional<QString> site;
    std::optional<QString> province;
    // Equality covers the place texts too, so a changed site or province makes two records with
    // the same id unequal.
    friend bool operator==(const QelMagazine &, const QelMagazine &) = default;
};

template<> struct RecordTraits<QelMagazine> {
    static constexpr const char *viewName = "qel_magazines";
    static constexpr const char *tableName = "QelMagazine";
    static constexpr std::array fields {
        field("id", "id", &QelMagazine::id),
        field("number", "number", &QelMagazine::number),
        field("company", "company", &QelMagazine::company),
        field("site", "site", &QelMagazine::site),
        field("province", "province", &QelMagazine::province),
    };
};

using QelMagazineAdapter = ModelAdapter<QelMagazine>;

} // namespace vorda
