/*
 * Runs the named remote procedures of the test backend against the tables in the shared
 * BackendCore. call picks a method by name; the method checks the caller's rights, then its
 * arguments, and only then writes to the store, so a refused call leaves the tables as they were.
 * Inspections go through startInspection, then any number of scan and answerSite calls, and end
 * with signInspection, after which openInspection can refuse them as signed. The people procedures
 * keep qel_people and memberships in step through one shared id. Rows carry a _section value that
 * ties them to the section they belong to.
 */
#include "procedures.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace vorda::testing {

namespace {

// Builds the error result of a refusal. The code travels as the message; the other fields of
// RpcError keep their defaults.
RpcError refuse(const QString &code)
{
    RpcError e;
    e.message = code;
    return e;
}

// A row without an id reads as an empty string here, so it would match an empty id argument.
bool sameId(const QJsonObject &row, const QString &id)
{
    return row.value("id").toString() == id;
}

QString newToken()
{
    // 24 random bytes are six 32-bit words, which is the count passed to fillRange. 24 is also a
    // multiple of 3, so the base64 text is 32 characters with no padding, in the URL alphabet so
    // that it can stand in a link.
    QByteArray bytes(24, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 6);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

Procedures::Procedures(BackendCore &core)
    : m_core(core)
{
}

bool Procedures::exists(const QString &schema, const QString &name) const
{
    if (schema == "qel") {
        return name == "my_access";
    }
    // These names must match the chain of comparisons in call. A name added only there is reported
    // as absent here, and a name added only here ends in call's not_found.
    static const QStringList inPublic { "qel_start_inspection", "qel_scan", "qel_answer_site", "qel_sign_inspection", "qel_invite", "qel_cancel_invitation",
        "qel_resend_invitation", "qel_end_member", "qel_change_role", "qel_save_section" };
    return schema == "public" && inPublic.contains(name);
}

RpcResult Procedures::call(const QString &schema, const QString &name, const Caller &caller, const QJsonObject &args)
{
    // The schema is compared for this procedure only. For the names below, exists is what ties
    // them to the public schema.
    if (schema == "qel" && name == "my_access") {
        return myAccess(caller);
    }
    if (name == "qel_start_inspection") {
        return startInspection(caller, args);
    }
    if (name == "qel_scan") {
        return scan(caller, args);
    }
    if (name == "qel_answer_site") {
        return answerSite(caller, args);
    }
    if (name == "qel_sign_inspection") {
        return signInspection(caller, args);
    }
    if (name == "qel_invite") {
        return invite(caller, args);
    }
    if (name == "qel_cancel_invitation") {
        return cancelInvitation(caller, args);
    }
    if (name == "qel_resend_invitation") {
        return resendInvitation(caller, args);
    }
    if (name == "qel_end_member") {
        return endMember(caller, args);
    }
    if (name == "qel_change_role") {
        return changeRole(caller, args);
    }
    if (name == "qel_save_section") {
        return saveSection(caller, args);
    }
    return refuse("not_found");
}

bool Procedures::hasPermission(const Caller &caller, const QString &permission) const
{
    // Rights hang on the role, not on the user: user to role, role to its list of permissions. A
    // changed role therefore counts from the next call.
    return m_core.permissionsOf(m_core.roleOf(caller.userId)).contains(permission);
}

QString Procedures::displayName(const QString &userId) const
{
    for (const QJsonObject &u : m_core.store.rows("users")) {
        if (u.value("id").toString() == userId) {
            return u.value("display_name").toString();
        }
    }
    // An unknown user gives an empty name rather than an error, and callers store it as it is.
    return {};
}

RpcResult Procedures::myAccess(const Caller &caller)
{
    const auto membership = m_core.membershipOf(caller.userId);
    if (!membership) {
        // Having no membership is a normal answer, not a refusal: the caller gets an empty list,
        // and otherwise a list of exactly one row.
        return QJsonValue(QJsonArray {});
    }
    const QString sectionId = membership->value("section_id").toString();
    const QString roleId = membership->value("role_id").toString();
    // section_name starts as null so that the key is there even if no section row matches. rank
    // and role_name are only present when their row is found.
    QJsonObject row { { "section_id", sectionId }, { "section_name", QJsonValue::Null } };
    for (const QJsonObject &s : m_core.store.rows("qel_my_section")) {
        if (sameId(s, sectionId)) {
            row.insert("section_name", s.value("name"));
        }
    }
    for (const QJsonObject &p : m_core.store.rows("qel_people")) {
        if (p.value("user_id").toString() == caller.userId && p.value("section_id").toString() == sectionId) {
            row.insert("rank", p.value("rank"));
        }
    }
    for (const QJsonObject &r : m_core.store.rows("qel_roles")) {
        // The role id alone is not enough, since an id such as admin is used in whichever section
        // a member belongs to. The section picks the right row and so the right name.
        if (sameId(r, roleId) && r.value("_section").toString() == sectionId) {
            row.insert("role_name", r.value("name"));
        }
    }
    row.insert("permissions", QJsonArray::fromStringList(m_core.permissionsOf(roleId)));
    return QJsonValue(QJsonArray { row });
}

// The common entry check of the procedures that work on an existing inspection. It returns a copy
// of the row, or the refusal that the caller passes on unchanged. The copy does not follow later
// updates of the store.
std::variant<QJsonObject, RpcError> Procedures::openInspection(const Caller &caller, const QJsonValue &id, bool mustBeOpen)
{
    if (!hasPermission(caller, "qel.inspect")) {
        return refuse("not_allowed");
    }
    const auto row = m_core.store.find("qel_inspections", id.toString());
    // A row the caller may not see is answered like one that does not exist, so the reply does not
    // reveal that the id is in use.
    if (!row || !m_core.canSee(caller, *row)) {
        return refuse("not_found");
    }
    // A signed inspection is closed for changes; this check is what stops later scans and site
    // answers from altering a recorded result.
    if (mustBeOpen && row->value("state").toString() != "open") {
        return refuse("signed");
    }
    return *row;
}

RpcResult Procedures::startInspection(const Caller &caller, const QJsonObject &args)
{
    if (!hasPermission(caller, "qel.inspect")) {
        return refuse("not_allowed");
    }
    const QJsonObject p = args.value("p").toObject();
    const QString section = m_core.sectionOf(caller.userId);
    QJsonObject magazine;
    QJsonObject application;
    QString mode = p.value("mode").toString();
    // The presence of the key decides, not its value: a request with application_id set to null
    // still takes the import branch and is looked up there.
    if (p.contains("application_id")) {
        const auto a = m_core.store.find("qel_space_checks", p.value("application_id").toString());
        if (!a || !m_core.canSee(caller, *a)) {
            return refuse("not_found");
        }
        // The space check must still be undecided. space_ok has to be present and null: a stored
        // true or false is refused, and so is a row without the key, because an undefined value is
        // not null.
        if (a->value("state").toString() != "draft" || !a->value("space_ok").isNull()) {
            return refuse("not_a_draft");
        }
        application = *a;
        const auto m = m_core.store.find("qel_magazines", a->value("_magazine_id").toString());
        if (!m) {
            return refuse("not_found");
        }
        magazine = *m;
        mode = "every"; // the server's choice for an import: every box is counted
    } else {
        const auto m = m_core.store.find("qel_magazines", p.value("magazine_id").toString());
        if (!m || !m_core.canSee(caller, *m)) {
            return refuse("not_found");
        }
        magazine = *m;
        // The mode sent by the client counts only for a routine inspection, so it is checked only
        // in this branch.
        if (mode != "every" && mode != "spot") {
            return refuse("mode_needed");
        }
    }
    const QString magazineId = magazine.value("id").toString();
    qint64 no = 0;
    for (const QJsonObject &i : m_core.store.rows("qel_inspections")) {
        if (i.value("_section").toString() == section) {
            // Numbers run per section. The highest one in use plus one is taken, so with 3 and 7
            // present the next is 8, and the first inspection of a section gets 1.
            no = std::max(no, qint64(i.value("no").toInteger()));
        }
    }
    ++no;
    bool stopDefault = false;
    for (const QJsonObject &s : m_core.store.rows("qel_my_section")) {
        if (sameId(s, section)) {
            stopDefault = s.value("stop_when_not_in_order").toBool();
        }
    }
    const QString inspectionId = newId();
    // The lots the register holds in this magazine. The spot draw is deterministic (every fifth
    // lot in lot order, starting with the first) so that tests can tell which lots were drawn.
    std::vector<QJsonObject> holdings;
    for (const QJsonObject &h : m_core.store.rows("stock_on_hand")) {
        // Opened cases count as boxes too, so a lot with 0 full and 1 opened case is included.
        // Lots with nothing left are not.
        if (h.value("magazine_id").toString() == magazineId && h.value("full_cases").toInteger() + h.value("opened_cases").toInteger() > 0) {
            holdings.push_back(h);
        }
    }
    // The order decides which lots a spot check draws, so it must not depend on the order of the
    // rows in the store. Ids are compared as text, which puts lot 10 before lot 2.
    std::sort(holdings.begin(), holdings.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value("lot_id").toString() < b.value("lot_id").toString();
    });
    qint64 expectedBoxes = 0;
    QString orgId = magazine.value("_org_id").toString();
    for (size_t k = 0; k < holdings.size(); ++k) {
        const QJsonObject &h = holdings[k];
        // With 12 lots in spot mode, the indexes 0, 5 and 10 are drawn. In every mode all of them
        // are.
        const bool sampled = mode == "every" || k % 5 == 0;
        const qint64 expected = h.value("full_cases").toInteger() + h.value("opened_cases").toInteger();
        if (sampled) {
            // Only drawn lots add to the total of the inspection. The others still get a row
            // below, with their own expected count and sampled set to false.
            expectedBoxes += expected;
        }
        // The magazine's own organisation comes first; the stock fills it in only when the
        // magazine row has none. With neither, the value stays empty.
        if (orgId.isEmpty()) {
            orgId = h.value("org_id").toString();
        }
        // The lot rows are written before the inspection row because this loop also works out
        // expectedBoxes and orgId, which that row needs. They are linked through inspectionId,
        // which was made beforehand.
        m_core.store.insert("qel_inspection_lots",
            { { "id", newId() }, { "inspection_id", inspectionId }, { "lot_id", h.value("lot_id") }, { "product_id", h.value("product_id") },
                { "product_name", h.value("product_name") }, { "batch", h.value("batch") }, { "expires_on", h.value("expires_on") }, { "expected", expected },
                { "sampled", sampled }, { "found", 0 }, { "extra", 0 }, { "_section", section } });
    }
    const bool import = !application.isEmpty();
    // The number is padded to four digits and grows beyond them: 7 gives INS-0007 and 12345 gives
    // INS-12345. Answers not given yet are stored as null, which keeps them apart from a no.
    QJsonObject row { { "id", inspectionId }, { "code", QStringLiteral("INS-%1").arg(no, 4, 10, QLatin1Char('0')) }, { "no", no }, { "org_id", orgId },
        { "company", magazine.value("company") }, { "magazine_id", magazineId }, { "magazine", magazine.value("number") }, { "site", magazine.value("site") },
        { "reason", import ? "import" : "routine" }, { "application_id", import ? application.value("id") : QJsonValue::Null },
        { "application", import ? application.value("code") : QJsonValue::Null }, { "what", import ? application.value("what") : QJsonValue::Null },
        { "mode", mode }, { "state", "open" }, { "started_at", m_core.nowText() }, { "started_by_name", displayName(caller.userId) },
        { "site_locked", QJsonValue::Null }, { "site_signs", QJsonValue::Null }, { "site_apart", QJsonValue::Null }, { "site_clear", QJsonValue::Null },
        { "verdict", QJsonValue::Null }, { "space_ok", QJsonValue::Null }, { "remarks", QJsonValue::Null }, { "stops_receipts", false },
        { "stop_default", stopDefault }, { "signed_at", QJsonValue::Null }, { "signed_by_name", QJsonValue::Null }, { "rule_lines_ok", true },
        { "rule_expired", QJsonValue::Null }, { "rule_master", QJsonValue::Null }, { "rule_last_count", QJsonValue::Null }, { "boxes_expected", expectedBoxes },
        { "boxes_found", 0 }, { "boxes_extra", 0 }, { "boxes_elsewhere", 0 }, { "boxes_unknown", 0 }, { "_section", section },
        { "_started_by", caller.userId } };
    m_core.store.insert("qel_inspections", row);
    return QJsonValue(QJsonObject { { "inspection", inspectionId } });
}

// Rebuilds the four box totals of an inspection from its scan rows instead of adding to the old
// totals. It has to run after the new scan is stored, or that scan would be missing from the
// count.
void Procedures::recountInspection(const QString &inspectionId)
{
    qint64 found = 0, extra = 0, elsewhere = 0, unknown = 0;
    for (const QJsonObject &s : m_core.store.rows("qel_inspection_scans")) {
        if (s.value("inspection_id").toString() != inspectionId) {
            continue;
        }
        const QString r = s.value("result").toString();
        // Each comparison adds 1 or 0, and the four results exclude each other, so a scan raises
        // exactly one total.
        found += r == "found";
        extra += r == "extra";
        elsewhere += r == "elsewhere";
        unknown += r == "unknown";
    }
    m_core.store.update("qel_inspections",
        [&](const QJsonObject &r) {
            return sameId(r, inspectionId);
        },
        { { "boxes_found", found }, { "boxes_extra", extra }, { "boxes_elsewhere", elsewhere }, { "boxes_unknown", unknown } });
}

RpcResult Procedures::scan(const Caller &caller, const QJsonObject &args)
{
    const auto open = openInspection(caller, args.value("p_inspection"));
    if (const auto *e = std::get_if<RpcError>(&open)) {
        return *e;
    }
    const QJsonObject inspection = std::get<QJsonObject>(open);
    const QString inspectionId = inspection.value("id").toString();
    // Trimmed before it is compared or stored, so a scanner that adds a line end cannot turn one
    // box into two codes.
    const QString code = args.value("p_code").toString().trimmed();
    if (code.isEmpty()) {
        return refuse("code_needed");
    }
    // A repeat answers what the first scan found and changes nothing, so resending is harmless.
    for (const QJsonObject &s : m_core.store.rows("qel_inspection_scans")) {
        if (s.value("inspection_id").toString() == inspectionId && s.value("code").toString() == code) {
            return QJsonValue(QJsonObject { { "code", code }, { "result", s.value("result") }, { "lot_id", s.value("lot_id") }, { "again", true } });
        }
    }
    QString result = "unknown";
    QJsonValue lotId = QJsonValue::Null;
    std::optional<QJsonObject> box;
    for (const QJsonObject &c : m_core.store.rows("_cases")) {
        if (c.value("code").toString() == code) {
            box = c;
        }
    }
    if (box) {
        std::optional<QJsonObject> lot;
        for (const QJsonObject &l : m_core.store.rows("qel_inspection_lots")) {
            // Both ids are needed: the same lot can have a row in each inspection of its magazine.
            if (l.value("inspection_id").toString() == inspectionId && l.value("lot_id").toString() == box->value("lot_id").toString()) {
                lot = l;
            }
        }
        if (lot) {
            lotId = lot->value("lot_id");
            // A lot takes as many boxes as the register expects and the rest are extra. With 3
            // expected, the third box is found and the fourth is extra. Only one of the two
            // counters rises, and found never passes expected this way.
            const bool room = lot->value("found").toInteger() < lot->value("expected").toInteger();
            result = room ? "found" : "extra";
            const QString column = room ? "found" : "extra";
            m_core.store.update("qel_inspection_lots",
                [&](const QJsonObject &r) {
                    return sameId(r, lot->value("id").toString());
                },
                { { column, lot->value(column).toInteger() + 1 } });
        } else if (box->value("org_id").toString() == inspection.value("org_id").toString()) {
            // The box is known and belongs to the inspected organisation, but its lot is not among
            // those of this inspection. A box of another organisation stays unknown and its lot id
            // stays null, so the reply does not say whose it is.
            result = "elsewhere";
            lotId = box->value("lot_id");
        }
    }
    // Unknown codes are stored as well. This row is what the repeat check above looks for and what
    // recountInspection counts.
    m_core.store.insert("qel_inspection_scans",
        { { "id", newId() }, { "inspection_id", inspectionId }, { "code", code }, { "lot_id", lotId }, { "result", result }, { "scanned_at", m_core.nowText() },
            { "_section", inspection.value("_section") } });
    recountInspection(inspectionId);
    return QJsonValue(QJsonObject { { "code", code }, { "result", result }, { "lot_id", lotId }, { "again", false } });
}

RpcResult Procedures::answerSite(const Caller &caller, const QJsonObject &args)
{
    const auto open = openInspection(caller, args.value("p_inspection"));
    if (const auto *e = std::get_if<RpcError>(&open)) {
        return *e;
    }
    const QJsonObject p = args.value("p").toObject();
    const QString key = p.value("key").toString();
    // The key becomes part of a column name below, so only these four are let through. Any other
    // text would write a column of the caller's choosing.
    if (!QStringList { "locked", "signs", "apart", "clear" }.contains(key)) {
        return refuse("unknown_check");
    }
    // Anything but true or false is stored as null, so a client can take an answer back by sending
    // null or leaving ok out.
    const QJsonValue ok = p.value("ok").isBool() ? p.value("ok") : QJsonValue(QJsonValue::Null);
    const QString id = std::get<QJsonObject>(open).value("id").toString();
    m_core.store.update("qel_inspections",
        [&](const QJsonObject &r) {
            return sameId(r, id);
        },
        { { "site_" + key, ok } });
    // An undefined value stands for a procedure that succeeds without a result.
    return QJsonValue(QJsonValue::Undefined);
}

RpcResult Procedures::signInspection(const Caller &caller, const QJsonObject &args)
{
    const auto open = openInspection(caller, args.value("p_inspection"));
    if (const auto *e = std::get_if<RpcError>(&open)) {
        return *e;
    }
    const QJsonObject inspection = std::get<QJsonObject>(open);
    const QJsonObject p = args.value("p").toObject();
    const QString verdict = p.value("verdict").toString();
    const QString remarks = p.value("remarks").toString().trimmed();
    if (!QStringList { "in_order", "remarks", "not_in_order" }.contains(verdict)) {
        return refuse("verdict_needed");
    }
    // Remarks are trimmed first, so blanks alone do not count. Only the verdict in_order may go
    // without them.
    if (verdict != "in_order" && remarks.isEmpty()) {
        return refuse("remarks_needed");
    }
    const bool import = inspection.value("reason").toString() == "import";
    // An import inspection has to settle whether there is space, and a missing or null answer is
    // refused. For a routine one spaceOk is null below, even if the client sent a value.
    if (import && !p.value("space_ok").isBool()) {
        return refuse("space_needed");
    }
    const bool stops = p.value("stops_receipts").toBool();
    const QString id = inspection.value("id").toString();
    // Time and name are read once, so the inspection, the licence, the space check and the signed
    // copy all carry the same values.
    const QString now = m_core.nowText();
    const QString who = displayName(caller.userId);
    const QJsonValue spaceOk = import ? p.value("space_ok") : QJsonValue(QJsonValue::Null);
    const auto signedRows = m_core.store.update("qel_inspections",
        [&](const QJsonObject &r) {
            return sameId(r, id);
        },
        { { "state", "signed" }, { "verdict", verdict }, { "remarks", remarks.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(remarks) },
            { "space_ok", spaceOk }, { "stops_receipts", stops }, { "signed_at", now }, { "signed_by_name", who } });
    // first needs a non-empty list. openInspection has just found the row with this id, so the
    // update has a row to match.
    const QJsonObject done = signedRows.first();
    const QString magazineId = done.value("magazine_id").toString();
    QJsonObject licencePatch { { "last_inspected", now } };
    if (stops) {
        licencePatch.insert("stopped", true); // new stock into the magazine stops until a later inspection finds it in order
    } else if (verdict == "in_order") {
        // There are three outcomes. Stopping sets the flag, a verdict in order without a stop
        // clears it, and any other verdict leaves the key out of the patch, so an earlier stop
        // stays in force. last_inspected moves in all three.
        licencePatch.insert("stopped", false);
    }
    m_core.store.update(
        "qel_licences",
        [&](const QJsonObject &r) {
            return r.value("magazine_id").toString() == magazineId;
        },
        licencePatch);
    if (import) {
        const QString applicationId = done.value("application_id").toString();
        // Passes the decision back to the application that started the inspection. With space_ok
        // no longer null, startInspection refuses that application from now on.
        m_core.store.update("qel_space_checks",
            [&](const QJsonObject &r) {
                return sameId(r, applicationId);
            },
            { { "space_ok", spaceOk }, { "space_checked_on", now }, { "space_inspector", who } });
    }
    // A second record of the signed inspection, under the same id and with the columns named for
    // this table. Boxes from elsewhere and unknown boxes are joined into one figure: 2 and 1 give
    // boxes_odd 3.
    m_core.store.insert("magazine_inspections",
        { { "id", id }, { "org_id", done.value("org_id") }, { "magazine_id", magazineId }, { "code", done.value("code") }, { "reason", done.value("reason") },
            { "application", done.value("application") }, { "mode", done.value("mode") }, { "verdict", verdict }, { "remarks", done.value("remarks") },
            { "space_ok", spaceOk }, { "stops_receipts", stops }, { "signed_at", now }, { "inspector", who }, { "site_locked", done.value("site_locked") },
            { "site_signs", done.value("site_signs") }, { "site_apart", done.value("site_apart") }, { "site_clear", done.value("site_clear") },
            { "boxes_expected", done.value("boxes_expected") }, { "boxes_found", done.value("boxes_found") }, { "boxes_extra", done.value("boxes_extra") },
            { "boxes_odd", done.value("boxes_elsewhere").toInteger() + done.value("boxes_unknown").toInteger() }, { "stopped_now", stops },
            { "_section", done.value("_section") } });
    std::vector<QJsonObject> lots;
    for (const QJsonObject &l : m_core.store.rows("qel_inspection_lots")) {
        if (l.value("inspection_id").toString() == id) {
            lots.push_back(l);
        }
    }
    // The lot rows are copied with their own ids and final counts, so each can be matched to its
    // source. Lots that were not drawn are copied too and can be told by sampled.
    for (const QJsonObject &l : lots) {
        m_core.store.insert("magazine_inspection_lots",
            { { "id", l.value("id") }, { "org_id", done.value("org_id") }, { "inspection_id", id }, { "product_name", l.value("product_name") },
                { "batch", l.value("batch") }, { "expected", l.value("expected") }, { "sampled", l.value("sampled") }, { "found", l.value("found") },
                { "extra", l.value("extra") }, { "_section", done.value("_section") } });
    }
    return QJsonValue(QJsonValue::Undefined);
}

RpcResult Procedures::invite(const Caller &caller, const QJsonObject &args)
{
    if (!hasPermission(caller, "qel.people")) {
        return refuse("not_allowed");
    }
    const QJsonObject p = args.value("p").toObject();
    const QString section = m_core.sectionOf(caller.userId);
    // Lower-cased for storage and for the duplicate check below, so the same address in capitals
    // counts as already invited.
    const QString email = p.value("email").toString().trimmed().toLower();
    const QString roleId = p.value("role_id").toString();
    const QString forceNumber = p.value("force_number").toString().trimmed();
    QString roleName;
    for (const QJsonObject &r : m_core.store.rows("qel_roles")) {
        // The role must belong to the caller's own section; one from another section leaves
        // roleName empty and is refused just below.
        if (sameId(r, roleId) && r.value("_section").toString() == section) {
            roleName = r.value("name").toString();
        }
    }
    if (roleId.isEmpty() || roleName.isEmpty()) {
        return refuse("role_needed");
    }
    if (email.isEmpty() || !email.contains('@')) {
        return refuse("email_needed");
    }
    for (const QJsonObject &i : m_core.store.rows("qel_invitations_open")) {
        // Only invitations of this section count, so another section may have one open for the
        // same address.
        if (i.value("_section").toString() == section && i.value("email").toString().toLower() == email) {
            return refuse("already_invited");
        }
    }
    // An empty force number is allowed and skips the check; otherwise two people without one would
    // collide. The comparison ignores case, so ab12 and AB12 are the same number.
    if (!forceNumber.isEmpty()) {
        // Force numbers are unique over every section, so other sections' people count too.
        for (const QString table : { "qel_people", "qel_invitations_open" }) {
            for (const QJsonObject &r : m_core.store.rows(table)) {
                if (r.value("force_number").toString().compare(forceNumber, Qt::CaseInsensitive) == 0) {
                    return refuse("force_number_taken");
                }
            }
        }
    }
    const QString token = newToken();
    const qint64 now = m_core.nowMs();
    const auto at = [](qint64 ms) {
        // Qt gives milliseconds, and the added zeros make six digits before the UTC offset:
        // 03:04:05.678 becomes 03:04:05.678000+00:00.
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss.zzz") + "000+00:00";
    };
    const QString given2 = p.value("given_name_two").toString().trimmed();
    // The invitation runs for seven days, 604800000 ms, from the same instant that created_at
    // shows. The token is kept in the row and also returned to the caller.
    m_core.store.insert("qel_invitations_open",
        { { "id", newId() }, { "section_id", section }, { "email", email }, { "given_name_one", p.value("given_name_one").toString().trimmed() },
            { "given_name_two", given2.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(given2) },
            { "last_name", p.value("last_name").toString().trimmed() }, { "rank", p.value("rank").toString().trimmed() }, { "force_number", forceNumber },
            { "role_id", roleId }, { "role_name", roleName }, { "created_at", at(now) }, { "expires_at", at(now + 7LL * 24 * 3600 * 1000) },
            { "expired", false }, { "_section", section }, { "_token", token } });
    return QJsonValue(QJsonObject { { "token", token } });
}

RpcResult Procedures::cancelInvitation(const Caller &caller, const QJsonObject &args)
{
    if (!hasPermission(caller, "qel.people")) {
        return refuse("not_allowed");
    }
    const QString id = args.value("p_id").toString();
    const auto removed = m_core.store.remove("qel_invitations_open", [&](const QJsonObject &r) {
        // The right to see the row is part of the match. An invitation of a section the caller
        // cannot see is therefore not removed, and the answer is not_open, as for an unknown id.
        return sameId(r, id) && m_core.canSee(caller, r);
    });
    if (removed.isEmpty()) {
        return refuse("not_open");
    }
    return QJsonValue(QJsonValue::Undefined);
}

RpcResult Procedures::resendInvitation(const Caller &caller, const QJsonObject &args)
{
    if (!hasPermission(caller, "qel.people")) {
        return refuse("not_allowed");
    }
    const QString id = args.value("p_id").toString();
    const QString token = newToken(); // the old link stops working
    const qint64 now = m_core.nowMs();
    const QString expires = QDateTime::fromMSecsSinceEpoch(now + 7LL * 24 * 3600 * 1000, Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss.zzz") + "000+00:00";
    const auto updated = m_core.store.update("qel_invitations_open",
        [&](const QJsonObject &r) {
            return sameId(r, id) && m_core.canSee(caller, r);
        },
        { { "_token", token }, { "expires_at", expires }, { "expired", false } });
    if (updated.isEmpty()) {
        return refuse("not_open");
    }
    return QJsonValue(QJsonObject { { "token", token } });
}

namespace {

// Counts the people of one section who hold the admin role. endMember and changeRole use it before
// a change, so a count of 1 means that the member at hand is the last one.
int adminCount(const BackendCore &core, const QString &section)
{
    int n = 0;
    for (const QJsonObject &p : core.store.rows("qel_people")) {
        n += p.value("_section").toString() == section && p.value("role_id").toString() == "admin";
    }
    return n;
}

} // namespace

RpcResult Procedures::endMember(const Caller &caller, const QJsonObject &args)
{
    if (!hasPermission(caller, "qel.people")) {
        return refuse("not_allowed");
    }
    const QString memberId = args.value("p_member").toString();
    const auto member = m_core.store.find("qel_people", memberId);
    if (!member || !m_core.canSee(caller, *member)) {
        return refuse("not_found");
    }
    // Ending one's own membership is refused whatever the role, before the admin count is looked
    // at.
    if (member->value("user_id").toString() == caller.userId) {
        return refuse("not_yourself");
    }
    const QString section = member->value("_section").toString();
    // A section must keep at least one admin. With two the first can be ended; the second is then
    // refused.
    if (member->value("role_id").toString() == "admin" && adminCount(m_core, section) <= 1) {
        return refuse("last_admin");
    }
    m_core.store.remove("qel_people", [&](const QJsonObject &r) {
        return sameId(r, memberId);
    });
    // The person leaves the list, but the membership row stays and only gets an end time. Both
    // rows share the member id, so the same id finds them.
    m_core.store.update("memberships",
        [&](const QJsonObject &r) {
            return sameId(r, memberId);
        },
        { { "ended_at", m_core.nowText() } });
    return QJsonValue(QJsonValue::Undefined);
}

RpcResult Procedures::changeRole(const Caller &caller, const QJsonObject &args)
{
    if (!hasPermission(caller, "qel.people")) {
        return refuse("not_allowed");
    }
    const QString memberId = args.value("p_member").toString();
    const QString roleId = args.value("p_role").toString();
    const auto member = m_core.store.find("qel_people", memberId);
    if (!member || !m_core.canSee(caller, *member)) {
        return refuse("not_found");
    }
    const QString section = member->value("_section").toString();
    QString roleName;
    for (const QJsonObject &r : m_core.store.rows("qel_roles")) {
        // The role is looked up in the member's section, not by id alone, so the name stored below
        // is the one that section uses.
        if (sameId(r, roleId) && r.value("_section").toString() == section) {
            roleName = r.value("name").toString();
        }
    }
    if (roleName.isEmpty()) {
        return refuse("role_needed");
    }
    if (member->value("user_id").toString() == caller.userId) {
        return refuse("not_yourself");
    }
    // Only a step away from admin can leave a section without one. Setting admin again on the last
    // admin passes and changes nothing that matters.
    if (member->value("role_id").toString() == "admin" && roleId != "admin" && adminCount(m_core, section) <= 1) {
        return refuse("last_admin");
    }
    m_core.store.update("qel_people",
        [&](const QJsonObject &r) {
            return sameId(r, memberId);
        },
        { { "role_id", roleId }, { "role_name", roleName } });
    // The role is held in two tables. qel_people is what the lists and adminCount read; both must
    // change together, or the two would disagree about the member's role.
    m_core.store.update("memberships",
        [&](const QJsonObject &r) {
            return sameId(r, memberId);
        },
        { { "role_id", roleId } });
    return QJsonValue(QJsonValue::Undefined);
}

RpcResult Procedures::saveSection(const Caller &caller, const QJsonObject &args)
{
    // Admin rights are checked here: the view's may_change is only a hint to the client.
    if (m_core.roleOf(caller.userId) != "admin") {
        return refuse("not_allowed");
    }
    const QJsonObject p = args.value("p").toObject();
    const QString name = p.value("name").toString().trimmed();
    if (name.isEmpty()) {
        return refuse("name_needed");
    }
    QJsonArray provinces;
    for (const QJsonValue &v : p.value("provinces").toArray()) {
        // Entries that are not strings are dropped without a refusal: a list of A, 5 and B is
        // saved as A and B.
        if (v.isString()) {
            provinces.append(v);
        }
    }
    const QString section = m_core.sectionOf(caller.userId);
    // Blank and missing fields both become null, so an optional field has one empty form in the
    // table.
    const auto text = [&](const char *key) {
        const QString t = p.value(key).toString().trimmed();
        return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t);
    };
    // All of these columns are written on each save. A field the client leaves out is cleared, not
    // kept, and a missing stop_when_not_in_order turns into false, which startInspection then
    // copies into new inspections as stop_default.
    m_core.store.update("qel_my_section",
        [&](const QJsonObject &r) {
            return sameId(r, section);
        },
        { { "name", name }, { "provinces", provinces }, { "postal_address", text("postal_address") }, { "email", text("email") }, { "phones", text("phones") },
            { "stop_when_not_in_order", p.value("stop_when_not_in_order").toBool() } });
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace vorda::testing
