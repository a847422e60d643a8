#pragma once

#include <QObject>

namespace vorda {
// Its own namespace: a namespace carries one meta-object, and vorda's is taken.
namespace updates {
Q_NAMESPACE

// What a desktop update check gave; text form "UpdateOutcome.ready".
enum class UpdateOutcome {
    notInstalled, // desktop updates are off
    upToDate,
    ready, // an update is downloaded, checked and ready to apply
    failed,
};
Q_ENUM_NS(UpdateOutcome)

} // namespace updates
using updates::UpdateOutcome;
} // namespace vorda
