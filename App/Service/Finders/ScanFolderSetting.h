#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace sweepora {

// A finder's scan folder: the settings window may change it while a scan reads it; until it is set,
// the finder's default place (asked for on every read, so a redirected home is followed).
class ScanFolderSetting {
public:
    explicit ScanFolderSetting(std::function<std::string()> fallback) : fallback_(std::move(fallback)) {}

    std::string get() const {
        std::lock_guard guard(lock_);
        return path_ ? *path_ : fallback_();
    }
    void set(std::string path) {
        std::lock_guard guard(lock_);
        path_ = std::move(path);
    }

private:
    mutable std::mutex lock_;
    std::optional<std::string> path_;
    std::function<std::string()> fallback_;
};

}  // namespace sweepora
