/*
 * Holds the seal found on a container along with the packages offloaded, and lists the columns
 * through which ModelAdapter reads and writes such a reading.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct SealReading {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    DateTime happenedAt;
    // Required text, but a QString can still be empty, so presence of the field does not prove
    // that it holds any characters.
    QString sealFound;
    qint64 packagesOffloaded = 0;
    std::optional<QString> siteId;
    std::optional<QString> device;
    std::optional<QString> outcome;
    std::optional<QString> problem;
    // Optional and separate from the required happenedAt; neither is filled in from the other.
    std::optional<DateTime> recordedAt;
    std::optional<QString> recordedByName;
    // Covers primaryKey as well, so compare the other members when only one of two readings has
    // been stored.
    friend bool operator==(const SealReading &, const SealReading &) = default;
};

template<> struct RecordTraits<SealReading> {
    static constexpr const char *viewName = "seal_readings";
    static constexpr const char *tableName = "SealReading";
    // checkLocalRow runs a stored row through these same entries and discards the record, so a
    // change to a member's type or optionality also changes which rows pass.
    static constexpr std::array fields {
        field("id", "id", &SealReading::id),
        field("orgId", "org_id", &SealReading::orgId),
        field("containerId", "container_id", &SealReading::containerId),
        field("happenedAt", "happened_at", &SealReading::happenedAt),
        field("sealFound", "seal_found", &SealReading::sealFound),
        field("packagesOffloaded", "packages_offloaded", &SealReading::packagesOffloaded),
        field("siteId", "site_id", &SealReading::siteId),
        field("device", "device", &SealReading::device),
        field("outcome", "outcome", &SealReading::outcome),
        field("problem", "problem", &SealReading::problem),
        field("recordedAt", "recorded_at", &SealReading::recordedAt),
        field("recordedByName", "recorded_by_name", &SealReading::recordedByName),
    };
};

using SealReadingAdapter = ModelAdapter<SealReading>;

} // namespace vorda
