/*
 * Describes an audit event as a plain struct plus a table tying each member to its column. Generic
 * code such as recordToVariantMap walks the table and never names the members, so a member takes
 * part in conversion only through its entry there.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct AuditEvent {
    // Has no entry in the table, so a trip through a variant map loses it.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    DateTime at;
    QString action;
    QString kind;
    QString recordId;
    // May be unset although recordId is required, so code showing an event needs a fallback.
    std::optional<QString> record;
    std::optional<QString> byName;
    std::optional<QString> byUser;
    std::optional<QString> changes;
    friend bool operator==(const AuditEvent &, const AuditEvent &) = default;
};

template<> struct RecordTraits<AuditEvent> {
    static constexpr const char *viewName = "audit_events";
    static constexpr const char *tableName = "AuditEvent";
    static constexpr std::array fields {
        field("id", "id", &AuditEvent::id),
        field("orgId", "org_id", &AuditEvent::orgId),
        field("at", "at", &AuditEvent::at),
        field("action", "action", &AuditEvent::action),
        field("kind", "kind", &AuditEvent::kind),
        field("recordId", "record_id", &AuditEvent::recordId),
        field("record", "record", &AuditEvent::record),
        field("byName", "by_name", &AuditEvent::byName),
        field("byUser", "by_user", &AuditEvent::byUser),
        field("changes", "changes", &AuditEvent::changes),
    };
};

using AuditEventAdapter = ModelAdapter<AuditEvent>;

} // namespace vorda
