#include "Platform/Archive/ExtractionFolder.h"

#include <sys/stat.h>

#include <filesystem>

namespace platform {

std::optional<ExtractionFolder> ExtractionFolder::prepare(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code fsError;
    fs::create_directories(folder, fsError);
    const auto canonical = fs::canonical(folder, fsError);
    struct stat status {};
    if (fsError || ::lstat(canonical.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = "The folder to extract into cannot be made.";
        return std::nullopt;
    }
    if (!fs::is_empty(canonical, fsError) || fsError) {
        error = "The folder to extract into is not empty; nothing was written into it.";
        return std::nullopt;
    }
    return ExtractionFolder(canonical.string(), status.st_dev, status.st_ino);
}

bool ExtractionFolder::stillThere() const {
    struct stat status {};
    return ::stat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_;
}

}  // namespace platform
