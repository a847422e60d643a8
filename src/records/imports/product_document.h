/*
 * Defines the record for a document attached to a product and the table that ModelAdapter uses to
 * convert it between JSON, record and local row.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ProductDocument {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString productId;
    QString kind;
    std::optional<QString> title;
    std::optional<QString> number;
    // issuedOn and expiresOn are optional independently, so one can be set while the other is
    // empty; test each before use.
    std::optional<DateTime> issuedOn;
    std::optional<DateTime> expiresOn;
    QString filePath;
    // Required, unlike the other dates here: assign unwraps the read value without a check and
    // relies on FieldRules never returning an empty one for a required field.
    DateTime createdAt;
    std::optional<DateTime> endedAt;
    friend bool operator==(const ProductDocument &, const ProductDocument &) = default;
};

template<> struct RecordTraits<ProductDocument> {
    static constexpr const char *viewName = "product_documents";
    static constexpr const char *tableName = "ProductDocument";
    // The array size is deduced from this list; with eleven entries, fromCells throws StateError
    // for any other number of cells.
    static constexpr std::array fields {
        field("id", "id", &ProductDocument::id),
        field("orgId", "org_id", &ProductDocument::orgId),
        field("productId", "product_id", &ProductDocument::productId),
        field("kind", "kind", &ProductDocument::kind),
        field("title", "title", &ProductDocument::title),
        field("number", "number", &ProductDocument::number),
        field("issuedOn", "issued_on", &ProductDocument::issuedOn),
        field("expiresOn", "expires_on", &ProductDocument::expiresOn),
        field("filePath", "file_path", &ProductDocument::filePath),
        field("createdAt", "created_at", &ProductDocument::createdAt),
        field("endedAt", "ended_at", &ProductDocument::endedAt),
    };
};

using ProductDocumentAdapter = ModelAdapter<ProductDocument>;

} // namespace vorda
