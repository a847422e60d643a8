#pragma once

#include "records/record_list.h"
#include "records/stock/blast.h"
#include "records/stock/blast_file.h"
#include "records/stock/blast_line.h"
#include "records/stock/blast_misfire.h"
#include "records/stock/book_entry.h"
#include "records/stock/case_scan.h"
#include "records/stock/check_item.h"
#include "records/stock/count_recount_line.h"
#include "records/stock/count_review_line.h"
#include "records/stock/destruction.h"
#include "records/stock/expiring_lot.h"
#include "records/stock/field_trip.h"
#include "records/stock/magazine_count.h"
#include "records/stock/month_end_count.h"
#include "records/stock/month_end_figure.h"
#include "records/stock/month_end_row.h"
#include "records/stock/old_box.h"
#include "records/stock/stock_loss.h"
#include "records/stock/stock_lot.h"
#include "records/stock/stock_on_hand.h"
#include "records/stock/transfer_row.h"
#include "records/stock/transport_permit.h"
#include "records/stock/transport_permit_line.h"
#include "records/stock/trip_event.h"
#include "records/stock/trip_share.h"
#include "records/stock/vehicle.h"
#include "records/stock/vehicle_check.h"
#include "records/stock/vehicle_defect.h"

namespace vorda {

// The records of stock, transport and blasting.
using StockRecords = RecordList<StockLot, StockOnHand, BookEntry, ExpiringLot, OldBox, CaseScan, Destruction, StockLoss, MagazineCount, CountRecountLine,
    CountReviewLine, MonthEndRow, MonthEndCount, MonthEndFigure, FieldTrip, TripEvent, TripShare, TransferRow, TransportPermit, TransportPermitLine, Vehicle,
    VehicleCheck, VehicleDefect, CheckItem, Blast, BlastLine, BlastFile, BlastMisfire>;

} // namespace vorda
