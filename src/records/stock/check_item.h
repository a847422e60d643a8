/*
 * Holds one row of the check_items view as a plain struct mapped to columns by
 * RecordTraits<CheckItem>. It carries no orgId, unlike records such as BlastFile.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct CheckItem {
    std::optional<qint64> primaryKey;
    QString id;
    QString form;
    // Shares its name with an SQL keyword, so the column must be quoted in statements.
    QString key;
    QString kind;
    QString words;
    // Items left at the default 0 tie, and a sort on ord alone does not settle their order.
    qint64 ord = 0;
    friend bool operator==(const CheckItem &, const CheckItem &) = default;
};

template<> struct RecordTraits<CheckItem> {
    static constexpr const char *viewName = "check_items";
    static constexpr const char *tableName = "CheckItem";
    static constexpr std::array fields {
        field("id", "id", &CheckItem::id),
        field("form", "form", &CheckItem::form),
        field("key", "key", &CheckItem::key),
        field("kind", "kind", &CheckItem::kind),
        field("words", "words", &CheckItem::words),
        field("ord", "ord", &CheckItem::ord),
    };
};

using CheckItemAdapter = ModelAdapter<CheckItem>;

} // namespace vorda
