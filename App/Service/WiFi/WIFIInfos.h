#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sweepora {

// Which list a network entry was made or placed for. Recorded, never decided on.
enum class WiFiEntryKind : std::int64_t { cached = -1, nearby = 0, known = 1, header = 2 };

// The lists of one sweep screen. Entries are shared objects: one entry may stand in several lists
// at once, and a change through one list is seen through all. No lock: the owner keeps writes and
// reads of one model from overlapping.
class WIFIInfos {
public:
    // One network.
    class wifiCateogry {
    public:
        wifiCateogry(std::string ssid, std::string password, bool isShowPassword, std::string macAddress,
                     WiFiEntryKind kind);

        std::string ssid;
        // As last known, in memory only; empty while unknown, `WIFIService::defaultPasswod` for a new
        // nearby network.
        std::string password;
        bool isShowPassword = false;
        std::string macAddress;  // BSSID of the base station
        bool isConnect = false;
        WiFiEntryKind kind;
    };
    using Entry = std::shared_ptr<wifiCateogry>;
    using Entries = std::vector<Entry>;

    // Holds `categoy` itself (the same entries) and the two header entries.
    explicit WIFIInfos(Entries categoy = {});

    // "Nearby WiFi", "History WiFi".
    static const std::vector<std::string>& headWIFIName();

    Entries wifiCategory;
    Entries plistCategory;        // read from the cache, kind cached until a builder places them
    Entries nearybyWIFICategory;  // nearby networks
    Entries historyWIFICategory;  // known networks: the rows of the WiFi table
    Entries headWIFICateogry;     // one header entry per name of headWIFIName()
    std::map<std::string, Entries> sameCateogry;
};

}  // namespace sweepora
