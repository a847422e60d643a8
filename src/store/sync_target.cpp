/*
 * Turns one fixed table into the list of things the mirror refreshes, giving each entry its source
 * tables and a ready-to-call refresh. syncTargets() builds that list once and hands out the same
 * one afterwards. An entry with a record type refreshes through the repository, which is looked up
 * at the time of the call; the access entries share one reload function kept here, which the
 * session sets or takes back. Building the list therefore needs neither the repository nor the
 * reload, but calling a record refresh needs the repository to be configured first.
 */
#include "sync_target.h"

#include "refresh_and_reconcile.h"
#include "vorda_repository.h"

namespace vorda {

namespace {

// The static form of one entry, which syncTargets() turns into a SyncTarget. Both strings are read
// as Latin-1, so they must keep to those characters.
struct TargetRow {
    const char *name;
    const char *recordType; // "" for the access targets
    // Tells an absent source list from a present one. False leaves SyncTarget::sources unset, and
    // sourcesOf() then falls back to a default table; true with an empty list would mean that no
    // table makes the target stale.
    bool hasSources;
    // Read only when hasSources is true: tables listed in a row that says false are dropped
    // without an error.
    std::vector<SourceTable> sources;
};

// The order of this table is the order of every sync run and of the live channel's
// listeners; the two access targets come last.
const std::vector<TargetRow> &targetRows()
{
    // A new row needs a record type that the repository's server dictionary can find, or its
    // refresh ends in a StateError. One table may stand in several rows: a change to
    // stock.book_entries makes stock_on_hand, licence_room and expiring_stock stale, among others.
    // Each row must therefore list every table its own view depends on, even when another row
    // lists it already.
    static const std::vector<TargetRow> rows {
        { "sites", "Site", false, {} },
        { "magazine_list", "Magazine", true, { { "public", "magazines" } } },
        { "magazine_licences", "MagazineLicence", true, { { "public", "licences" } } },
        { "magazine_licence_lines", "MagazineLicenceLine", true, { { "public", "licence_lines" } } },
        { "magazine_master_list", "MagazineMaster", true, { { "public", "magazine_masters" }, { "party", "person_names" }, { "party", "contact_methods" } } },
        { "magazine_change_list", "MagazineChange", true, { { "public", "magazine_changes" } } },
        { "product_categories", "ProductCategory", true, { { "product", "categories" } } },
        { "product_list", "ProductItem", true,
            { { "product", "products" }, { "product", "names" }, { "product", "pack_sizes" }, { "product", "regulated_facts" }, { "product", "aliases" },
                { "product", "descriptions" }, { "product", "identifiers" }, { "product", "party_roles" }, { "product", "categories" },
                { "product", "pictures" }, { "product", "imports" } } },
        { "product_aliases", "ProductAlias", true, { { "product", "aliases" } } },
        { "product_pack_sizes", "ProductPackSize", true, { { "product", "pack_sizes" } } },
        { "import_shipments", "ImportShipment", true, { { "imports", "shipments" }, { "party", "org_names" } } },
        { "import_files", "ImportFile", true, { { "imports", "files" } } },
        { "import_containers", "ImportContainer", true, { { "imports", "containers" }, { "imports", "shipments" }, { "imports", "port_stops" } } },
        { "import_lines", "ImportLine", true, { { "imports", "expected_lines" }, { "product", "names" } } },
        { "import_counts", "ImportCount", true, { { "imports", "counted_lines" }, { "product", "names" } } },
        { "stock_lots", "StockLot", true, { { "stock", "lots" } } },
        { "import_port_stops", "ImportPortStop", true, { { "imports", "port_stops" } } },
        { "import_decisions", "ImportDecision", true, { { "imports", "decisions" } } },
        { "label_prints", "LabelPrint", true, { { "stock", "label_prints" } } },
        { "book_entries", "BookEntry", true, { { "stock", "book_entries" }, { "stock", "acts" } } },
        { "stock_on_hand", "StockOnHand", true, { { "stock", "book_entries" } } },
        { "import_differences", "ImportDifference", true, { { "imports", "differences" } } },
        { "stock_losses", "StockLoss", true, { { "stock", "losses" } } },
        { "import_notices", "ImportNotice", true, { { "imports", "notices" } } },
        { "transport_permits", "TransportPermit", true, { { "stock", "transport_permits" }, { "public", "sites" } } },
        { "delivery_note_lines", "DeliveryNoteLine", true, { { "imports", "note_lines" } } },
        { "transport_permit_lines", "TransportPermitLine", true, { { "stock", "transport_permit_lines" } } },
        { "import_loads", "ImportLoad", true, { { "imports", "loads" }, { "imports", "containers" }, { "stock", "transport_permits" } } },
        { "org_people", "OrgPerson", true, { { "public", "memberships" }, { "public", "users" }, { "party", "parties" } } },
        { "org_invitations", "OrgInvitation", true, { { "public", "invitations" } } },
        { "org_details", "OrgDetail", true, { { "public", "orgs" } } },
        { "my_profile", "MyProfile", true, { { "public", "users" }, { "party", "person_names" }, { "party", "contact_methods" }, { "party", "parties" } } },
        { "person_certificates", "PersonCertificate", false, {} },
        { "product_documents", "ProductDocument", false, {} },
        { "licence_room", "LicenceRoom", true,
            { { "stock", "book_entries" }, { "stock", "line_products" }, { "public", "licence_lines" }, { "public", "licences" } } },
        { "order_list", "OrderRow", true, { { "orders", "orders" }, { "orders", "lines" }, { "orders", "messages" }, { "orders", "reads" } } },
        { "order_lines", "OrderLine", true, { { "orders", "lines" }, { "orders", "dispatches" }, { "stock", "book_entries" } } },
        { "order_dispatches", "OrderDispatch", true, { { "orders", "dispatches" }, { "stock", "book_entries" } } },
        { "blast_list", "Blast", true, { { "blasts", "blasts" }, { "blasts", "lines" }, { "blasts", "misfires" } } },
        { "blast_lines", "BlastLine", true, { { "blasts", "lines" } } },
        { "permit_application_list", "PermitApplication", true,
            { { "imports", "permit_applications" }, { "imports", "permit_application_lines" }, { "public", "product_documents" } } },
        { "permit_application_lines", "PermitApplicationLine", true,
            { { "imports", "permit_application_lines" }, { "public", "product_documents" }, { "product", "un_numbers" } } },
        { "qel_space_checks", "QelSpaceCheck", true, { { "imports", "permit_applications" }, { "imports", "permit_application_lines" } } },
        { "qel_space_lines", "QelSpaceLine", true,
            { { "imports", "permit_applications" }, { "imports", "permit_application_lines" }, { "stock", "book_entries" } } },
        { "qel_inspections", "QelInspection", true, { { "qel", "inspections" }, { "qel", "inspection_scans" }, { "stock", "book_entries" } } },
        { "qel_inspection_lots", "QelInspectionLot", true, { { "qel", "inspection_lots" }, { "qel", "inspection_scans" } } },
        { "qel_inspection_scans", "QelInspectionScan", true, { { "qel", "inspection_scans" } } },
        { "qel_magazines", "QelMagazine", true, { { "public", "magazines" } } },
        { "magazine_inspections", "MagazineInspection", true, { { "qel", "inspections" }, { "qel", "inspection_scans" } } },
        { "magazine_inspection_lots", "MagazineInspectionLot", true, { { "qel", "inspections" }, { "qel", "inspection_scans" } } },
        { "qel_people", "QelPerson", true, { { "qel", "members" }, { "public", "users" } } },
        { "qel_invitations_open", "QelInvitation", true, { { "qel", "invitations" } } },
        { "qel_roles", "QelRole", true, { { "qel", "roles" }, { "qel", "role_permissions" } } },
        { "qel_my_section", "QelSection", true, { { "qel", "sections" }, { "qel", "members" } } },
        { "qel_licences", "QelLicence", true, { { "public", "licences" }, { "qel", "inspections" }, { "qel", "members" } } },
        { "trip_list", "FieldTrip", true, { { "orders", "trips" }, { "stock", "vehicle_checks" }, { "stock", "vehicle_defects" } } },
        { "trip_events_list", "TripEvent", true, { { "orders", "trip_events" } } },
        { "check_items", "CheckItem", true, { { "stock", "check_items" } } },
        { "vehicle_checks_list", "VehicleCheck", true, { { "stock", "vehicle_checks" } } },
        { "vehicle_defects_list", "VehicleDefect", true, { { "stock", "vehicle_defects" } } },
        { "trip_shares_list", "TripShare", true, { { "orders", "trip_shares" }, { "orders", "trips" } } },
        { "month_end_list", "MonthEndRow", true, { { "stock", "month_end_acts" }, { "stock", "counts" }, { "stock", "book_entries" } } },
        { "month_end_counts", "MonthEndCount", true, { { "stock", "month_end_acts" }, { "stock", "counts" }, { "stock", "book_entries" } } },
        { "month_end_figures", "MonthEndFigure", true, { { "stock", "month_end_acts" }, { "stock", "counts" }, { "stock", "book_entries" } } },
        { "audit_events", "AuditEvent", true,
            { { "orders", "orders" }, { "orders", "dispatches" }, { "orders", "trips" }, { "public", "magazines" }, { "public", "licences" },
                { "public", "sites" }, { "public", "memberships" }, { "public", "invitations" }, { "stock", "vehicles" }, { "stock", "vehicle_checks" },
                { "stock", "vehicle_defects" }, { "stock", "counts" }, { "stock", "acts" }, { "product", "products" }, { "blasts", "blasts" },
                { "stock", "month_end_acts" } } },
        { "product_zax", "ProductZax", true, { { "product", "un_numbers" }, { "public", "product_documents" } } },
        { "blast_files", "BlastFile", true, { { "blasts", "files" } } },
        { "blast_misfires", "BlastMisfire", true, { { "blasts", "misfires" } } },
        { "old_box_list", "OldBox", true, { { "stock", "old_boxes" } } },
        { "expiring_stock", "ExpiringLot", true, { { "stock", "book_entries" }, { "stock", "lots" }, { "stock", "extensions" } } },
        { "destruction_list", "Destruction", true, { { "stock", "destructions" } } },
        { "vehicle_list", "Vehicle", true, { { "stock", "vehicles" }, { "stock", "vehicle_checks" }, { "stock", "vehicle_defects" } } },
        { "order_messages", "OrderMessage", true, { { "orders", "messages" } } },
        { "orderable_products", "OrderableProduct", true,
            { { "product", "products" }, { "product", "names" }, { "product", "pack_sizes" }, { "party", "org_relationships" } } },
        { "org_order_roles", "OrderRole", true, { { "public", "org_role_permissions" } } },
        { "transfer_list", "TransferRow", true, { { "stock", "transfers" }, { "imports", "containers" }, { "imports", "differences" } } },
        { "count_list", "MagazineCount", true, { { "stock", "counts" } } },
        { "count_recount_lines", "CountRecountLine", true, { { "stock", "count_recounts" } } },
        { "count_review_lines", "CountReviewLine", true,
            { { "stock", "counts" }, { "stock", "count_lines" }, { "stock", "count_decisions" }, { "stock", "book_entries" } } },
        { "put_aways", "PutAway", true, { { "public", "put_aways" } } },
        { "container_arrivals", "ContainerArrival", true, { { "public", "container_arrivals" } } },
        { "seal_readings", "SealReading", true, { { "public", "seal_readings" } } },
        { "count_entries", "CountEntry", true, { { "public", "count_entries" } } },
        { "case_scans", "CaseScan", true, { { "public", "case_scans" } } },
        { "org_partners", "OrgPartner", true, { { "party", "org_relationships" }, { "party", "org_names" } } },
        { "memberships", "", false, {} },
        { "role_permissions", "", false, {} },
    };
    return rows;
}

// Gives the single slot for the session's reload by reference, so that setAccessReloader() can
// assign to it and reloadAccessTarget() can read it. No lock guards the slot, so both belong on
// one thread.
std::function<QCoro::Task<>()> &accessReloader()
{
    // Starts out empty, which reloadAccessTarget() takes as nothing to do.
    static std::function<QCoro::Task<>()> reload;
    return reload;
}

// The name is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the caller has returned and this task is still waiting.
QCoro::Task<> refreshRecordType(QString recordType)
{
    const RecordAdapter *adapter = VordaRepository::requireRepository().serverDictionary().findTable(recordType);
    // Thrown inside the coroutine, so the error is kept in the task and comes out when the caller
    // awaits it, unlike the missing repository, which recordRefresh() reports from the call
    // itself.
    if (!adapter)
        throw StateError(QStringLiteral("%1 is not mirrored").arg(recordType));
    auto step1 = refreshAndReconcile(*adapter);
    co_await std::move(step1);
}

// Not a coroutine, so that the missing repository throws before anything starts.
std::function<QCoro::Task<>()> recordRefresh(const QString &recordType)
{
    // The capture must be a copy: the parameter refers to a string in the local SyncTarget of the
    // loop in syncTargets(), which is gone long before the refresh is called.
    return [recordType]() {
        (void)VordaRepository::requireRepository();
        // By now the repository is known to exist, so the coroutine's own lookup of it is not the
        // first to notice that it is missing. The task is passed on without being awaited here,
        // since a co_await would turn this lambda into a coroutine and move the early throw into
        // the task.
        return refreshRecordType(recordType);
    };
}

} // namespace

const std::vector<SyncTarget> &syncTargets()
{
    // The lambda runs once, on the first call, and the result is const, so references to the list
    // or its entries stay valid until the process shuts down. SyncStatusService::targets() hands
    // out this same list when its options name no targets.
    static const std::vector<SyncTarget> targets = [] {
        std::vector<SyncTarget> out;
        out.reserve(targetRows().size());
        for (const TargetRow &row : targetRows()) {
            SyncTarget t;
            t.name = QString::fromLatin1(row.name);
            t.recordType = QString::fromLatin1(row.recordType);
            // Unset and empty differ here. The row "sites" leaves the list unset, so sourcesOf()
            // gives public.sites; the row "magazine_list" sets it, so the source is
            // public.magazines and not public.magazine_list.
            if (row.hasSources)
                t.sources = QList<SourceTable>(row.sources.begin(), row.sources.end());
            // Access entries have no record type and so never reach the dictionary lookup. They
            // share one refresh, so refreshing both "memberships" and "role_permissions" calls the
            // session's reload twice.
            if (t.recordType.isEmpty())
                t.refresh = reloadAccessTarget;
            else
                t.refresh = recordRefresh(t.recordType);
            // Moving the entry out leaves its refresh intact, because that function holds its own
            // copy of the record type.
            out.push_back(std::move(t));
        }
        return out;
    }();
    return targets;
}

QList<SourceTable> sourcesOf(const SyncTarget &target)
{
    // A given list replaces the default and is not added to it: "book_entries" yields
    // stock.book_entries and stock.acts, with nothing from "public". An empty list is returned as
    // it is.
    if (target.sources)
        return *target.sources;
    // For example, "person_certificates" has no list and gives the one source
    // public.person_certificates.
    return { SourceTable { QStringLiteral("public"), target.name } };
}

QStringList syncTargetNames()
{
    // Built anew on each call, so the caller may change its copy freely.
    QStringList names;
    for (const SyncTarget &t : syncTargets())
        names.append(t.name);
    return names;
}

QCoro::Task<> reloadAccessTarget()
{
    // A copy: the session may take the reload back while this one runs.
    const std::function<QCoro::Task<>()> reload = accessReloader();
    // With no reload set the task completes normally, so a caller can't tell this case from a
    // reload that succeeded.
    if (!reload)
        co_return;
    // When the reload is a coroutine lambda, its captures live in the function object and not in
    // the coroutine's frame. The local copy has to last until the await below is over, or the
    // reload would resume with its captures destroyed. A failure of the reload passes through that
    // await to the caller.
    auto step2 = reload();
    co_await std::move(step2);
}

void setAccessReloader(std::function<QCoro::Task<>()> reload)
{
    // The last function set wins. The target list stores reloadAccessTarget and not this function,
    // so a change takes effect on the next refresh, whether or not the list is built already; a
    // reload under way carries on with its own copy.
    accessReloader() = std::move(reload);
}

} // namespace vorda
