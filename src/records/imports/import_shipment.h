/*
 * Holds the head record of a shipment: its permit, parties, route, expected quantities, notice and
 * supply details. The struct is a passive value whose consistency rests with the code that fills
 * it. The traits list its members under two names each so that ModelAdapter's users can treat it
 * like the other records, and the defaulted comparison tells whether two copies differ anywhere.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportShipment {
    // Left out of the fields array, so a walk over the mapped fields never reaches it. A copy
    // rebuilt from those fields alone has this empty and differs from an original where it is set.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString permitNo;
    std::optional<DateTime> permitValidTo;
    std::optional<QString> permitPath;
    // An absent list differs from an empty one, so test for presence before reading its size.
    // Equality also depends on the order of the entries.
    std::optional<QStringList> magazineIds;
    QString senderPartyId;
    // The name is optional although the party id before it is plain, so a display needs a fallback
    // for when the name is missing. The importer's pair below works the same way.
    std::optional<QString> senderName;
    QString importerPartyId;
    std::optional<QString> importerName;
    std::optional<QString> originCountry;
    std::optional<QString> portOfEntry;
    std::optional<QString> vessel;
    std::optional<DateTime> eta;
    std::optional<DateTime> arrivedOn;
    // An empty count means no number is held, which is not the same as 0. In comparisons an empty
    // optional sorts below any number, so a test such as containersExpected < 1 is true both for
    // empty and for 0.
    std::optional<qint64> containersExpected;
    std::optional<qint64> packages;
    // Equality on this value is exact, with no tolerance: 0.1 + 0.2 does not equal 0.3 as doubles.
    // A recalculated mass can therefore make two otherwise equal shipments differ.
    std::optional<double> grossMassKg;
    std::optional<DateTime> advanceNoticeSentOn;
    std::optional<QString> advanceNoticePath;
    // The state is free text to the compiler, and it is not linked here to the dates around it.
    // Setting arrivedOn, for example, leaves the state as it was.
    QString state;
    std::optional<DateTime> createdAt;
    std::optional<QString> createdBy;
    std::optional<QString> transporterName;
    std::optional<DateTime> updatedAt;
    std::optional<QString> updatedBy;
    QString kind;
    std::optional<QString> deliveryKind;
    std::optional<QString> noteNo;
    std::optional<DateTime> suppliedOn;
    std::optional<QString> remarks;
    std::optional<QString> fromSiteId;
    std::optional<QString> fromSiteName;
    friend bool operator==(const ImportShipment &, const ImportShipment &) = default;
};

template<> struct RecordTraits<ImportShipment> {
    static constexpr const char *viewName = "import_shipments";
    static constexpr const char *tableName = "ImportShipment";
    // The element type is deduced, which requires each field call to return the same type even
    // though the members range from text to lists and doubles. The compiler checks the member
    // pointers but not the strings, so a misspelt name still builds.
    static constexpr std::array fields {
        field("id", "id", &ImportShipment::id),
        field("orgId", "org_id", &ImportShipment::orgId),
        field("permitNo", "permit_no", &ImportShipment::permitNo),
        field("permitValidTo", "permit_valid_to", &ImportShipment::permitValidTo),
        field("permitPath", "permit_path", &ImportShipment::permitPath),
        field("magazineIds", "magazine_ids", &ImportShipment::magazineIds),
        field("senderPartyId", "sender_party_id", &ImportShipment::senderPartyId),
        field("senderName", "sender_name", &ImportShipment::senderName),
        field("importerPartyId", "importer_party_id", &ImportShipment::importerPartyId),
        field("importerName", "importer_name", &ImportShipment::importerName),
        field("originCountry", "origin_country", &ImportShipment::originCountry),
        field("portOfEntry", "port_of_entry", &ImportShipment::portOfEntry),
        field("vessel", "vessel", &ImportShipment::vessel),
        field("eta", "eta", &ImportShipment::eta),
        field("arrivedOn", "arrived_on", &ImportShipment::arrivedOn),
        field("containersExpected", "containers_expected", &ImportShipment::containersExpected),
        field("packages", "packages", &ImportShipment::packages),
        field("grossMassKg", "gross_mass_kg", &ImportShipment::grossMassKg),
        field("advanceNoticeSentOn", "advance_notice_sent_on", &ImportShipment::advanceNoticeSentOn),
        field("advanceNoticePath", "advance_notice_path", &ImportShipment::advanceNoticePath),
        field("state", "state", &ImportShipment::state),
        field("createdAt", "created_at", &ImportShipment::createdAt),
        field("createdBy", "created_by", &ImportShipment::createdBy),
        field("transporterName", "transporter_name", &ImportShipment::transporterName),
        field("updatedAt", "updated_at", &ImportShipment::updatedAt),
        field("updatedBy", "updated_by", &ImportShipment::updatedBy),
        field("kind", "kind", &ImportShipment::kind),
        field("deliveryKind", "delivery_kind", &ImportShipment::deliveryKind),
        field("noteNo", "note_no", &ImportShipment::noteNo),
        field("suppliedOn", "supplied_on", &ImportShipment::suppliedOn),
        field("remarks", "remarks", &ImportShipment::remarks),
        field("fromSiteId", "from_site_id", &ImportShipment::fromSiteId),
        field("fromSiteName", "from_site_name", &ImportShipment::fromSiteName),
    };
};

using ImportShipmentAdapter = ModelAdapter<ImportShipment>;

} // namespace vorda
