/*
 * Keeps the scan states in one map and the observers in a list, each behind its own mutex. A write
 * that changes the map releases the table lock and then calls the observers on the same thread.
 * The URL helpers at the end share no state with this.
 */
#include "App/Service/Scan/Service.h"

#include "Platform/Foundation/URL.h"

#include <map>
#include <mutex>
#include <vector>

namespace sweepora {
namespace {

std::mutex& tableLock() {
    static std::mutex lock;
    return lock;
}

std::map<int64_t, int>& table() {
    static std::map<int64_t, int> entries;
    return entries;
}

std::mutex& observersLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::weak_ptr<Service::ScanStatus::Observer>>& observers() {
    static std::vector<std::weak_ptr<Service::ScanStatus::Observer>> list;
    return list;
}

// The observers are called from a copied list with no lock held, so one of them may read or write
// the table or register another observer. The shared pointers in the copy keep a callback alive
// through its call even if its token is dropped meanwhile.
void notify(int64_t scanID, int rawValue) {
    std::vector<std::shared_ptr<Service::ScanStatus::Observer>> live;
    {
        std::lock_guard guard(observersLock());
        auto& list = observers();
        // Dropped tokens leave expired entries behind, and the next notification removes them.
        std::erase_if(list, [](const auto& weak) { return weak.expired(); });
        for (const auto& weak : list)
            if (auto observer = weak.lock()) live.push_back(std::move(observer));
    }
    for (const auto& observer : live) (*observer)(scanID, rawValue);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::optional<int> Service::ScanStatus::value(int64_t scanID) {
    std::lock_guard guard(tableLock());
    auto found = table().find(scanID);
    if (found == table().end()) return std::nullopt;
    return found->second;
}

void Service::ScanStatus::set(int64_t scanID, int rawValue) {
    {
        std::lock_guard guard(tableLock());
        auto [entry, added] = table().try_emplace(scanID, rawValue);
        // A new key counts as a change whatever its value; writing 1 over 1 ends here and notifies
        // nobody.
        if (!added && entry->second == rawValue) return;
        entry->second = rawValue;
    }
    notify(scanID, rawValue);
}

// The list holds only a weak reference, so the returned token is the sole owner and dropping it
// ends the observation.
std::shared_ptr<void> Service::ScanStatus::observe(Observer observer) {
    auto held = std::make_shared<Observer>(std::move(observer));
    std::lock_guard guard(observersLock());
    observers().push_back(held);
    return held;
}

void Service::ScanStatus::reset() {
    std::lock_guard guard(tableLock());
    table().clear();
}

bool Service::ScanStatus::isSuspended(int64_t scanID) {
    return value(scanID) == static_cast<int>(ScanState::suspend);
}

bool Service::ScanStatus::canStart(int64_t scanID) {
    auto current = value(scanID);
    return !current || *current == static_cast<int>(ScanState::end);
}

std::string Service::handleURLToString(const platform::URL& url) {
    if (url.isFileURL()) return url.path();
    return handlleStringToString(url.absoluteString());
}

std::string Service::handlleStringToString(const std::string& url) {
    std::string text = url;
    replaceAll(text, "file://", "");
    replaceAll(text, "%20", " ");
    return platform::URL::percentDecoded(text).value_or("");
}

}  // namespace sweepora
