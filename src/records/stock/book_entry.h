/*
 * Holds one row of the book_entries view: ids and text that say what the entry belongs to, signed
 * amounts, a balance and two times. RecordTraits<BookEntry> lists a column for every member but
 * primaryKey, and BookEntryAdapter joins struct and traits through ModelAdapter. The struct only
 * carries figures, so whoever fills a row must supply amounts and balance that agree.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct BookEntry {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    qint64 entryNo = 0;
    QString actId;
    QString actKind;
    QString document;
    std::optional<QString> containerId;
    QString productId;
    std::optional<QString> productName;
    QString lotId;
    QString batch;
    // Empty means no date was given, so check it before comparing; reading an empty optional with
    // * is undefined behaviour.
    std::optional<DateTime> expiresOn;
    QString bucket;
    // The amounts are signed, so this and the two below can hold a decrease: -2 is as valid to the
    // type as 2.
    qint64 dFull = 0;
    qint64 dOpened = 0;
    qint64 dLoose = 0;
    qint64 units = 0;
    // Defaults to 0, which makes it unfit as a divisor until a row has been filled.
    qint64 unitsPerCase = 0;
    // Not derived from units: a fresh entry given units 5 still has balance 0.
    qint64 balance = 0;
    DateTime happenedAt;
    // Separate from happenedAt and not checked against it, so sorting by one need not give the
    // order of the other.
    DateTime recordedAt;
    std::optional<QString> signedBy;
    std::optional<QString> checkedBy;
    friend bool operator==(const BookEntry &, const BookEntry &) = default;
};

template<> struct RecordTraits<BookEntry> {
    static constexpr const char *viewName = "book_entries";
    static constexpr const char *tableName = "BookEntry";
    static constexpr std::array fields {
        field("id", "id", &BookEntry::id),
        field("orgId", "org_id", &BookEntry::orgId),
        field("magazineId", "magazine_id", &BookEntry::magazineId),
        field("entryNo", "entry_no", &BookEntry::entryNo),
        field("actId", "act_id", &BookEntry::actId),
        field("actKind", "act_kind", &BookEntry::actKind),
        field("document", "document", &BookEntry::document),
        field("containerId", "container_id", &BookEntry::containerId),
        field("productId", "product_id", &BookEntry::productId),
        field("productName", "product_name", &BookEntry::productName),
        field("lotId", "lot_id", &BookEntry::lotId),
        field("batch", "batch", &BookEntry::batch),
        field("expiresOn", "expires_on", &BookEntry::expiresOn),
        field("bucket", "bucket", &BookEntry::bucket),
        field("dFull", "d_full", &BookEntry::dFull),
        field("dOpened", "d_opened", &BookEntry::dOpened),
        field("dLoose", "d_loose", &BookEntry::dLoose),
        field("units", "units", &BookEntry::units),
        field("unitsPerCase", "units_per_case", &BookEntry::unitsPerCase),
        field("balance", "balance", &BookEntry::balance),
        field("happenedAt", "happened_at", &BookEntry::happenedAt),
        field("recordedAt", "recorded_at", &BookEntry::recordedAt),
        field("signedBy", "signed_by", &BookEntry::signedBy),
        field("checkedBy", "checked_by", &BookEntry::checkedBy),
    };
};

using BookEntryAdapter = ModelAdapter<BookEntry>;

} // namespace vorda
