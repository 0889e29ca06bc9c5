#include "HelperTool/Operations/TrustedProgram.h"

#include <unistd.h>

#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/System/FileSecurity.h"
#include "Platform/System/SystemLog.h"

#include <grp.h>
#include <pwd.h>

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
    passwd entry{}, *found = nullptr;
    std::vector<char> buffer(1 << 14);
    if (::getpwuid_r(requester.uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return "--clear-groups";
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(found->pw_name, requester.gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(found->pw_name, requester.gid, groups.data(), &count) < 0) return "--clear-groups";
    }
    std::string option = "--groups=";
    for (int i = 0; i < count; ++i) option += (i ? "," : "") + std::to_string(groups[static_cast<std::size_t>(i)]);
    return count > 0 ? option : "--clear-groups";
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
