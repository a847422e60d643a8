/*
 * Brings together a magazine licence and the facts shown beside it, such as place, inspector and
 * last inspection, in one flat record with its column mapping. Only the ids and the magazine text
 * are plain strings; the other texts and the dates may be missing.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelLicence {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    QString magazine;
    std::optional<QString> company;
    std::optional<QString> site;
    std::optional<QString> province;
    std::optional<QString> reference;
    std::optional<QString> registerCode;
    // Issue and allocation dates are independent optionals, with no order enforced between them.
    std::optional<DateTime> issuedOn;
    std::optional<DateTime> allocatedOn;
    std::optional<QString> inspector;
    // Empty, false and true are three different values. Negating the optional tests for absence,
    // so !r.mine is false when the stored value is false.
    std::optional<bool> mine;
    // A number of lines, not the lines themselves; 0 is also the value of an unfilled record.
    qint64 lines = 0;
    // An empty value has to be handled before sorting or working out an age. In std::optional
    // ordering an empty value comes before any date, so an ascending sort puts such records first.
    std::optional<DateTime> lastInspected;
    bool stopped = false;
    friend bool operator==(const QelLicence &, const QelLicence &) = default;
};

template<> struct RecordTraits<QelLicence> {
    static constexpr const char *viewName = "qel_licences";
    static constexpr const char *tableName = "QelLicence";
    static constexpr std::array fields {
        field("id", "id", &QelLicence::id),
        field("orgId", "org_id", &QelLicence::orgId),
        field("magazineId", "magazine_id", &QelLicence::magazineId),
        field("magazine", "magazine", &QelLicence::magazine),
        field("company", "company", &QelLicence::company),
        field("site", "site", &QelLicence::site),
        field("province", "province", &QelLicence::province),
        field("reference", "reference", &QelLicence::reference),
        field("registerCode", "register_code", &QelLicence::registerCode),
        field("issuedOn", "issued_on", &QelLicence::issuedOn),
        field("allocatedOn", "allocated_on", &QelLicence::allocatedOn),
        field("inspector", "inspector", &QelLicence::inspector),
        field("mine", "mine", &QelLicence::mine),
        field("lines", "lines", &QelLicence::lines),
        field("lastInspected", "last_inspected", &QelLicence::lastInspected),
        field("stopped", "stopped", &QelLicence::stopped),
    };
};

using QelLicenceAdapter = ModelAdapter<QelLicence>;

} // namespace vorda
