#pragma once

#include <QImage>
#include <QStringList>

namespace vorda {

// The case labels in one camera picture: Code 128, QR code and Data Matrix symbols only,
// each as its text, in the order they were read. A symbol whose content is no text reads
// as the empty text. Slow on large pictures: never call it on the UI thread.
[[nodiscard]] QStringList readCaseLabels(const QImage &picture);

} // namespace vorda
