/*
 * Declares the record of one count of a product batch in a container, with the names and field
 * table its adapter is built from.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct CountEntry {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    QString productId;
    QString batch;
    // Cases and loose start at 0 and cannot be absent. The record holds neither a case size nor a
    // total, unlike ImportCount.
    qint64 cases = 0;
    qint64 loose = 0;
    // Made and expiry dates can be empty independently. A date without a time, such as 2024-05-01,
    // parses as local midnight, not as a UTC instant.
    std::optional<DateTime> madeOn;
    std::optional<DateTime> expiresOn;
    QString device;
    DateTime happenedAt;
    std::optional<QString> problem;
    std::optional<DateTime> recordedAt;
    std::optional<QString> enteredByName;
    friend bool operator==(const CountEntry &, const CountEntry &) = default;
};

template<> struct RecordTraits<CountEntry> {
    static constexpr const char *viewName = "count_entries";
    static constexpr const char *tableName = "CountEntry";
    // The element type is deduced from the initialisers, so field must return one type for text,
    // number and optional members alike.
    static constexpr std::array fields {
        field("id", "id", &CountEntry::id),
        field("orgId", "org_id", &CountEntry::orgId),
        field("containerId", "container_id", &CountEntry::containerId),
        field("productId", "product_id", &CountEntry::productId),
        field("batch", "batch", &CountEntry::batch),
        field("cases", "cases", &CountEntry::cases),
        field("loose", "loose", &CountEntry::loose),
        field("madeOn", "made_on", &CountEntry::madeOn),
        field("expiresOn", "expires_on", &CountEntry::expiresOn),
        field("device", "device", &CountEntry::device),
        field("happenedAt", "happened_at", &CountEntry::happenedAt),
        field("problem", "problem", &CountEntry::problem),
        field("recordedAt", "recorded_at", &CountEntry::recordedAt),
        field("enteredByName", "entered_by_name", &CountEntry::enteredByName),
    };
};

using CountEntryAdapter = ModelAdapter<CountEntry>;

} // namespace vorda
