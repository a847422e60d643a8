/*
 * Carries one product line of a container, with its batch, dates and quantities, and gives the
 * members the names used through ModelAdapter. The record is pure data: nothing here checks or
 * derives one member from another.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString containerId;
    qint64 lineNo = 0;
    QString makerText;
    QString productId;
    std::optional<QString> productName;
    // The three quantities are stored side by side. Setting unitsPerCase to 25 and cases to 4
    // leaves units at 0, not 100, so whoever changes one of them has to bring the others into
    // line.
    qint64 unitsPerCase = 0;
    QString batch;
    // Both dates are plain values, so the type has no way to say that one is absent, and their
    // order is not checked here.
    DateTime madeOn;
    DateTime expiresOn;
    qint64 cases = 0;
    qint64 units = 0;
    friend bool operator==(const ImportLine &, const ImportLine &) = default;
};

template<> struct RecordTraits<ImportLine> {
    static constexpr const char *viewName = "import_lines";
    static constexpr const char *tableName = "ImportLine";
    static constexpr std::array fields {
        field("id", "id", &ImportLine::id),
        field("orgId", "org_id", &ImportLine::orgId),
        field("containerId", "container_id", &ImportLine::containerId),
        field("lineNo", "line_no", &ImportLine::lineNo),
        field("makerText", "maker_text", &ImportLine::makerText),
        field("productId", "product_id", &ImportLine::productId),
        field("productName", "product_name", &ImportLine::productName),
        field("unitsPerCase", "units_per_case", &ImportLine::unitsPerCase),
        field("batch", "batch", &ImportLine::batch),
        field("madeOn", "made_on", &ImportLine::madeOn),
        field("expiresOn", "expires_on", &ImportLine::expiresOn),
        field("cases", "cases", &ImportLine::cases),
        field("units", "units", &ImportLine::units),
    };
};

using ImportLineAdapter = ModelAdapter<ImportLine>;

} // namespace vorda
