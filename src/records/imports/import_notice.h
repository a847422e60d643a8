/*
 * Keeps a notice from its draft to its sending, linked to a shipment and optionally to a container
 * or a loss. The traits expose these members by name to code that works through ModelAdapter.
 */
#pragma once

#include "records/model_adapter.h"

namespace vorda {

struct ImportNotice {
    std::optional<qint64> primaryKey;
    QString id;
    QString orgId;
    QString kind;
    QString shipmentId;
    // The two links are separate optionals, so neither, one or both may be set, and the type does
    // not tie the choice to kind.
    std::optional<QString> containerId;
    std::optional<QString> lossId;
    DateTime draftedAt;
    // A drafted notice that has not gone out can leave this empty, since draftedAt is a separate
    // plain value. The other sending details are optional on their own, so a value here does not
    // guarantee that they are filled.
    std::optional<DateTime> sentOn;
    std::optional<QString> sentHow;
    std::optional<QString> proofPath;
    std::optional<QString> sentBy;
    friend bool operator==(const ImportNotice &, const ImportNotice &) = default;
};

template<> struct RecordTraits<ImportNotice> {
    static constexpr const char *viewName = "import_notices";
    static constexpr const char *tableName = "ImportNotice";
    static constexpr std::array fields {
        field("id", "id", &ImportNotice::id),
        field("orgId", "org_id", &ImportNotice::orgId),
        field("kind", "kind", &ImportNotice::kind),
        field("shipmentId", "shipment_id", &ImportNotice::shipmentId),
        field("containerId", "container_id", &ImportNotice::containerId),
        field("lossId", "loss_id", &ImportNotice::lossId),
        field("draftedAt", "drafted_at", &ImportNotice::draftedAt),
        field("sentOn", "sent_on", &ImportNotice::sentOn),
        field("sentHow", "sent_how", &ImportNotice::sentHow),
        field("proofPath", "proof_path", &ImportNotice::proofPath),
        field("sentBy", "sent_by", &ImportNotice::sentBy),
    };
};

using ImportNoticeAdapter = ModelAdapter<ImportNotice>;

} // namespace vorda
