/*
 * Converts entries of the server's product list into ProductItem records and local rows. The
 * struct holds the values, while the RecordTraits specialization pairs each mapped member with its
 * column. ModelAdapter walks that table in both directions, so a member left out of it would be
 * neither read nor written.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

// Eight of the mapped members are required texts, from id to name; the rest are optional and need
// a check before they are dereferenced.
struct ProductItem {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString categoryId;
    QString categoryPath;
    QString measure;
    std::optional<QString> variantToken;
    QString makerCaseCode;
    QString status;
    QString name;
    std::optional<QString> description;
    std::optional<QString> siblingKey;
    std::optional<QString> packSizeId;
    // Optional here, while ProductPackSize requires its own unitsPerCase; an empty value is not
    // the same as 0.
    std::optional<qint64> unitsPerCase;
    // Empty is a third state beside true and false, so testing the optional itself only tells
    // whether a value is present, not whether it is true.
    std::optional<bool> isExplosive;
    std::optional<QString> classDivision;
    // Converted separately from shelfLifeDays; neither is computed from the other, so setting one
    // leaves the other as it was.
    std::optional<qint64> shelfLifeMonths;
    std::optional<QString> makerPartyId;
    std::optional<QString> makerName;
    std::optional<QString> ownCode;
    std::optional<QString> makerCode;
    // JsonCell::fromJson yields a list cell only when all elements are strings: ["a", "b"] becomes
    // a list, ["a", 3] a mixed array. An empty array gives a present but empty list, distinct from
    // null.
    std::optional<QStringList> aliases;
    std::optional<QString> vordaCode;
    std::optional<DateTime> createdDt;
    std::optional<QString> createdUser;
    std::optional<QString> createdBy;
    std::optional<QString> importId;
    std::optional<DateTime> packSizeFrom;
    std::optional<DateTime> retiredDt;
    std::optional<QString> retireReason;
    std::optional<QString> importFile;
    std::optional<QStringList> pictures;
    std::optional<QString> factsSource;
    std::optional<QString> descriptionRich;
    std::optional<qint64> shelfLifeDays;
    // The lists in aliases and pictures compare element by element, so the same texts in another
    // order make two records unequal.
    friend bool operator==(const ProductItem &, const ProductItem &) = default;
};

template<> struct RecordTraits<ProductItem> {
    // The view name does not follow from the table name here, so neither can be derived from the
    // other.
    static constexpr const char *viewName = "product_list";
    static constexpr const char *tableName = "ProductItem";
    // Cells passed to fromCells carry no names and are matched purely by position, so moving an
    // entry also changes what code that builds cells must supply. Local rows are more tolerant:
    // shelfLifeDays, index 33, is expected at row position 34, but find falls back to a search by
    // name.
    static constexpr std::array fields {
        field("id", "id", &ProductItem::id),
        field("orgId", "org_id", &ProductItem::orgId),
        field("categoryId", "category_id", &ProductItem::categoryId),
        field("categoryPath", "category_path", &ProductItem::categoryPath),
        field("measure", "measure", &ProductItem::measure),
        field("variantToken", "variant_token", &ProductItem::variantToken),
        field("makerCaseCode", "maker_case_code", &ProductItem::makerCaseCode),
        field("status", "status", &ProductItem::status),
        field("name", "name", &ProductItem::name),
        field("description", "description", &ProductItem::description),
        field("siblingKey", "sibling_key", &ProductItem::siblingKey),
        field("packSizeId", "pack_size_id", &ProductItem::packSizeId),
        field("unitsPerCase", "units_per_case", &ProductItem::unitsPerCase),
        field("isExplosive", "is_explosive", &ProductItem::isExplosive),
        field("classDivision", "class_division", &ProductItem::classDivision),
        field("shelfLifeMonths", "shelf_life_months", &ProductItem::shelfLifeMonths),
        field("makerPartyId", "maker_party_id", &ProductItem::makerPartyId),
        field("makerName", "maker_name", &ProductItem::makerName),
        field("ownCode", "own_code", &ProductItem::ownCode),
        field("makerCode", "maker_code", &ProductItem::makerCode),
        field("aliases", "aliases", &ProductItem::aliases),
        field("vordaCode", "vorda_code", &ProductItem::vordaCode),
        field("createdDt", "created_dt", &ProductItem::createdDt),
        field("createdUser", "created_user", &ProductItem::createdUser),
        field("createdBy", "created_by", &ProductItem::createdBy),
        field("importId", "import_id", &ProductItem::importId),
        field("packSizeFrom", "pack_size_from", &ProductItem::packSizeFrom),
        field("retiredDt", "retired_dt", &ProductItem::retiredDt),
        field("retireReason", "retire_reason", &ProductItem::retireReason),
        field("importFile", "import_file", &ProductItem::importFile),
        field("pictures", "pictures", &ProductItem::pictures),
        field("factsSource", "facts_source", &ProductItem::factsSource),
        field("descriptionRich", "description_rich", &ProductItem::descriptionRich),
        field("shelfLifeDays", "shelf_life_days", &ProductItem::shelfLifeDays),
    };
};

using ProductItemAdapter = ModelAdapter<ProductItem>;

} // namespace vorda
