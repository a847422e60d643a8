/*
 * Models one defect found on a vehicle, from its finding to its repair, and maps it to columns. It
 * refers to the vehicle and to the check by id, and repeats the registration so that a row can be
 * shown without the vehicle record.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct VehicleDefect {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString vehicleId;
    QString registration;
    QString checkId;
    QString item;
    // Optional, unlike note below, which is always present but may be an empty string.
    std::optional<QString> words;
    // The server calls this column "class".
    QString grade;
    QString note;
    std::optional<DateTime> dueOn;
    DateTime createdAt;
    // The repair's time, note and name are three separate optionals, so having one does not
    // promise the others.
    std::optional<DateTime> repairedAt;
    std::optional<QString> repairedNote;
    std::optional<QString> repairedByName;
    friend bool operator==(const VehicleDefect &, const VehicleDefect &) = default;
};

template<> struct RecordTraits<VehicleDefect> {
    static constexpr const char *viewName = "vehicle_defects_list";
    static constexpr const char *tableName = "VehicleDefect";
    // The grade entry takes three strings where the others take two, because its column name,
    // "class", is a C++ keyword and cannot name a member. Keep "class" in that entry if the member
    // is renamed.
    static constexpr std::array fields {
        field("id", "id", &VehicleDefect::id),
        field("orgId", "org_id", &VehicleDefect::orgId),
        field("vehicleId", "vehicle_id", &VehicleDefect::vehicleId),
        field("registration", "registration", &VehicleDefect::registration),
        field("checkId", "check_id", &VehicleDefect::checkId),
        field("item", "item", &VehicleDefect::item),
        field("words", "words", &VehicleDefect::words),
        field("grade", "class", "grade", &VehicleDefect::grade),
        field("note", "note", &VehicleDefect::note),
        field("dueOn", "due_on", &VehicleDefect::dueOn),
        field("createdAt", "created_at", &VehicleDefect::createdAt),
        field("repairedAt", "repaired_at", &VehicleDefect::repairedAt),
        field("repairedNote", "repaired_note", &VehicleDefect::repairedNote),
        field("repairedByName", "repaired_by_name", &VehicleDefect::repairedByName),
    };
};

using VehicleDefectAdapter = ModelAdapter<VehicleDefect>;

} // namespace vorda
