#pragma once

#include "gallery_scene.h"

#include <QString>

namespace vorda::testing {

// The inspection page over the test backend's demo inspections, light and dark, wide and
// narrow: an open spot check with scans waiting, an every-box inspection under way, an
// import with its licence lines and a signed "not in order" that stopped new stock.
// Each picture has a backend and a repository of its own; the app-wide registry is
// emptied after each, so this sheet runs last. False when a picture failed.
bool renderInspectionSheet(GalleryScene &scene, const QString &out);

} // namespace vorda::testing
