#pragma once

#include <QObject>

namespace vorda {
// Each Q_NAMESPACE needs a namespace of its own: a second one in vorda would clash.
namespace edition {
Q_NAMESPACE

// The edition of the product family. This program always runs as inspect; the
// field edition is captioned "FIELD" and nothing here selects it.
enum class VordaMarkVariant { registry, inspect, field };
Q_ENUM_NS(VordaMarkVariant)
} // namespace edition
using edition::VordaMarkVariant;

} // namespace vorda
