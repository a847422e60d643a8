/*
 * Models one row of the old box list as a value that can be compared, with a table from member to
 * column name. RecordTraits is specialised for the struct, and the adapter type is built over the
 * same struct, so the two belong together and change together.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OldBox {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString code;
    QString magazineId;
    // May be missing although the id above it is a plain member; the same holds for productName
    // and batch. Code that shows a row has to cope with the text being empty.
    std::optional<QString> magazine;
    QString productId;
    std::optional<QString> productName;
    QString lotId;
    std::optional<QString> batch;
    qint64 units = 0;
    // Unlike the other ids here, this one can be absent too, so a box without a blast needs no
    // made-up id.
    std::optional<QString> blastId;
    std::optional<QString> blast;
    QString state;
    DateTime createdAt;
    std::optional<DateTime> endedAt;
    friend bool operator==(const OldBox &, const OldBox &) = default;
};

template<> struct RecordTraits<OldBox> {
    static constexpr const char *viewName = "old_box_list";
    static constexpr const char *tableName = "OldBox";
    static constexpr std::array fields {
        field("id", "id", &OldBox::id),
        field("orgId", "org_id", &OldBox::orgId),
        field("code", "code", &OldBox::code),
        field("magazineId", "magazine_id", &OldBox::magazineId),
        field("magazine", "magazine", &OldBox::magazine),
        field("productId", "product_id", &OldBox::productId),
        field("productName", "product_name", &OldBox::productName),
        field("lotId", "lot_id", &OldBox::lotId),
        field("batch", "batch", &OldBox::batch),
        field("units", "units", &OldBox::units),
        field("blastId", "blast_id", &OldBox::blastId),
        field("blast", "blast", &OldBox::blast),
        field("state", "state", &OldBox::state),
        field("createdAt", "created_at", &OldBox::createdAt),
        field("endedAt", "ended_at", &OldBox::endedAt),
    };
};

using OldBoxAdapter = ModelAdapter<OldBox>;

} // namespace vorda
