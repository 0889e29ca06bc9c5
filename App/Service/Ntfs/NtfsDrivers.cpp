#include "App/Service/Ntfs/NtfsDrivers.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/ProgramPaths.h"

namespace sweepora {

bool NtfsDrivers::fuseInstalled() {
    return platform::FileManager::fileExists("/dev/fuse") &&
           (platform::ProgramPaths::pathFor("fusermount3") || platform::ProgramPaths::pathFor("fusermount"));
}

bool NtfsDrivers::ntfs3gInstalled() {
    const auto path = platform::ProgramPaths::pathFor(packageName);
    return path && isDriverProgram(*path) && platform::FileManager::fileExists(*path);
}

bool NtfsDrivers::isDriverProgram(const std::string& path) { return path.substr(path.rfind('/') + 1) == packageName; }

}  // namespace sweepora
