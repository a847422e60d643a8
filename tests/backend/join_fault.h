#pragma once

namespace vorda::testing {

// What the realtime service does with a channel join.
enum class JoinFault {
    None, // joins are answered ok
    Refuse, // joins are answered with an error reply
    Ignore, // joins are never answered
    SubscriptionFails, // joins are answered ok, then a system message says the subscription failed
};

} // namespace vorda::testing
