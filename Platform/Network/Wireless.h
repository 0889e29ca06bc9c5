#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// What a wireless interface and the networks it sees report. Raw values are those of the
// platform's enumerations, so the texts of each value stay fixed.
enum class CWPHYMode : std::int64_t { none = 0, mode11a = 1, mode11b = 2, mode11g = 3, mode11n = 4, mode11ac = 5 };
enum class CWInterfaceMode : std::int64_t { none = 0, station = 1, ibss = 2, hostAP = 3 };
enum class CWSecurity : std::int64_t {
    none = 0,
    WEP = 1,
    wpaPersonal = 2,
    wpaPersonalMixed = 3,
    wpa2Personal = 4,
    personal = 5,
    dynamicWEP = 6,
    wpaEnterprise = 7,
    wpaEnterpriseMixed = 8,
    wpa2Enterprise = 9,
    enterprise = 10,
    unknown = INT64_MAX,
};
enum class CWChannelBand : std::int64_t { unknown = 0, band2GHz = 1, band5GHz = 2 };
enum class CWChannelWidth : std::int64_t { unknown = 0, width20MHz = 1, width40MHz = 2, width80MHz = 3, width160MHz = 4 };

struct CWChannel {
    std::int64_t channelNumber = 0;
    CWChannelBand channelBand = CWChannelBand::unknown;
    CWChannelWidth channelWidth = CWChannelWidth::unknown;
};

// One base station seen by a scan.
struct CWNetwork {
    std::optional<std::string> ssid;
    std::optional<std::string> bssid;
    CWChannel wlanChannel;
    std::int64_t rssiValue = 0;  // dBm
    bool ibss = false;
    std::set<CWSecurity> securities;  // the kinds it accepts

    bool supportsSecurity(CWSecurity security) const { return securities.contains(security); }
};

// A wireless interface as it stood when it was read.
struct CWInterface {
    std::optional<std::string> interfaceName;
    std::optional<std::string> ssid;   // of the joined network
    std::optional<std::string> bssid;  // of the joined base station
    CWPHYMode activePHYMode = CWPHYMode::none;
    bool serviceActive = false;
    CWInterfaceMode interfaceMode = CWInterfaceMode::none;
    std::optional<CWChannel> wlanChannel;
    CWSecurity security = CWSecurity::none;
    std::optional<std::string> hardwareAddress;
    std::optional<std::string> countryCode;
    double transmitRate = 0;         // Mbit/s
    std::int64_t transmitPower = 0;  // mW
    std::int64_t rssiValue = 0;      // dBm
    std::int64_t noiseMeasurement = 0;
    std::optional<std::vector<CWNetwork>> cachedScanResults;
};

// Why wireless readings are empty, for the page to say so.
enum class WirelessState { ready, noNetworkManager, noWirelessDevice };

// The outcome of joining a network.
struct JoinResult {
    bool activated = false;  // true only once the system reports the connection activated
    std::string message;     // fixed English text of the failure; empty on success
};

// The system's wireless client. The standard one speaks to NetworkManager over the system bus;
// tests set a fake. Every call blocks its caller (scans and joins for seconds) and may run on any
// thread, never holding a lock of the caller's.
class WirelessClient {
public:
    virtual ~WirelessClient() = default;

    virtual WirelessState state() = 0;
    // Names of the wireless interfaces, in the system's order; empty when there are none.
    virtual std::vector<std::string> interfaceNames() = 0;
    virtual std::optional<CWInterface> interfaceWithName(const std::string& name) = 0;
    // The interface the system uses for wireless traffic: the first that has joined a network,
    // else the first one.
    virtual std::optional<CWInterface> defaultInterface() = 0;
    // Asks the interface for a fresh scan and waits for it (a bounded time); nothing on failure.
    virtual std::optional<std::vector<CWNetwork>> scanForNetworks(const std::string& interfaceName) = 0;
    // Joins `network` on the interface with `password` exactly as given (empty: an open network or
    // the password the system keeps), waiting until the connection is activated or has failed.
    virtual JoinResult associate(const std::string& interfaceName, const CWNetwork& network,
                                 const std::string& password) = 0;
    // The password the system keeps for the saved network named `ssid`, as the system gives it to
    // this user (it asks its own authorization); nothing when there is none or it is refused.
    virtual std::optional<std::string> savedPassword(const std::string& ssid) = 0;

    // The process-wide client: NetworkManager's unless a test set another.
    static std::shared_ptr<WirelessClient> shared();
    // Null puts the standard client back.
    static void setShared(std::shared_ptr<WirelessClient> client);
};

}  // namespace platform
