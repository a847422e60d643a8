/*
 * Turns a caught exception into text, with "unknown error" for anything not derived from
 * std::exception; error must not be null.
 */
#include "detach.h"

#include <stdexcept>

namespace vorda::detail {

QString describeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace vorda::detail
