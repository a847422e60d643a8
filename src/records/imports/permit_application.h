/*
 * Tracks a permit application from its signatures and space check through sending to a permit or a
 * refusal. One flat record covers these stages, with optionals for the parts that may not be there
 * yet. The steps are not enforced here: the struct accepts any combination, and the traits just
 * name the mapped members for ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct PermitApplication {
    // Absent from the fields array, so it has to be carried separately when a record is copied
    // field by field. Leaving it behind makes the copy unequal wherever the original had a value.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString code;
    qint64 no = 0;
    std::optional<QString> supplier;
    std::optional<QString> magazineId;
    std::optional<QString> magazine;
    // Kept as text and not derived from the members below. Filling sentOn or permitId does not
    // move the state, so the code that writes them has to set both.
    QString state;
    std::optional<QString> masterUserId;
    std::optional<QString> masterName;
    // The signing time is separate from the master's id and name, so a named master does not mean
    // that a signature time is present.
    std::optional<DateTime> masterSignedAt;
    std::optional<QString> responsibleUserId;
    std::optional<QString> responsibleName;
    std::optional<QString> responsibleRef;
    std::optional<DateTime> spaceCheckedOn;
    std::optional<QString> spaceInspector;
    // An unanswered check is empty, a failed one is false and a passed one is true. Code that
    // treats empty as false would report a failed check where no answer is held.
    std::optional<bool> spaceOk;
    std::optional<QString> spaceNote;
    // Unlike spaceOk this is a plain flag that starts as false, so it has no unknown state.
    bool spaceInInspect = false;
    std::optional<QString> dgPath;
    std::optional<DateTime> sentOn;
    // The permit's id and text are optional separately, and so is the refusal reason below. The
    // type does not rule out a record that has both a permit and a refusal.
    std::optional<QString> permitId;
    std::optional<QString> permit;
    std::optional<QString> refusedReason;
    std::optional<QString> missing;
    std::optional<QString> what;
    // A plain value here, while several related records hold their creation time as an optional.
    // Code shared between them cannot assume that it can test for presence.
    DateTime createdAt;
    friend bool operator==(const PermitApplication &, const PermitApplication &) = default;
};

template<> struct RecordTraits<PermitApplication> {
    // The name ends in _list and is singular before that, so it does not follow from the struct
    // name.
    static constexpr const char *viewName = "permit_application_list";
    static constexpr const char *tableName = "PermitApplication";
    // A new member takes part in operator== at once but stays outside the mapping until it gets a
    // line here. Its two strings are not checked by the compiler, so compare them with the names
    // the other side uses.
    static constexpr std::array fields {
        field("id", "id", &PermitApplication::id),
        field("orgId", "org_id", &PermitApplication::orgId),
        field("code", "code", &PermitApplication::code),
        field("no", "no", &PermitApplication::no),
        field("supplier", "supplier", &PermitApplication::supplier),
        field("magazineId", "magazine_id", &PermitApplication::magazineId),
        field("magazine", "magazine", &PermitApplication::magazine),
        field("state", "state", &PermitApplication::state),
        field("masterUserId", "master_user_id", &PermitApplication::masterUserId),
        field("masterName", "master_name", &PermitApplication::masterName),
        field("masterSignedAt", "master_signed_at", &PermitApplication::masterSignedAt),
        field("responsibleUserId", "responsible_user_id", &PermitApplication::responsibleUserId),
        field("responsibleName", "responsible_name", &PermitApplication::responsibleName),
        field("responsibleRef", "responsible_ref", &PermitApplication::responsibleRef),
        field("spaceCheckedOn", "space_checked_on", &PermitApplication::spaceCheckedOn),
        field("spaceInspector", "space_inspector", &PermitApplication::spaceInspector),
        field("spaceOk", "space_ok", &PermitApplication::spaceOk),
        field("spaceNote", "space_note", &PermitApplication::spaceNote),
        field("spaceInInspect", "space_in_inspect", &PermitApplication::spaceInInspect),
        field("dgPath", "dg_path", &PermitApplication::dgPath),
        field("sentOn", "sent_on", &PermitApplication::sentOn),
        field("permitId", "permit_id", &PermitApplication::permitId),
        field("permit", "permit", &PermitApplication::permit),
        field("refusedReason", "refused_reason", &PermitApplication::refusedReason),
        field("missing", "missing", &PermitApplication::missing),
        field("what", "what", &PermitApplication::what),
        field("createdAt", "created_at", &PermitApplication::createdAt),
    };
};

using PermitApplicationAdapter = ModelAdapter<PermitApplication>;

} // namespace vorda
