/*
 * Holds the details and settings of one section, along with the names the adapter alias is paired
 * with. Provinces form a real string list, while phones is one string, so the two cannot be
 * handled alike.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelSection {
    std::optional<qint64> primaryKey;
    QString id;
    QString name;
    // Test for a value before looping over it; dereferencing an empty optional is undefined
    // behaviour.
    std::optional<QStringList> provinces;
    std::optional<QString> postalAddress;
    std::optional<QString> email;
    std::optional<QString> phones;
    bool stopWhenNotInOrder = false;
    // Only a value carried by the record. The struct does not enforce it: its members stay
    // writable when this is false.
    bool mayChange = false;
    friend bool operator==(const QelSection &, const QelSection &) = default;
};

template<> struct RecordTraits<QelSection> {
    static constexpr const char *viewName = "qel_my_section";
    static constexpr const char *tableName = "QelSection";
    static constexpr std::array fields {
        field("id", "id", &QelSection::id),
        field("name", "name", &QelSection::name),
        field("provinces", "provinces", &QelSection::provinces),
        field("postalAddress", "postal_address", &QelSection::postalAddress),
        field("email", "email", &QelSection::email),
        field("phones", "phones", &QelSection::phones),
        field("stopWhenNotInOrder", "stop_when_not_in_order", &QelSection::stopWhenNotInOrder),
        field("mayChange", "may_change", &QelSection::mayChange),
    };
};

using QelSectionAdapter = ModelAdapter<QelSection>;

} // namespace vorda
