/*
 * Ties a role to two order rights, placing and approving, and maps the record for ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrderRole {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString roleId;
    QString roleName;
    // The rights are separate and both start as false, so a new record grants neither and setting
    // one does not imply the other.
    bool places = false;
    bool approves = false;
    friend bool operator==(const OrderRole &, const OrderRole &) = default;
};

template<> struct RecordTraits<OrderRole> {
    // This name carries an org_ prefix, so it cannot be worked out from the struct name.
    static constexpr const char *viewName = "org_order_roles";
    static constexpr const char *tableName = "OrderRole";
    static constexpr std::array fields {
        field("id", "id", &OrderRole::id),
        field("orgId", "org_id", &OrderRole::orgId),
        field("roleId", "role_id", &OrderRole::roleId),
        field("roleName", "role_name", &OrderRole::roleName),
        field("places", "places", &OrderRole::places),
        field("approves", "approves", &OrderRole::approves),
    };
};

using OrderRoleAdapter = ModelAdapter<OrderRole>;

} // namespace vorda
