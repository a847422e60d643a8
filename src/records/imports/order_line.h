/*
 * Holds one product line of an order along with its quantities at different stages, and maps it
 * for ModelAdapter. The quantities are independent values, and no total or remainder is worked out
 * here.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrderLine {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString orderId;
    qint64 lineNo = 0;
    QString productId;
    std::optional<QString> productName;
    std::optional<qint64> perCase;
    // This quantity is always a number and starts at 0, while the staged quantities below can be
    // absent.
    qint64 cases = 0;
    std::optional<qint64> askedCases;
    // Empty and 0 must stay apart: 0 is a number someone can have approved, empty holds no number.
    std::optional<qint64> approvedCases;
    std::optional<qint64> onHand;
    // An empty optional sorts below any number. With cases at 0 and this empty, sentCases < cases
    // is true, whereas value_or(0) gives 0 < 0, which is false.
    std::optional<qint64> sentCases;
    friend bool operator==(const OrderLine &, const OrderLine &) = default;
};

template<> struct RecordTraits<OrderLine> {
    static constexpr const char *viewName = "order_lines";
    static constexpr const char *tableName = "OrderLine";
    static constexpr std::array fields {
        field("id", "id", &OrderLine::id),
        field("orgId", "org_id", &OrderLine::orgId),
        field("orderId", "order_id", &OrderLine::orderId),
        field("lineNo", "line_no", &OrderLine::lineNo),
        field("productId", "product_id", &OrderLine::productId),
        field("productName", "product_name", &OrderLine::productName),
        field("perCase", "per_case", &OrderLine::perCase),
        field("cases", "cases", &OrderLine::cases),
        field("askedCases", "asked_cases", &OrderLine::askedCases),
        field("approvedCases", "approved_cases", &OrderLine::approvedCases),
        field("onHand", "on_hand", &OrderLine::onHand),
        field("sentCases", "sent_cases", &OrderLine::sentCases),
    };
};

using OrderLineAdapter = ModelAdapter<OrderLine>;

} // namespace vorda
