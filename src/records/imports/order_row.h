/*
 * Gathers what a list of orders shows into one flat row: the parties, the contact, the decision,
 * the permit, the totals and the reading status. Much of it is optional, so a row can stand for an
 * order at different stages without made-up values. The traits name each mapped member for
 * ModelAdapter, and equality over the whole row lets a caller detect a change in any part of it.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrderRow {
    // Not part of the mapping below but still part of operator==, so rows with the same mapped
    // content can compare unequal because of it.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    qint64 no = 0;
    QString code;
    QString kind;
    QString fromSiteId;
    // Site, buyer and client appear both as ids and as display texts. The texts can be missing
    // even when the id is set, and changing an id here does not refresh its text.
    std::optional<QString> fromSite;
    std::optional<QString> supplier;
    std::optional<QString> buyerOrgId;
    std::optional<QString> buyerSiteId;
    std::optional<QString> buyerSite;
    std::optional<QString> clientPartyId;
    std::optional<QString> client;
    // Empty is a third state beside true and false. Use value_or or compare with a bool, since a
    // bare condition passes for a stored false as well.
    std::optional<bool> clientOnVorda;
    std::optional<QString> contactEmail;
    std::optional<QString> contactPhone;
    std::optional<QString> reference;
    std::optional<DateTime> neededOn;
    std::optional<QString> note;
    std::optional<QString> blastDesignPath;
    // The state and the reasons below are independent members. Moving an order out of a hold does
    // not clear holdReason or holdUntil, so a reader should go by the state before showing a
    // reason.
    QString state;
    std::optional<QString> holdReason;
    std::optional<DateTime> holdUntil;
    std::optional<QString> declineReason;
    std::optional<QString> cancelReason;
    std::optional<bool> section54;
    std::optional<DateTime> decidedAt;
    std::optional<QString> decidedByName;
    DateTime placedAt;
    std::optional<QString> placedBy;
    std::optional<QString> placedByName;
    // These totals are carried in the row and not computed from order lines here. Empty means no
    // total is held, so showing it as 0 would turn an unknown into a claim.
    std::optional<qint64> lines;
    std::optional<qint64> cases;
    std::optional<qint64> approvedCases;
    // May be a bearer link secret: kept as the server sends it, never logged or put in a message.
    std::optional<QString> linkToken;
    std::optional<QString> permit;
    std::optional<DateTime> permitEndsOn;
    std::optional<QString> permitPath;
    std::optional<QString> changeReason;
    std::optional<DateTime> changedAt;
    std::optional<QString> withdrawnReason;
    // As with the other optional flags, late.value_or(false) is the test for a late order. The
    // time below is separate and may be empty even when this is true.
    std::optional<bool> late;
    std::optional<DateTime> lateToldAt;
    std::optional<QString> turn;
    // An empty count is not the same as 0, yet unread > 0 is false for both, because an empty
    // optional sorts below any number. That makes the comparison usable without a separate
    // presence check.
    std::optional<qint64> unread;
    // Compares each member in the order declared, so a change in unread or turn alone is enough to
    // make two rows differ. A member added later joins the comparison by itself but needs its own
    // line in the fields array to be mapped.
    friend bool operator==(const OrderRow &, const OrderRow &) = default;
};

template<> struct RecordTraits<OrderRow> {
    // The view name is order_list, not a plural of the struct name, so it has to be looked up here
    // and not derived.
    static constexpr const char *viewName = "order_list";
    static constexpr const char *tableName = "OrderRow";
    // The snake_case names are written out by hand. For section54 it is section_54, which a
    // conversion that splits just at capitals would miss. The list includes linkToken, so code
    // that prints fields in a loop has to skip that entry to keep the rule stated above it.
    static constexpr std::array fields {
        field("id", "id", &OrderRow::id),
        field("orgId", "org_id", &OrderRow::orgId),
        field("no", "no", &OrderRow::no),
        field("code", "code", &OrderRow::code),
        field("kind", "kind", &OrderRow::kind),
        field("fromSiteId", "from_site_id", &OrderRow::fromSiteId),
        field("fromSite", "from_site", &OrderRow::fromSite),
        field("supplier", "supplier", &OrderRow::supplier),
        field("buyerOrgId", "buyer_org_id", &OrderRow::buyerOrgId),
        field("buyerSiteId", "buyer_site_id", &OrderRow::buyerSiteId),
        field("buyerSite", "buyer_site", &OrderRow::buyerSite),
        field("clientPartyId", "client_party_id", &OrderRow::clientPartyId),
        field("client", "client", &OrderRow::client),
        field("clientOnVorda", "client_on_vorda", &OrderRow::clientOnVorda),
        field("contactEmail", "contact_email", &OrderRow::contactEmail),
        field("contactPhone", "contact_phone", &OrderRow::contactPhone),
        field("reference", "reference", &OrderRow::reference),
        field("neededOn", "needed_on", &OrderRow::neededOn),
        field("note", "note", &OrderRow::note),
        field("blastDesignPath", "blast_design_path", &OrderRow::blastDesignPath),
        field("state", "state", &OrderRow::state),
        field("holdReason", "hold_reason", &OrderRow::holdReason),
        field("holdUntil", "hold_until", &OrderRow::holdUntil),
        field("declineReason", "decline_reason", &OrderRow::declineReason),
        field("cancelReason", "cancel_reason", &OrderRow::cancelReason),
        field("section54", "section_54", &OrderRow::section54),
        field("decidedAt", "decided_at", &OrderRow::decidedAt),
        field("decidedByName", "decided_by_name", &OrderRow::decidedByName),
        field("placedAt", "placed_at", &OrderRow::placedAt),
        field("placedBy", "placed_by", &OrderRow::placedBy),
        field("placedByName", "placed_by_name", &OrderRow::placedByName),
        field("lines", "lines", &OrderRow::lines),
        field("cases", "cases", &OrderRow::cases),
        field("approvedCases", "approved_cases", &OrderRow::approvedCases),
        field("linkToken", "link_token", &OrderRow::linkToken),
        field("permit", "permit", &OrderRow::permit),
        field("permitEndsOn", "permit_ends_on", &OrderRow::permitEndsOn),
        field("permitPath", "permit_path", &OrderRow::permitPath),
        field("changeReason", "change_reason", &OrderRow::changeReason),
        field("changedAt", "changed_at", &OrderRow::changedAt),
        field("withdrawnReason", "withdrawn_reason", &OrderRow::withdrawnReason),
        field("late", "late", &OrderRow::late),
        field("lateToldAt", "late_told_at", &OrderRow::lateToldAt),
        field("turn", "turn", &OrderRow::turn),
        field("unread", "unread", &OrderRow::unread),
    };
};

using OrderRowAdapter = ModelAdapter<OrderRow>;

} // namespace vorda
