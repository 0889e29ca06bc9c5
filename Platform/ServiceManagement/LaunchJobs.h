#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/XPC/PeerCheck.h"

namespace platform {

// Our stand-in for the system's job launcher: a privileged helper is a root daemon installed as
// <privilegedHelperTools>/<label> with its job file <launchDaemons>/<label>.plist, listening on
// <helperSocketFolder>/<label>, with its process id in <helperSocketFolder>/<label>.pid.
// The job file names the one client the helper accepts.
class LaunchJobs {
public:
    // Authorization outcomes, with the status values of the system's authorization services.
    enum AuthorizationStatus : std::int32_t {
        authorizationSuccess = 0,
        authorizationDenied = -60005,
        authorizationCanceled = -60006,
        interactionNotAllowed = -60007,
    };

    struct BlessResult {
        bool blessed = false;
        // Set when the authorization to bless was not given: the bless was not tried.
        std::int32_t authorizationStatus = authorizationSuccess;
        std::string error;  // why, when not blessed
    };

    static std::string installedPath(const std::string& label);
    static std::string jobFilePath(const std::string& label);
    static std::string socketPath(const std::string& label);
    static std::string pidFilePath(const std::string& label);

    // Installs `helperSource` under `label` for clients running `clientExecutable`, and (re)starts it.
    // As root it does the work itself; otherwise it asks for authorization with pkexec and runs
    // `privilegedInstaller` (a program that calls installAsRoot) as root. Synchronous.
    static BlessResult bless(const std::string& label, const std::string& helperSource,
                             const std::string& clientExecutable, const std::string& privilegedInstaller);
    // The root half of bless: copies, writes the job file, stops a running instance, starts the new
    // one and waits until it listens. Empty on success, else why not.
    static std::string installAsRoot(const std::string& label, const std::string& helperSource,
                                     const std::string& clientExecutable);

    // Whether the socket of `label` is root's, in a folder only root can change: what answers there
    // is the job (an unprivileged client cannot read a root process's executable to check it).
    static bool socketIsRoots(const std::string& label);
    // Whether the helper of `label` is listening now.
    static bool isRunning(const std::string& label);
    // Ends the running helper of `label` (if any) and waits for it, a few seconds at most.
    static void stop(const std::string& label);

    // In the helper: the client requirement of its job file (the executable must be root's);
    // nothing when the job file is missing or names no client.
    static std::optional<PeerRequirement> clientRequirement(const std::string& label);
    // In the helper: records the running process under `label`.
    static bool recordRunning(const std::string& label);
    static bool isRoot();
};

}  // namespace platform
