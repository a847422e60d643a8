#pragma once

#include <QString>

namespace vorda::testing {

// Today, the inspections list, the start page and the licences over the demo data, light
// and dark, wide and narrow, as PNG files in out ("list-<page>-<theme>-<layout>.png").
// Empties the app's service registry when it ends: the last sheet to draw.
bool renderListPages(const QString &out);

} // namespace vorda::testing
