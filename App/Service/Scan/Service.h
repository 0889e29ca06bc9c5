#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class URL;
}

namespace sweepora {

// Base of the current scanners and services. It owns the process-wide scan-state table that the scan
// screens (start, stop), the scanners (start, end) and the walkers (polling for a stop) share.
class Service {
public:
    enum class ScanState : int { start = 0, end = 1, suspend = 2 };

    Service() = default;
    virtual ~Service() = default;

    // The table maps a feature's `finder` to the raw value of a ScanState. Every single read or write
    // is atomic with respect to the others: the engines write it on their queues while a screen
    // writes a stop on the main thread, and a map changed from two threads at once is corrupted.
    // While the application runs no key is ever removed.
    class ScanStatus {
    public:
        static std::optional<int> value(int64_t scanID);
        static void set(int64_t scanID, int rawValue);
        static void set(int64_t scanID, ScanState state) { set(scanID, static_cast<int>(state)); }
        static bool contains(int64_t scanID) { return value(scanID).has_value(); }
        // True when the entry holds `suspend`; an absent key is not suspended.
        static bool isSuspended(int64_t scanID);
        // A scan may start when the key is absent or holds `end`.
        static bool canStart(int64_t scanID);

        // Hears every write that changed an entry, on the writer's thread, after the table's lock is
        // released, for as long as the returned token lives.
        using Observer = std::function<void(int64_t scanID, int rawValue)>;
        [[nodiscard]] static std::shared_ptr<void> observe(Observer observer);

        // Forgets every entry, as at launch (tests).
        static void reset();
    };

    // The file-system path of a URL. A file URL gives its path as bytes (never re-decoded, so a name
    // holding "%41" or bytes that are not UTF-8 stays itself); any other URL goes through the string
    // form below on its absolute string.
    static std::string handleURLToString(const platform::URL& url);
    // Removes every "file://", turns every "%20" into a space and percent-decodes the rest into bytes;
    // a "%" not followed by two hexadecimal digits yields "". Decoded bytes that are not UTF-8 are
    // kept: a Linux name is any bytes, and refusing them would leave such a file unreachable.
    static std::string handlleStringToString(const std::string& url);
};

}  // namespace sweepora
