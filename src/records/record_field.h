#pragma once

#include "date_time.h"
#include "field_kind.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>
#include <variant>

namespace vorda {

// What a member's C++ type says about its field: the kind, whether it is required.
template<class M> struct FieldType {
    using Value = M;
    static constexpr bool optional = false;
};
template<class V> struct FieldType<std::optional<V>> {
    using Value = V;
    static constexpr bool optional = true;
};

template<class V> constexpr FieldKind fieldKindOf()
{
    if constexpr (std::is_same_v<V, QString>)
        return FieldKind::text;
    else if constexpr (std::is_same_v<V, qint64>)
        return FieldKind::wholeNumber;
    else if constexpr (std::is_same_v<V, double>)
        return FieldKind::real;
    else if constexpr (std::is_same_v<V, bool>)
        return FieldKind::truthValue;
    else if constexpr (std::is_same_v<V, DateTime>)
        return FieldKind::dateTime;
    else {
        static_assert(std::is_same_v<V, QStringList>, "a record field is QString, qint64, double, bool, DateTime or a list, each optional or not");
        return FieldKind::textList;
    }
}

// A pointer to one field member of record R, whatever its type.
template<class R>
using FieldMember = std::variant<QString R::*, std::optional<QString> R::*, qint64 R::*, std::optional<qint64> R::*, double R::*, std::optional<double> R::*,
    bool R::*, std::optional<bool> R::*, DateTime R::*, std::optional<DateTime> R::*, std::optional<QStringList> R::*>;

// One entry of a record's field table. Kind and requiredness come from the member's type,
// so the table cannot contradict the struct.
template<class R> struct Field {
    const char *name;
    const char *serverColumn;
    const char *localColumn;
    FieldKind kind;
    bool required;
    FieldMember<R> member;
};

// A field whose server and local column are the same.
template<class R, class M> constexpr Field<R> field(const char *name, const char *column, M R::*member)
{
    using T = FieldType<M>;
    static_assert(!std::is_same_v<M, QStringList>, "lists are always optional: std::optional<QStringList>");
    return Field<R> { name, column, column, fieldKindOf<typename T::Value>(), !T::optional, member };
}

// A field read from a server column of another name than its local column.
template<class R, class M> constexpr Field<R> field(const char *name, const char *serverColumn, const char *localColumn, M R::*member)
{
    Field<R> f = field(name, localColumn, member);
    f.serverColumn = serverColumn;
    return f;
}

// The table of a record type: specialise for each record (see model_adapter.h).
template<class R> struct RecordTraits;

} // namespace vorda
