/*
 * Holds one wireless client for the whole process behind a mutex: shared() builds the
 * NetworkManager one when none is set, and setShared() replaces it for later callers.
 */
#include "Platform/Network/Wireless.h"

#include "Platform/Network/NetworkManagerClient.h"

#include <mutex>

namespace platform {

namespace {
std::mutex sharedMutex;
std::shared_ptr<WirelessClient> sharedClient;
}  // namespace

std::shared_ptr<WirelessClient> WirelessClient::shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedClient) sharedClient = makeNetworkManagerClient();
    return sharedClient;
}

void WirelessClient::setShared(std::shared_ptr<WirelessClient> client) {
    std::lock_guard lock(sharedMutex);
    sharedClient = std::move(client);
}

}  // namespace platform
