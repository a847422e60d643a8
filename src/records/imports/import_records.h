#pragma once

#include "records/imports/container_arrival.h"
#include "records/imports/count_entry.h"
#include "records/imports/delivery_note_line.h"
#include "records/imports/import_container.h"
#include "records/imports/import_count.h"
#include "records/imports/import_decision.h"
#include "records/imports/import_difference.h"
#include "records/imports/import_file.h"
#include "records/imports/import_line.h"
#include "records/imports/import_load.h"
#include "records/imports/import_notice.h"
#include "records/imports/import_port_stop.h"
#include "records/imports/import_shipment.h"
#include "records/imports/label_print.h"
#include "records/imports/order_dispatch.h"
#include "records/imports/order_line.h"
#include "records/imports/order_message.h"
#include "records/imports/order_role.h"
#include "records/imports/order_row.h"
#include "records/imports/orderable_product.h"
#include "records/imports/permit_application.h"
#include "records/imports/permit_application_line.h"
#include "records/imports/product_alias.h"
#include "records/imports/product_category.h"
#include "records/imports/product_document.h"
#include "records/imports/product_item.h"
#include "records/imports/product_pack_size.h"
#include "records/imports/product_zax.h"
#include "records/imports/put_away.h"
#include "records/imports/seal_reading.h"
#include "records/record_list.h"

namespace vorda {

// The records of imports, orders and products.
using ImportRecords
    = RecordList<ImportShipment, ImportContainer, ImportLoad, ImportPortStop, ImportNotice, ImportFile, ImportLine, DeliveryNoteLine, ImportCount, LabelPrint,
        ImportDifference, ImportDecision, ContainerArrival, SealReading, CountEntry, PutAway, PermitApplication, PermitApplicationLine, OrderRow, OrderLine,
        OrderDispatch, OrderMessage, OrderRole, OrderableProduct, ProductItem, ProductAlias, ProductCategory, ProductDocument, ProductPackSize, ProductZax>;

} // namespace vorda
