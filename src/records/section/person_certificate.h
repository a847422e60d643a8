/*
 * Models one certificate held by a person: who it belongs to, what it is, where its file is and
 * the dates around it. The struct keeps these dates as independent values, and the traits expose
 * them under their column names without deriving one from another.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct PersonCertificate {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString userId;
    QString kind;
    std::optional<QString> title;
    std::optional<QString> number;
    std::optional<QString> issuer;
    // Issue and expiry can each be absent. Treat an empty expiry as unknown or not given, not as a
    // date already past.
    std::optional<DateTime> issuedOn;
    std::optional<DateTime> expiresOn;
    // Required, unlike title, number and issuer, but a default-built record still holds an empty
    // string here, so the type alone does not prove that a path was supplied.
    QString filePath;
    DateTime createdAt;
    // Separate from expiresOn: either can be set without the other, so testing one says nothing
    // about the other.
    std::optional<DateTime> endedAt;
    friend bool operator==(const PersonCertificate &, const PersonCertificate &) = default;
};

template<> struct RecordTraits<PersonCertificate> {
    static constexpr const char *viewName = "person_certificates";
    static constexpr const char *tableName = "PersonCertificate";
    static constexpr std::array fields {
        field("id", "id", &PersonCertificate::id),
        field("orgId", "org_id", &PersonCertificate::orgId),
        field("userId", "user_id", &PersonCertificate::userId),
        field("kind", "kind", &PersonCertificate::kind),
        field("title", "title", &PersonCertificate::title),
        field("number", "number", &PersonCertificate::number),
        field("issuer", "issuer", &PersonCertificate::issuer),
        field("issuedOn", "issued_on", &PersonCertificate::issuedOn),
        field("expiresOn", "expires_on", &PersonCertificate::expiresOn),
        field("filePath", "file_path", &PersonCertificate::filePath),
        field("createdAt", "created_at", &PersonCertificate::createdAt),
        field("endedAt", "ended_at", &PersonCertificate::endedAt),
    };
};

using PersonCertificateAdapter = ModelAdapter<PersonCertificate>;

} // namespace vorda
