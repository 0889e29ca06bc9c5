/*
 * Finds a service bundle inside an application, runs it as a child and connects to it over a
 * socket pair. launch() places the child's end at a fixed descriptor and puts that number into the
 * child's environment; there takeInheritedSocket() reads it back and removes the setting. The
 * parent keeps the other end as a Connection.
 */
#include "Platform/ServiceManagement/ServiceLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "Platform/Foundation/Bundle.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* socketSetting = "SWEEPORA_XPC_SERVICE_SOCKET";
// The first descriptor after standard input, output and error.
constexpr int childSocket = 3;

// The pointers lead into the strings, which must stay alive and unchanged until the spawn; the
// null ends the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& text : strings) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

std::optional<std::string> ServiceLauncher::serviceExecutable(const std::string& bundlePath,
                                                              const std::string& serviceName) {
    if (serviceName.empty()) return std::nullopt;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop and not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(bundlePath + "/Contents/XPCServices", error)) {
        if (entry.path().extension() != ".xpc") continue;
        Bundle service(entry.path().string());
        if (service.bundleIdentifier() == serviceName) return service.executablePath();
    }
    return std::nullopt;
}

std::shared_ptr<Connection> ServiceLauncher::launch(const std::string& executablePath, std::string* error) {
    auto [ours, theirs] = Connection::makeSocketPair();
    if (ours < 0) {
        if (error) *error = "no socket pair";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs, childSocket);  // dup2 clears close-on-exec
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> argv{executablePath};
    std::vector<std::string> envp;
    // Drops a setting we may have inherited, so the child finds only the one added below.
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).rfind(std::string(socketSetting) + "=", 0) != 0) envp.emplace_back(*entry);
    envp.push_back(std::string(socketSetting) + "=" + std::to_string(childSocket));
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(envp);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, executablePath.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(theirs);
    // The child's end is closed on our side either way; kept open, it would hide the child's exit
    // from us, as no end of file would arrive.
    if (failed) {
        ::close(ours);
        // posix_spawn returns the error number itself, so errno is not consulted.
        if (error) *error = "cannot start " + executablePath + ": " + std::strerror(failed);
        return nullptr;
    }
    // Waits in a thread of its own, so the ended child leaves no zombie and launch() returns at
    // once.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return Connection::adopt(ours);
}

// Works once: the setting is removed even when its value is refused, so a second call gives -1.
// Close-on-exec keeps the socket from programs the service starts.
int ServiceLauncher::takeInheritedSocket() {
    const char* text = std::getenv(socketSetting);
    if (!text) return -1;
    char* end = nullptr;
    long socket = std::strtol(text, &end, 10);
    ::unsetenv(socketSetting);
    // Refuses empty text, trailing characters and numbers out of range: "3" gives 3, "3x" gives
    // -1.
    if (end == text || *end || socket < 0 || socket > 1 << 20) return -1;
    ::fcntl(static_cast<int>(socket), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(socket);
}

std::int32_t ServiceLauncher::parentProcessId() {
    // The answer changes when the parent ends, for the kernel then assigns another.
    return static_cast<std::int32_t>(::getppid());
}

std::uint32_t ServiceLauncher::userId() {
    return static_cast<std::uint32_t>(::getuid());
}

std::string ServiceLauncher::currentExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace platform
