#include "Platform/Foundation/ProgramPaths.h"

#include "Platform/Foundation/Path.h"

#include <unistd.h>

#include <map>
#include <mutex>

namespace platform {

namespace {

std::mutex replacementsMutex;
std::map<std::string, std::string> replacements;

}  // namespace

std::optional<std::string> ProgramPaths::pathFor(const std::string& name) {
    if (name.empty()) return std::nullopt;
    {
        std::lock_guard lock(replacementsMutex);
        if (auto it = replacements.find(name); it != replacements.end()) return it->second;
    }
    if (name.find('/') != std::string::npos) return name;
    for (const char* folder : {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        std::string candidate = path::join(folder, name);
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ProgramPaths::replacementFor(const std::string& name) {
    std::lock_guard lock(replacementsMutex);
    if (auto it = replacements.find(name); it != replacements.end()) return it->second;
    return std::nullopt;
}

void ProgramPaths::replace(const std::string& name, const std::string& path) {
    std::lock_guard lock(replacementsMutex);
    replacements[name] = path;
}

void ProgramPaths::restore(const std::string& name) {
    std::lock_guard lock(replacementsMutex);
    replacements.erase(name);
}

void ProgramPaths::restoreAll() {
    std::lock_guard lock(replacementsMutex);
    replacements.clear();
}

}  // namespace platform
