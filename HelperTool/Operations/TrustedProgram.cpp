#include "HelperTool/Operations/TrustedProgram.h"

#include <unistd.h>

#include "HelperTool/Operations/RequesterGroups.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

// The path of the program registered for `name` when only root can change it; else `refused`
// tells why not.
std::optional<std::string> trustedPath(const std::string& name, platform::ProcessResult& refused) {
    std::optional<std::string> path = platform::ProgramPaths::pathFor(name);
    if (!path || ::access(path->c_str(), F_OK) != 0) {
        refused.launchError = std::make_error_code(std::errc::no_such_file_or_directory);
        return std::nullopt;
    }
    if (!platform::FileSecurity::isRootControlled(*path)) {
        SWEEPORA_SYSLOG(error, "not running " + *path + ": others than root may change it");
        refused.launchError = std::make_error_code(std::errc::permission_denied);
        return std::nullopt;
    }
    return path;
}

// setpriv's option for the supplementary groups of `uid`'s user; none for a uid without a user.
std::string groupsOption(const Requester& requester) {
    const std::vector<std::uint32_t> groups = groupsOf(requester);
    std::string option = "--groups=";
    for (std::size_t i = 0; i < groups.size(); ++i) option += (i ? "," : "") + std::to_string(groups[i]);
    return groups.empty() ? "--clear-groups" : option;
}

}  // namespace

platform::ProcessResult TrustedProgram::run(const std::string& name, const std::vector<std::string>& arguments,
                                            const platform::ProcessOptions& options) {
    platform::ProcessResult refused;
    std::optional<std::string> path = trustedPath(name, refused);
    if (!path) return refused;
    return platform::Process::run(*path, arguments, options);
}

platform::ProcessResult TrustedProgram::runAs(const Requester& requester, const std::string& name,
                                              const std::vector<std::string>& arguments,
                                              const platform::ProcessOptions& options) {
    platform::ProcessResult refused;
    std::optional<std::string> program = trustedPath(name, refused);
    if (!program) return refused;
    std::vector<std::string> dropped{"--reuid=" + std::to_string(requester.uid),
                                     "--regid=" + std::to_string(requester.gid), groupsOption(requester),
                                     "--no-new-privs", "--", *program};
    dropped.insert(dropped.end(), arguments.begin(), arguments.end());
    return run("setpriv", dropped, options);
}

}  // namespace sweepora
