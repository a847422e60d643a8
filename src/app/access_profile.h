#pragma once

#include "access_context.h"
#include "preference_store.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace vorda {

class BackendClient;

// The profile of the first row of a "my_access" answer for a user with this display
// name. Throws AccessFormatError when a column has the wrong kind.
[[nodiscard]] AccessContext accessFromMyAccessRow(const QJsonObject &row, const QString &displayName);

// The signed-in user's display name from the table "users" ("" when null). Fails with
// no user, without exactly one row, or on any backend error.
QCoro::Task<QString> readDisplayName(BackendClient &backend, std::optional<QString> userId);

// Asks the backend which place the user works in and what they may do there: granted,
// or the refusal when the user is in no section. The company is not sent: the backend
// alone decides the place. Fails on any backend error or an answer of another shape.
QCoro::Task<AccessContext> fetchAccessProfile(BackendClient &backend, std::optional<QString> userId, std::optional<QString> company);

// The cached profile when it belongs to userId; none otherwise. Never fails.
[[nodiscard]] std::optional<AccessContext> loadCachedAccessProfile(const PreferenceStore &preferences, const std::optional<QString> &userId);

} // namespace vorda
