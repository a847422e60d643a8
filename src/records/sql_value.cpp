/*
 * Maps each storage class of SqlValue to a fixed lower-case word through a switch over the
 * enumerators.
 */
#include "sql_value.h"

namespace vorda {

const char *SqlValue::className(StorageClass c)
{
    switch (c) {
    case StorageClass::null:
        return "null";
    case StorageClass::integer:
        return "integer";
    case StorageClass::real:
        return "real";
    case StorageClass::text:
        return "text";
    case StorageClass::blob:
        return "blob";
    }
    // Reached only if c was cast from a number outside the enumerators.
    return "unknown";
}

} // namespace vorda
