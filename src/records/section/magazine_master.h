/*
 * Defines one plain record and the compile-time description that goes with it. The struct holds
 * the values; the RecordTraits specialisation pairs its members with two spellings of their names
 * and supplies the view and table names; the alias then binds ModelAdapter to the struct. Nothing
 * here runs a query or validates a value, so the record carries whatever is put into it. The
 * specialisation has to be visible before the traits are first instantiated for this type, so the
 * order of struct, traits and alias matters.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MagazineMaster {
    // Has no entry in the fields array below, so that mapping does not cover it. It is separate
    // from the textual id, and an empty optional means no key has been set.
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString magazineId;
    QString partyId;
    // From here on, optional marks a value that may be absent. The name parts and email can each
    // be missing on their own, so test before dereferencing.
    std::optional<QString> userId;
    std::optional<QString> firstName;
    std::optional<QString> middleName;
    std::optional<QString> thirdName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> certificateNumber;
    std::optional<QString> certificatePath;
    std::optional<QString> letterPath;
    DateTime appointedFrom;
    std::optional<DateTime> endedOn;
    std::optional<QString> picturePath;
    std::optional<DateTime> certificateIssuedOn;
    std::optional<DateTime> examPassedOn;
    // Compares every member in declaration order, primaryKey included: two records with identical
    // columns but keys 4 and empty are unequal.
    friend bool operator==(const MagazineMaster &, const MagazineMaster &) = default;
};

template<> struct RecordTraits<MagazineMaster> {
    static constexpr const char *viewName = "magazine_master_list";
    static constexpr const char *tableName = "MagazineMaster";
    static constexpr std::array fields {
        field("id", "id", &MagazineMaster::id),
        field("orgId", "org_id", &MagazineMaster::orgId),
        field("magazineId", "magazine_id", &MagazineMaster::magazineId),
        field("partyId", "party_id", &MagazineMaster::partyId),
        field("userId", "user_id", &MagazineMaster::userId),
        field("firstName", "first_name", &MagazineMaster::firstName),
        field("middleName", "middle_name", &MagazineMaster::middleName),
        field("thirdName", "third_name", &MagazineMaster::thirdName),
        field("lastName", "last_name", &MagazineMaster::lastName),
        field("email", "email", &MagazineMaster::email),
        field("certificateNumber", "certificate_number", &MagazineMaster::certificateNumber),
        field("certificatePath", "certificate_path", &MagazineMaster::certificatePath),
        field("letterPath", "letter_path", &MagazineMaster::letterPath),
        field("appointedFrom", "appointed_from", &MagazineMaster::appointedFrom),
        field("endedOn", "ended_on", &MagazineMaster::endedOn),
        field("picturePath", "picture_path", &MagazineMaster::picturePath),
        field("certificateIssuedOn", "certificate_issued_on", &MagazineMaster::certificateIssuedOn),
        field("examPassedOn", "exam_passed_on", &MagazineMaster::examPassedOn),
    };
};

using MagazineMasterAdapter = ModelAdapter<MagazineMaster>;

} // namespace vorda
