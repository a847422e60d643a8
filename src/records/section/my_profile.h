/*
 * Describes a single-profile record: a value struct, a table that links its members to snake_case
 * names, and an adapter alias over both. The struct works without the traits, but a member is part
 * of the mapping only if it is listed there.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct MyProfile {
    std::optional<qint64> primaryKey;
    QString id;
    QString email;
    QString firstName;
    // The middle and third names may be absent while first and last are plain strings, so code
    // that joins a full name has to skip the empty optionals.
    std::optional<QString> middleName;
    std::optional<QString> thirdName;
    QString lastName;
    std::optional<QString> phone;
    // The initialiser gives a fresh record a defined value; a bool without one would be
    // indeterminate. A default false cannot be told apart from a loaded false.
    bool hasPin = false;
    DateTime createdAt;
    std::optional<QString> partyId;
    std::optional<QString> picturePath;
    friend bool operator==(const MyProfile &, const MyProfile &) = default;
};

template<> struct RecordTraits<MyProfile> {
    static constexpr const char *viewName = "my_profile";
    static constexpr const char *tableName = "MyProfile";
    static constexpr std::array fields {
        field("id", "id", &MyProfile::id),
        field("email", "email", &MyProfile::email),
        field("firstName", "first_name", &MyProfile::firstName),
        field("middleName", "middle_name", &MyProfile::middleName),
        field("thirdName", "third_name", &MyProfile::thirdName),
        field("lastName", "last_name", &MyProfile::lastName),
        field("phone", "phone", &MyProfile::phone),
        field("hasPin", "has_pin", &MyProfile::hasPin),
        field("createdAt", "created_at", &MyProfile::createdAt),
        field("partyId", "party_id", &MyProfile::partyId),
        field("picturePath", "picture_path", &MyProfile::picturePath),
    };
};

using MyProfileAdapter = ModelAdapter<MyProfile>;

} // namespace vorda
