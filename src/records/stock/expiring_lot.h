/*
 * Holds one row of the expiring_stock view: a lot in a magazine with its expiry, its remaining
 * stock and optional details of an extension. RecordTraits<ExpiringLot> maps the members to
 * columns, and ExpiringLotAdapter is ModelAdapter over them.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ExpiringLot {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    QString magazine;
    std::optional<QString> site;
    QString productId;
    std::optional<QString> productName;
    QString lotId;
    QString batch;
    DateTime expiresOn;
    // A stored number that does not move with the clock, so a row kept in memory goes stale. It is
    // signed and can go below 0, and an unfilled row shows 0, the same as a lot with no days left.
    qint64 daysLeft = 0;
    qint64 fullCases = 0;
    qint64 loose = 0;
    // This, askedOn and answer are separate optionals; having an id does not guarantee an answer.
    std::optional<QString> extensionId;
    std::optional<DateTime> askedOn;
    std::optional<QString> answer;
    friend bool operator==(const ExpiringLot &, const ExpiringLot &) = default;
};

template<> struct RecordTraits<ExpiringLot> {
    // The view is not named after the struct, while tableName is, so neither name can be worked
    // out from the other.
    static constexpr const char *viewName = "expiring_stock";
    static constexpr const char *tableName = "ExpiringLot";
    static constexpr std::array fields {
        field("id", "id", &ExpiringLot::id),
        field("orgId", "org_id", &ExpiringLot::orgId),
        field("magazineId", "magazine_id", &ExpiringLot::magazineId),
        field("magazine", "magazine", &ExpiringLot::magazine),
        field("site", "site", &ExpiringLot::site),
        field("productId", "product_id", &ExpiringLot::productId),
        field("productName", "product_name", &ExpiringLot::productName),
        field("lotId", "lot_id", &ExpiringLot::lotId),
        field("batch", "batch", &ExpiringLot::batch),
        field("expiresOn", "expires_on", &ExpiringLot::expiresOn),
        field("daysLeft", "days_left", &ExpiringLot::daysLeft),
        field("fullCases", "full_cases", &ExpiringLot::fullCases),
        field("loose", "loose", &ExpiringLot::loose),
        field("extensionId", "extension_id", &ExpiringLot::extensionId),
        field("askedOn", "asked_on", &ExpiringLot::askedOn),
        field("answer", "answer", &ExpiringLot::answer),
    };
};

using ExpiringLotAdapter = ModelAdapter<ExpiringLot>;

} // namespace vorda
