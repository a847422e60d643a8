/*
 * Represents one entry in an order's conversation, as text, a file reference or both, and maps it
 * for ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct OrderMessage {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString orderId;
    QString kind;
    // Text and file are optional independently of each other, so a reader has to cope with a
    // message that has neither, and with a path that comes without a file name.
    std::optional<QString> body;
    std::optional<QString> filePath;
    std::optional<QString> fileName;
    std::optional<QString> byName;
    // This has three states: empty, false and true. A bare condition tests presence and so passes
    // for a stored false; compare with true or use value_or(false) to test the answer.
    std::optional<bool> byClient;
    DateTime at;
    friend bool operator==(const OrderMessage &, const OrderMessage &) = default;
};

template<> struct RecordTraits<OrderMessage> {
    static constexpr const char *viewName = "order_messages";
    static constexpr const char *tableName = "OrderMessage";
    static constexpr std::array fields {
        field("id", "id", &OrderMessage::id),
        field("orgId", "org_id", &OrderMessage::orgId),
        field("orderId", "order_id", &OrderMessage::orderId),
        field("kind", "kind", &OrderMessage::kind),
        field("body", "body", &OrderMessage::body),
        field("filePath", "file_path", &OrderMessage::filePath),
        field("fileName", "file_name", &OrderMessage::fileName),
        field("byName", "by_name", &OrderMessage::byName),
        field("byClient", "by_client", &OrderMessage::byClient),
        field("at", "at", &OrderMessage::at),
    };
};

using OrderMessageAdapter = ModelAdapter<OrderMessage>;

} // namespace vorda
