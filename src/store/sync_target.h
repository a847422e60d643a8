#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vorda {

// A server table whose inserts and updates make a target stale.
struct SourceTable {
    QString schema;
    QString table;
    friend bool operator==(const SourceTable &, const SourceTable &) = default;
};

// One entry of the list of everything the mirror keeps fresh: a server view (or one of
// the two access targets), the tables whose changes make it stale, and its refresh.
struct SyncTarget {
    QString name;
    // Absent: the table of the same name in "public" (sourcesOf).
    std::optional<QList<SourceTable>> sources;
    // The refresh; throws at once (before any request) when the repository is not
    // configured, otherwise gives the task of the refresh.
    std::function<QCoro::Task<>()> refresh;
    // The record type (its local table name) that the target refreshes; empty for the two
    // access targets.
    QString recordType;
};

// The 87 targets in their fixed order: 85 record types, then "memberships" and
// "role_permissions", which store nothing and reload the signed-in user's access.
// Built on first use, never changed.
[[nodiscard]] const std::vector<SyncTarget> &syncTargets();
[[nodiscard]] QList<SourceTable> sourcesOf(const SyncTarget &target);
// The names of every target, in order.
[[nodiscard]] QStringList syncTargetNames();

// The refresh of both access targets: awaits the reload that the session handed over
// with setAccessReloader; nothing while none is set.
QCoro::Task<> reloadAccessTarget();
// The session hands the store its reload of the access profile (the store never sees
// the session itself); an empty function takes it back.
void setAccessReloader(std::function<QCoro::Task<>()> reload);

} // namespace vorda
