#pragma once

namespace platform {

/// Quality of service of a queue, highest first. Work of a higher class is started before work
/// of a lower one when the shared pool has more to do than threads.
enum class QoS {
    userInteractive,
    userInitiated,
    default_,  ///< `default` is a C++ keyword
    utility,
    background,
};

}  // namespace platform
