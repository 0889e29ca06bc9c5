#pragma once
#include "Platform/Foundation/PlistValue.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// Settings of one domain, kept as a property list <Locations::preferences()>/<domain>.plist.
// Every change is written through at once, atomically, after re-reading the file, so two processes
// that share a domain keep each other's keys. Reads see changes other processes made to the file.
// Registered defaults answer for keys the file lacks and are never written. Thread-safe.
class UserDefaults {
public:
    explicit UserDefaults(std::string domain);

    // The domain of the main bundle's identifier (its executable name when it has none).
    static std::shared_ptr<UserDefaults> standard();

    const std::string& domain() const { return domain_; }
    std::string filePath() const;

    std::optional<PlistValue> object(const std::string& key) const;
    // Typed reads: the fallback when the key is absent or holds another type.
    bool boolForKey(const std::string& key) const;                  // false
    std::int64_t integerForKey(const std::string& key) const;       // 0
    double doubleForKey(const std::string& key) const;              // 0.0 (an integer reads as its value)
    std::optional<std::string> stringForKey(const std::string& key) const;

    // Why the file could not be read at the last read ("" when it was, or is not there): the
    // values then answer as the registered defaults alone, and no change is written over it.
    std::error_code readError() const;

    // Returns false when the file could not be written (the value is still kept in memory), or
    // could not be read first.
    bool set(const std::string& key, PlistValue value);
    bool removeObject(const std::string& key);
    void registerDefaults(const PlistValue::Dictionary& defaults);
    // Removes the temporary files that writes of this domain cut short by a crash left beside its
    // file. Only those older than a minute: a write of another thread or process may be under way.
    void removeTemporaries() const;

private:
    std::string domain_;
    mutable std::mutex mutex_;
    mutable PlistValue::Dictionary values_;
    mutable std::string fileStamp_;  // identity and change time of the file last read
    mutable std::error_code readError_;
    PlistValue::Dictionary registered_;

    void refreshLocked() const;
    bool writeLocked();
};

}  // namespace platform
