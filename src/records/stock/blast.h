/*
 * Models one row of the blast_list view as a plain value struct with no behaviour beyond
 * comparison. RecordTraits<Blast> ties every member except primaryKey to a name and a column, and
 * BlastAdapter is ModelAdapter applied to that pair. Adding a value takes two edits, a member and
 * an entry in fields; equality picks up the new member by itself.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct Blast {
    // Has no entry in fields, yet takes part in ==, so two rows with the same column values but
    // different keys are unequal.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString code;
    // The column is called "no" as well, an SQL keyword, so statements need it in quotes, as
    // quoteSqlIdentifier gives it.
    qint64 no = 0;
    QString orderId;
    std::optional<QString> orderCode;
    std::optional<QString> client;
    QString place;
    bool noMagazine = false;
    std::optional<DateTime> firedAt;
    std::optional<QString> blaster;
    std::optional<QString> designPath;
    std::optional<qint64> designHoles;
    std::optional<qint64> designUnits;
    std::optional<QString> inHole;
    std::optional<QString> surface;
    // Three states: empty, false and true. Testing the optional itself in an if asks only whether
    // a value is there, so one holding false passes.
    std::optional<bool> timingAsDesigned;
    QString state;
    std::optional<DateTime> closedAt;
    qint64 came = 0;
    qint64 used = 0;
    qint64 lost = 0;
    // Stored as given, not worked out: setting came to 10 and used to 7 leaves this at 0 until it
    // is assigned.
    qint64 leftOver = 0;
    qint64 misfires = 0;
    DateTime createdAt;
    friend bool operator==(const Blast &, const Blast &) = default;
};

template<> struct RecordTraits<Blast> {
    static constexpr const char *viewName = "blast_list";
    static constexpr const char *tableName = "Blast";
    static constexpr std::array fields {
        field("id", "id", &Blast::id),
        field("orgId", "org_id", &Blast::orgId),
        field("code", "code", &Blast::code),
        field("no", "no", &Blast::no),
        field("orderId", "order_id", &Blast::orderId),
        field("orderCode", "order_code", &Blast::orderCode),
        field("client", "client", &Blast::client),
        field("place", "place", &Blast::place),
        field("noMagazine", "no_magazine", &Blast::noMagazine),
        field("firedAt", "fired_at", &Blast::firedAt),
        field("blaster", "blaster", &Blast::blaster),
        field("designPath", "design_path", &Blast::designPath),
        field("designHoles", "design_holes", &Blast::designHoles),
        field("designUnits", "design_units", &Blast::designUnits),
        field("inHole", "in_hole", &Blast::inHole),
        field("surface", "surface", &Blast::surface),
        field("timingAsDesigned", "timing_as_designed", &Blast::timingAsDesigned),
        field("state", "state", &Blast::state),
        field("closedAt", "closed_at", &Blast::closedAt),
        field("came", "came", &Blast::came),
        field("used", "used", &Blast::used),
        field("lost", "lost", &Blast::lost),
        field("leftOver", "left_over", &Blast::leftOver),
        field("misfires", "misfires", &Blast::misfires),
        field("createdAt", "created_at", &Blast::createdAt),
    };
};

using BlastAdapter = ModelAdapter<Blast>;

} // namespace vorda
