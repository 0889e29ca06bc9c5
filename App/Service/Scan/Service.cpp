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

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return "";
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

}  // namespace sweepora
