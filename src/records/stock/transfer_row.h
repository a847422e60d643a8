/*
 * Models one row of the transfer list: where the stock comes from, where it goes, how it travels
 * and what was counted. The struct is flat, so names sit beside their ids instead of in nested
 * records. RecordTraits maps the members to columns, and the adapter type is built over the
 * struct.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct TransferRow {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    qint64 no = 0;
    QString note;
    QString fromMagazineId;
    // Of the sending side only the magazine id is a plain member; its name, the site id and the
    // site name may each be missing. On the receiving side the site id is the plain one, and there
    // is no magazine.
    std::optional<QString> fromMagazine;
    std::optional<QString> fromSiteId;
    std::optional<QString> fromSite;
    QString toSiteId;
    std::optional<QString> toSite;
    std::optional<QString> permitNo;
    std::optional<QString> vehicle;
    std::optional<QString> driver;
    std::optional<QString> seal;
    DateTime sentAt;
    std::optional<QString> sentByName;
    QString shipmentId;
    std::optional<QString> containerId;
    std::optional<QString> stage;
    // Empty until a time is known. Arrival and closing are separate values, and state is separate
    // text that the struct does not derive from either.
    std::optional<DateTime> arrivedAt;
    std::optional<DateTime> closedAt;
    QString state;
    std::optional<qint64> cases;
    std::optional<qint64> units;
    std::optional<qint64> lines;
    // As with the three counts above, empty and 0 are different answers: 0 says that there are no
    // differences, empty gives no figure.
    std::optional<qint64> differences;
    friend bool operator==(const TransferRow &, const TransferRow &) = default;
};

template<> struct RecordTraits<TransferRow> {
    static constexpr const char *viewName = "transfer_list";
    static constexpr const char *tableName = "TransferRow";
    // std::array deduces its length and element type from this list, so an added entry needs no
    // count. It also means that each field() call must return the same type, although the members
    // range from QString to optional numbers.
    static constexpr std::array fields {
        field("id", "id", &TransferRow::id),
        field("orgId", "org_id", &TransferRow::orgId),
        field("no", "no", &TransferRow::no),
        field("note", "note", &TransferRow::note),
        field("fromMagazineId", "from_magazine_id", &TransferRow::fromMagazineId),
        field("fromMagazine", "from_magazine", &TransferRow::fromMagazine),
        field("fromSiteId", "from_site_id", &TransferRow::fromSiteId),
        field("fromSite", "from_site", &TransferRow::fromSite),
        field("toSiteId", "to_site_id", &TransferRow::toSiteId),
        field("toSite", "to_site", &TransferRow::toSite),
        field("permitNo", "permit_no", &TransferRow::permitNo),
        field("vehicle", "vehicle", &TransferRow::vehicle),
        field("driver", "driver", &TransferRow::driver),
        field("seal", "seal", &TransferRow::seal),
        field("sentAt", "sent_at", &TransferRow::sentAt),
        field("sentByName", "sent_by_name", &TransferRow::sentByName),
        field("shipmentId", "shipment_id", &TransferRow::shipmentId),
        field("containerId", "container_id", &TransferRow::containerId),
        field("stage", "stage", &TransferRow::stage),
        field("arrivedAt", "arrived_at", &TransferRow::arrivedAt),
        field("closedAt", "closed_at", &TransferRow::closedAt),
        field("state", "state", &TransferRow::state),
        field("cases", "cases", &TransferRow::cases),
        field("units", "units", &TransferRow::units),
        field("lines", "lines", &TransferRow::lines),
        field("differences", "differences", &TransferRow::differences),
    };
};

using TransferRowAdapter = ModelAdapter<TransferRow>;

} // namespace vorda
