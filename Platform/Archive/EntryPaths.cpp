/*
 * Splits and joins entry paths purely as text, and lists what an open folder holds. Joining the
 * split parts gives one spelling per path, so "a//./b" and "a/b" compare equal.
 */
#include "Platform/Archive/EntryPaths.h"

#include <fcntl.h>

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/System/SafePath.h"

namespace platform::EntryPaths {

std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start && path.compare(start, end - start, ".") != 0) parts.push_back(path.substr(start, end - start));
        // After the last name this is one past the path's size, which ends the loop.
        start = end + 1;
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string path;
    // `count` must not exceed the size of `parts`; 0 gives the empty path.
    for (std::size_t i = 0; i < count; ++i) path += (i ? "/" : "") + parts[i];
    return path;
}

std::optional<std::vector<std::string>> namesIn(int folder) {
    const FileDescriptor own(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return own.isOpen() ? SafePath::entryNames(own.get()) : std::nullopt;
}

}  // namespace platform::EntryPaths
