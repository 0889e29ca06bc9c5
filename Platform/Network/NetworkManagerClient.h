#pragma once
#include <memory>

#include "Platform/Network/Wireless.h"

namespace platform {

// The wireless client over NetworkManager on the system bus (DBUS_SYSTEM_BUS_ADDRESS when set).
// Each client opens a connection of its own, so a test can point a new one at a private bus.
std::shared_ptr<WirelessClient> makeNetworkManagerClient();

}  // namespace platform
