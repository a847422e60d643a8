#pragma once

#include "records/record_list.h"
#include "records/section/audit_event.h"
#include "records/section/licence_room.h"
#include "records/section/magazine.h"
#include "records/section/magazine_change.h"
#include "records/section/magazine_inspection.h"
#include "records/section/magazine_inspection_lot.h"
#include "records/section/magazine_licence.h"
#include "records/section/magazine_licence_line.h"
#include "records/section/magazine_master.h"
#include "records/section/my_profile.h"
#include "records/section/org_detail.h"
#include "records/section/org_invitation.h"
#include "records/section/org_partner.h"
#include "records/section/org_person.h"
#include "records/section/person_certificate.h"
#include "records/section/qel_inspection.h"
#include "records/section/qel_inspection_lot.h"
#include "records/section/qel_inspection_scan.h"
#include "records/section/qel_invitation.h"
#include "records/section/qel_licence.h"
#include "records/section/qel_magazine.h"
#include "records/section/qel_person.h"
#include "records/section/qel_role.h"
#include "records/section/qel_section.h"
#include "records/section/qel_space_check.h"
#include "records/section/qel_space_line.h"
#include "records/section/site.h"

namespace vorda {

// The records of the section, magazines and organisation.
using SectionRecords = RecordList<QelInspection, QelInspectionLot, QelInspectionScan, QelSpaceCheck, QelSpaceLine, QelSection, QelPerson, QelRole,
    QelInvitation, QelLicence, QelMagazine, Magazine, MagazineChange, MagazineMaster, MagazineInspection, MagazineInspectionLot, MagazineLicence,
    MagazineLicenceLine, LicenceRoom, OrgDetail, OrgPerson, OrgInvitation, OrgPartner, MyProfile, PersonCertificate, Site, AuditEvent>;

} // namespace vorda
