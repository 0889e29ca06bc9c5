#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/XPC/PeerCheck.h"

namespace platform {

// Our stand-in for the system's job launcher: a privileged helper is a root daemon installed as
// <privilegedHelperTools>/<label> with its job file <launchDaemons>/<label>.plist, listening on
// <helperSocketFolder>/<label>, with its process id in <helperSocketFolder>/<label>.pid.
// The job file names the one client program the helper accepts and the users it serves: each
// install adds the user who authorized it. Where systemd runs, a socket-activated unit pair in
// <systemdUnits> starts the helper on demand, after a reboot too; elsewhere it is started detached.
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
    static std::string socketUnitPath(const std::string& label);
    static std::string serviceUnitPath(const std::string& label);

    // Installs `helperSource` under `label` for clients running `clientExecutable`, and (re)starts it.
    // As root it does the work itself; otherwise it asks for authorization with pkexec and runs
    // `privilegedInstaller` (a program that calls installAsRoot) as root. Synchronous.
    static BlessResult bless(const std::string& label, const std::string& helperSource,
                             const std::string& clientExecutable, const std::string& privilegedInstaller);
    // The root half of bless: copies, writes the job file (adding `authorizedUid` to the users it
    // serves), stops a running instance, then starts the new one through systemd or detached and
    // waits until it listens. Empty on success, else why not.
    static std::string installAsRoot(const std::string& label, const std::string& helperSource,
                                     const std::string& clientExecutable, std::uint32_t authorizedUid);
    // Makes `folder` and each missing folder on the way (root's, 0755) and checks every folder from
    // "/" down: a real folder (no link), owned by root and writable by root alone; a folder above
    // may be writable by others only with the sticky bit (as /tmp), which keeps root's entries
    // root's. Empty when all is so, else the message that says which folder is not and how to mend it.
    static std::string makeRootsFolder(const std::string& folder);
    // In the root half: the user who authorized it, as pkexec reports it, else our own uid.
    static std::uint32_t authorizingUser();
    // Writes the socket-activated unit pair of `label`. Empty on success, else why not.
    static std::string writeSystemdUnits(const std::string& label);
    static bool systemdRuns();

    // Whether the job of `label` is installed for `uid` running `clientExecutable`: what it needs
    // to be served, once the helper runs.
    static bool isInstalledFor(const std::string& label, std::uint32_t uid, const std::string& clientExecutable);
    // Whether something starts the helper on demand (its systemd units are in place).
    static bool startsOnDemand(const std::string& label);

    // Whether the socket of `label` is root's, in a folder only root can change: what answers there
    // is the job (an unprivileged client cannot read a root process's executable to check it).
    static bool socketIsRoots(const std::string& label);
    // Whether the helper of `label` is listening now.
    static bool isRunning(const std::string& label);
    // Ends the running helper of `label` (if any) and waits for it, a few seconds at most.
    static void stop(const std::string& label);

    // In the helper: the client requirement of its job file: the users it lists and root, running
    // the client program, whose image only root or the peer itself may change; nothing when the
    // job file is missing or names no client.
    static std::optional<PeerRequirement> clientRequirement(const std::string& label);
    // In the helper: records the running process under `label`.
    static bool recordRunning(const std::string& label);
    static bool isRoot();
};

}  // namespace platform
