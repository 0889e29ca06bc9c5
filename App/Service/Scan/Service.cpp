#include "App/Service/Scan/Service.h"

#include "Platform/Foundation/URL.h"

#include <map>
#include <mutex>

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
    std::lock_guard guard(tableLock());
    table()[scanID] = rawValue;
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
