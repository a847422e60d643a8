#pragma once

#include <QObject>

namespace vorda {
Q_NAMESPACE

// The edition of the product family. This program always runs as inspect; the
// field edition is captioned "FIELD" and nothing here selects it.
enum class VordaMarkVariant { registry, inspect, field };
Q_ENUM_NS(VordaMarkVariant)

} // namespace vorda
