/*
 * Turns SQL values and date-times into heap-allocated C strings, the form in which QTest's
 * comparison macros take a value for a failure message.
 */
#pragma once

#include "records/date_time.h"
#include "records/sql_value.h"

#include <QTest>

namespace vorda {

// Readable values in failed comparisons.
inline char *toString(const SqlValue &v)
{
    QString text;
    switch (v.storageClass()) {
    case SqlValue::StorageClass::null:
        text = QStringLiteral("null");
        break;
    case SqlValue::StorageClass::integer:
        text = QStringLiteral("integer %1").arg(v.asInteger());
        break;
    case SqlValue::StorageClass::real:
        // Seventeen significant digits tell unequal finite doubles apart, so a failed comparison
        // does not print the same number twice.
        text = QStringLiteral("real %1").arg(v.asReal(), 0, 'g', 17);
        break;
    case SqlValue::StorageClass::text:
        text = QStringLiteral("text '%1'").arg(v.asText());
        break;
    case SqlValue::StorageClass::blob:
        text = QStringLiteral("blob of %1 bytes").arg(v.asBlob().size());
        break;
    }
    // toUtf8() gives a temporary, so its bytes are copied; QTest frees the copy.
    return qstrdup(text.toUtf8().constData());
}

inline char *toString(const DateTime &v)
{
    return qstrdup(v.toIsoText().toUtf8().constData());
}

} // namespace vorda
