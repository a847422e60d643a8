/*
 * Pairs a role's name and description with its list of permissions and maps the four values to
 * column names.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct QelRole {
    std::optional<qint64> primaryKey;
    QString id;
    QString name;
    QString description;
    // Empty optional, empty list and filled list are three distinct values. List equality depends
    // on order, so the same permissions in another order make the roles unequal.
    std::optional<QStringList> permissions;
    friend bool operator==(const QelRole &, const QelRole &) = default;
};

template<> struct RecordTraits<QelRole> {
    static constexpr const char *viewName = "qel_roles";
    static constexpr const char *tableName = "QelRole";
    static constexpr std::array fields {
        field("id", "id", &QelRole::id),
        field("name", "name", &QelRole::name),
        field("description", "description", &QelRole::description),
        field("permissions", "permissions", &QelRole::permissions),
    };
};

using QelRoleAdapter = ModelAdapter<QelRole>;

} // namespace vorda
