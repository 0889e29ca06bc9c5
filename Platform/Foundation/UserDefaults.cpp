/*
 * Serves settings from an in-memory copy of a property list file that is checked against the file
 * at each access. object, set and removeObject take the mutex and call refreshLocked, which
 * reloads the values when the file's stamp has changed; the typed getters go through object. A
 * change is made in memory and then written out whole by writeLocked. The mutex guards the values,
 * the stamp, the read error and the registered defaults.
 */
#include "Platform/Foundation/UserDefaults.h"

#include <chrono>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/PropertyList.h"

namespace platform {

UserDefaults::UserDefaults(std::string domain) : domain_(std::move(domain)) {}

// Built once, on first use, and shared by all callers. The executable's or bundle's last path
// component stands in when the identifier is missing or empty.
std::shared_ptr<UserDefaults> UserDefaults::standard() {
    static const std::shared_ptr<UserDefaults> instance = [] {
        auto bundle = Bundle::mainBundle();
        std::string domain = bundle->bundleIdentifier().value_or("");
        if (domain.empty()) domain = path::lastComponent(bundle->executablePath().value_or(bundle->bundlePath()));
        return std::make_shared<UserDefaults>(domain);
    }();
    return instance;
}

std::string UserDefaults::filePath() const { return path::join(Locations::preferences(), domain_ + ".plist"); }

// The caller holds mutex_. Device, inode, modification time and size make up the stamp, so both a
// replaced file and one edited in place are noticed; a missing file's stamp is its path alone.
void UserDefaults::refreshLocked() const {
    std::string file = filePath();
    auto values = FileManager::resourceValues(file);
    std::string stamp = file;
    if (values)
        stamp += ":" + std::to_string(values->device) + ":" + std::to_string(values->inode) + ":" +
                 std::to_string(values->modificationDate.time_since_epoch().count()) + ":" +
                 std::to_string(values->fileSize.value_or(-1));
    // After a failed write the stamp still matches, so the unsaved change stays readable until the
    // file itself changes.
    if (stamp == fileStamp_ && !readError_) return;
    fileStamp_ = stamp;
    values_.clear();
    readError_.clear();
    if (!values) return;
    std::error_code error;
    if (auto plist = PropertyList::readFile(file, nullptr, &error)) {
        // A file that vanishes between the stamp and this read counts as missing, not as a read
        // error.
        if (auto* dictionary = plist->asDictionary()) values_ = std::move(*dictionary);
    } else if (error && error != std::errc::no_such_file_or_directory) {
        // Read again next time: a read that failed once tells nothing of the file.
        readError_ = error;
    }
}

// Reads nothing itself: it reports how the latest refresh went.
std::error_code UserDefaults::readError() const {
    std::lock_guard lock(mutex_);
    return readError_;
}

// The caller holds mutex_ and has just refreshed, since the whole dictionary replaces the file.
// Both calls return an error that is true on failure.
bool UserDefaults::writeLocked() {
    std::string file = filePath();
    if (FileManager::createDirectory(Locations::preferences(), true, 0700)) return false;
    if (PropertyList::writeFile(file, PlistValue(values_), PlistFormat::Binary)) return false;
    fileStamp_.clear();  // the next read takes the stamp of what was just written
    return true;
}

// Stored values win over registered ones. The result is a copy made under the lock, so it stays
// valid when another thread changes the settings.
std::optional<PlistValue> UserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    refreshLocked();
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    return std::nullopt;
}

// A stored value that is no boolean gives false; the registered default is not tried in its place.
bool UserDefaults::boolForKey(const std::string& key) const {
    auto value = object(key);
    return value && value->asBool().value_or(false);
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const {
    auto value = object(key);
    return value ? value->asInteger().value_or(0) : 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto value = object(key);
    if (!value) return 0.0;
    // Integers are tried first, so a stored 3 reads as 3.0.
    if (auto integer = value->asInteger()) return static_cast<double>(*integer);
    return value->asReal().value_or(0.0);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    auto value = object(key);
    return value ? value->asString() : std::nullopt;
}

bool UserDefaults::set(const std::string& key, PlistValue value) {
    std::lock_guard lock(mutex_);
    refreshLocked();
    // After a failed read values_ is empty, and writing now would replace the file with this one
    // key.
    if (readError_) return false;
    values_.insert_or_assign(key, std::move(value));
    return writeLocked();
}

bool UserDefaults::removeObject(const std::string& key) {
    std::lock_guard lock(mutex_);
    refreshLocked();
    if (readError_) return false;
    // An absent key needs no write and counts as success. A registered default for the key still
    // answers afterwards.
    if (values_.erase(key) == 0) return true;
    return writeLocked();
}

// Takes no lock, as it uses only the domain's name and the file system.
void UserDefaults::removeTemporaries() const {
    // FileManager::writeAtomically's temporaries: "." + the file's name + "." + six characters.
    const auto prefix = "." + path::lastComponent(filePath()) + ".";
    const auto folder = Locations::preferences();
    const auto settled = std::chrono::system_clock::now() - std::chrono::minutes(1);
    for (const auto& name : FileManager::contentsOfDirectory(folder)) {
        // The exact length matters: for domain "a", ".a.plist." and six more characters match, and
        // a longer name is left alone.
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
        const auto item = path::join(folder, name);
        const auto values = FileManager::resourceValues(item);
        if (values && values->isRegularFile && values->modificationDate < settled) (void)FileManager::removeItem(item);
    }
}

void UserDefaults::registerDefaults(const PlistValue::Dictionary& defaults) {
    std::lock_guard lock(mutex_);
    // A key registered again takes the newer value; other keys stay.
    for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

}  // namespace platform
