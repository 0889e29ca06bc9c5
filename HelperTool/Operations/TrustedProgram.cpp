#include "HelperTool/Operations/TrustedProgram.h"

#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

platform::ProcessResult TrustedProgram::run(const std::string& name, const std::vector<std::string>& arguments,
                                            std::optional<std::chrono::milliseconds> timeout) {
    platform::ProcessResult refused;
    std::optional<std::string> path = platform::ProgramPaths::pathFor(name);
    if (!path) {
        refused.launchError = std::make_error_code(std::errc::no_such_file_or_directory);
        return refused;
    }
    if (!platform::FileSecurity::isRootControlled(*path)) {
        SWEEPORA_SYSLOG(error, "not running " + *path + ": others than root may change it");
        refused.launchError = std::make_error_code(std::errc::permission_denied);
        return refused;
    }
    platform::ProcessOptions options;
    options.timeout = timeout;
    return platform::Process::run(*path, arguments, options);
}

}  // namespace sweepora
