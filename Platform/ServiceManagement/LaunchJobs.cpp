/*
 * Installs a privileged helper as a root daemon, starts and stops it, and tells whether it is
 * installed and listening and whom it serves. bless() does the work itself as root, or else runs
 * an installer program through pkexec. installAsRoot() checks the folders, stops the old helper,
 * places the new one, writes its job file and starts it, and that order matters. The state lies on
 * disk under paths built from the label, so installer, client and helper share it without talking
 * to each other.
 */
#include "Platform/ServiceManagement/LaunchJobs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/XPC/Socket.h"

namespace platform {
namespace {

constexpr const char* clientKey = "AuthorizedClient";
constexpr const char* uidsKey = "AllowedUIDs";
constexpr const char* executableKey = "ExecutablePath";
// pkexec: 126 when the user dismissed the dialog, 127 when not authorized.
constexpr int pkexecCanceled = 126, pkexecNotAuthorized = 127;
constexpr auto startWait = std::chrono::seconds(10);

// Pids of 1 and below are refused: kill() takes 0 and negative numbers as process groups, and 1 is
// init. Text that is no number makes stol throw and counts as no pid.
std::optional<pid_t> recordedPid(const std::string& label) {
    auto text = FileManager::contentsOfFile(LaunchJobs::pidFilePath(label));
    if (!text) return std::nullopt;
    try {
        long pid = std::stol(*text);
        if (pid > 1) return static_cast<pid_t>(pid);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Guards against a stale pid file, whose number may by now belong to another program: the kernel's
// link to the executable must equal the installed path. Once the installed file is replaced, the
// link of a process still running the old one ends in " (deleted)" and no longer matches.
bool runsInstalled(pid_t pid, const std::string& label) {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    return !error && exe == LaunchJobs::installedPath(label);
}

// A socket file can outlive its process, so only a connection that succeeds counts. Behind a
// systemd socket unit, that connection also triggers the service.
bool listens(const std::string& label) {
    std::string why;
    int socket = xpcsocket::connectTo(LaunchJobs::socketPath(label), why);
    if (socket < 0) return false;
    xpcsocket::close(socket);
    return true;
}

// Starts the daemon in its own session, detached from us (the middle child exits at once).
std::string startDetached(const std::string& program) {
    std::vector<std::string> argv{program};
    // Built before the fork so that the child allocates nothing: another thread may have held the
    // allocator's lock at that moment. The null pointer ends the argument list for execv.
    std::vector<char*> pointers{argv[0].data(), nullptr};
    pid_t child = ::fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        ::setsid();
        // The grandchild is no session leader, so it cannot gain a controlling terminal, and it is
        // given a new parent once the middle child ends, so we never have to reap it.
        if (::fork() != 0) ::_exit(0);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close_range(3, ~0U, 0);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    int status = 0;
    // Reaps the middle child, so that no zombie stays; a signal may interrupt the wait, which is
    // then repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Success here means only that the first fork worked. A program that cannot be executed shows
    // later, when waitUntilListening() runs out of time.
    return {};
}

std::string copyExecutable(const std::string& from, const std::string& to) {
    // Written beside the target and renamed over it: a rename within one folder is atomic, so the
    // installed path names either the old file or the complete new one.
    const std::string temporary = to + ".new";
    std::error_code error;
    // A leftover of an interrupted install would make copy_file fail, as it does not overwrite by
    // default.
    std::filesystem::remove(temporary, error);
    std::filesystem::copy_file(from, temporary, error);
    if (error) return "cannot copy " + from + ": " + error.message();
    // Owner and mode are set before the rename, so the installed path never shows a file with the
    // wrong ones.
    if (::chown(temporary.c_str(), 0, 0) != 0 || ::chmod(temporary.c_str(), 0755) != 0) return "cannot own " + to;
    std::filesystem::rename(temporary, to, error);
    return error ? "cannot place " + to + ": " + error.message() : std::string();
}

// The client entry of the job file of `label`, as text settings.
std::map<std::string, std::string> clientSettings(const std::string& label) {
    std::map<std::string, std::string> settings;
    auto job = PropertyList::readFile(LaunchJobs::jobFilePath(label));
    // A missing file, a missing client entry or one that is no dictionary all end in an empty map;
    // values that are not strings are skipped.
    const PlistValue* client = job ? job->find(clientKey) : nullptr;
    if (client && client->asDictionary())
        for (const auto& [key, value] : *client->asDictionary())
            if (auto text = value.asString()) settings[key] = *text;
    return settings;
}

// The users the job already serves with `authorizedUid` added, as the job file writes them.
std::string allowedUidsWith(const std::string& label, std::uint32_t authorizedUid) {
    // Reads the job file as it stands, so it must run before the new one is written. With 1000
    // listed, authorizing 1001 gives "1000,1001", and authorizing 1000 again changes nothing.
    // Settings that cannot be parsed start a new list.
    auto requirement = PeerRequirement::fromSettings(clientSettings(label));
    std::vector<std::uint32_t> uids = requirement ? requirement->allowedUids : std::vector<std::uint32_t>{};
    if (std::find(uids.begin(), uids.end(), authorizedUid) == uids.end()) uids.push_back(authorizedUid);
    std::string text;
    for (std::uint32_t uid : uids) text += (text.empty() ? "" : ",") + std::to_string(uid);
    return text;
}

std::string octal(mode_t mode) {
    char text[8];
    // The mask drops the file type bits: a folder with st_mode 040775 prints as "0775", one with
    // the sticky bit and full access as "1777".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Why the open folder `fd` at `path` may not hold the helper's files (`holdsFiles`) or lie on the
// way to them; empty when it may. What runs as root, and the job file that says whom it serves,
// must lie where nobody else can put or swap a folder. A sticky folder on the way (as /tmp)
// keeps root's entries root's; a folder that holds the files may be written by root alone.
std::string unsafeFolder(int fd, const std::string& path, bool holdsFiles) {
    struct stat st {};
    // Judges the open descriptor, not the path, so the folder checked is the very one the caller
    // goes on from.
    if (::fstat(fd, &st) != 0) return "cannot read " + path;
    const bool othersWrite = st.st_mode & (S_IWGRP | S_IWOTH);
    // Root's 0755 passes everywhere, root's 1777 only on the way, root's 0775 nowhere. Another
    // owner is refused whatever the mode, since an owner can change the mode at will.
    if (st.st_uid == 0 && (!othersWrite || (!holdsFiles && (st.st_mode & S_ISVTX)))) return {};
    return path + " belongs to uid " + std::to_string(st.st_uid) + " with mode " + octal(st.st_mode) +
           "; it must be root's and writable by root alone (chown root " + path + "; chmod go-w " + path + ")";
}

bool waitUntilListening(const std::string& label) {
    // A steady clock, so setting the system time neither shortens nor stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + startWait;
    while (!listens(label)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string startThroughSystemd(const std::string& label) {
    auto systemctl = ProgramPaths::pathFor("systemctl");
    if (!systemctl) return "no systemctl";
    // The socket unit starts the service at the first connection, after every boot too; a service
    // still running the old executable was ended by stop().
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"daemon-reload"}, {"enable", "--now", label + ".socket"}}) {
        // The reload comes first so that systemd knows the unit files just written; enable then
        // links the socket for later boots, and --now starts it at once.
        if (!Process::run(*systemctl, arguments).succeeded()) return "systemctl " + arguments.front() + " failed";
    }
    return {};
}

}  // namespace

// Walks down from "/" one folder at a time, opening each relative to the descriptor of the one
// just checked. Renaming or swapping a folder higher up in the meantime cannot redirect the walk,
// as it could if the full path were resolved again at each step.
std::string LaunchJobs::makeRootsFolder(const std::string& folder) {
    const std::string refused = "cannot install the helper: ";
    if (!folder.starts_with('/')) return refused + folder + " is not an absolute path";
    std::vector<std::string> names;
    for (std::string::size_type start = 1; start < folder.size();) {
        const std::string::size_type end = std::min(folder.find('/', start), folder.size());
        // Doubled and trailing slashes give empty names, which are dropped: "/a//b/" becomes a and
        // b.
        if (end > start) names.push_back(folder.substr(start, end - start));
        start = end + 1;
    }
    FileDescriptor at(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!at.isOpen()) return refused + "cannot open /";
    std::string reached = "/";
    // Checks a folder, then steps into the next, so there is one check more than there are names.
    // For "/usr/lib" these are "/", "/usr" and "/usr/lib", and only the last is held to the
    // stricter rule for folders that hold files.
    for (std::size_t i = 0;; ++i) {
        if (auto why = unsafeFolder(at.get(), reached, i == names.size()); !why.empty()) return refused + why;
        if (i == names.size()) return {};
        const char* name = names[i].c_str();
        // A folder that exists already is not altered; the next round judges it as it is.
        if (::mkdirat(at.get(), name, 0755) == 0)
            ::fchmodat(at.get(), name, 0755, 0);  // whatever the umask
        else if (errno != EEXIST)
            return refused + "cannot make " + reached + "/" + names[i] + ": " + std::strerror(errno);
        reached = (reached == "/" ? "" : reached) + "/" + names[i];
        // O_NOFOLLOW with O_DIRECTORY makes the open fail on a link or a plain file, even one put
        // there just after mkdirat.
        at = FileDescriptor(::openat(at.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!at.isOpen()) return refused + reached + " is not a folder (a link or another file)";
    }
}

std::string LaunchJobs::installedPath(const std::string& label) {
    return Locations::privilegedHelperTools() + "/" + label;
}

std::string LaunchJobs::jobFilePath(const std::string& label) {
    return Locations::launchDaemons() + "/" + label + ".plist";
}

std::string LaunchJobs::socketPath(const std::string& label) {
    return Locations::helperSocketFolder() + "/" + label;
}

std::string LaunchJobs::pidFilePath(const std::string& label) {
    return Locations::helperSocketFolder() + "/" + label + ".pid";
}

std::string LaunchJobs::socketUnitPath(const std::string& label) {
    return Locations::systemdUnits() + "/" + label + ".socket";
}

std::string LaunchJobs::serviceUnitPath(const std::string& label) {
    return Locations::systemdUnits() + "/" + label + ".service";
}

std::uint32_t LaunchJobs::authorizingUser() {
    // pkexec sets this itself and clears the caller's environment, so only root could forge it.
    if (const char* text = std::getenv("PKEXEC_UID"); text && isRoot()) {
        // Parsed by the reader that also takes the job file's list, and accepted only when it
        // gives exactly one uid; otherwise our real uid is the answer.
        auto requirement = PeerRequirement::fromSettings({{uidsKey, text}});
        if (requirement && requirement->allowedUids.size() == 1) return requirement->allowedUids.front();
    }
    return static_cast<std::uint32_t>(::getuid());
}

bool LaunchJobs::systemdRuns() {
    // Looks for the runtime folder and not for systemctl, which may be installed where another
    // init runs.
    return FileManager::isDirectory(Locations::systemdRuntime());
}

std::string LaunchJobs::writeSystemdUnits(const std::string& label) {
    if (auto why = makeRootsFolder(Locations::systemdUnits()); !why.empty()) return why;
    // Every user may connect: the helper checks each peer's uid before it reads anything.
    const std::string socketUnit = "[Unit]\nDescription=Socket of the privileged helper " + label +
                                   "\n\n[Socket]\nListenStream=" + socketPath(label) +
                                   "\nSocketMode=0666\nDirectoryMode=0755\nRemoveOnStop=yes\n\n"
                                   "[Install]\nWantedBy=sockets.target\n";
    // Without an [Install] section the service is not enabled by itself: the socket unit of the
    // same name starts it.
    const std::string serviceUnit = "[Unit]\nDescription=Privileged helper " + label + "\nRequires=" + label +
                                    ".socket\n\n[Service]\nExecStart=" + installedPath(label) +
                                    "\nWorkingDirectory=/\n";
    for (const auto& [path, text] : {std::pair{socketUnitPath(label), socketUnit}, std::pair{serviceUnitPath(label), serviceUnit}}) {
        // The call answers an error, so a true value means failure.
        if (FileManager::writeAtomically(path, text, 0644)) return "cannot write " + path;
    }
    return {};
}

bool LaunchJobs::isInstalledFor(const std::string& label, std::uint32_t uid, const std::string& clientExecutable) {
    if (!FileManager::fileExists(installedPath(label))) return false;
    auto settings = clientSettings(label);
    auto requirement = PeerRequirement::fromSettings(settings);
    // The path must match the recorded one exactly, so a client that has moved counts as not
    // installed until it is blessed again.
    if (!requirement || requirement->executablePath != clientExecutable) return false;
    const auto& uids = requirement->allowedUids;
    // Root passes without being listed, in line with clientRequirement(), which adds it.
    return uid == 0 || std::find(uids.begin(), uids.end(), uid) != uids.end();
}

bool LaunchJobs::startsOnDemand(const std::string& label) {
    return systemdRuns() && FileManager::fileExists(socketUnitPath(label)) && FileManager::fileExists(serviceUnitPath(label));
}

bool LaunchJobs::isRoot() {
    return ::geteuid() == 0;
}

LaunchJobs::BlessResult LaunchJobs::bless(const std::string& label, const std::string& helperSource,
                                          const std::string& clientExecutable, const std::string& privilegedInstaller) {
    BlessResult result;
    // The label becomes a file name in several of root's folders, so a slash or a leading dot, as
    // in "..", is refused before any path is built from it.
    if (label.empty() || label.find('/') != std::string::npos || label[0] == '.') {
        result.error = "no helper label";
        return result;
    }
    if (isRoot()) {
        result.error = installAsRoot(label, helperSource, clientExecutable, authorizingUser());
        result.blessed = result.error.empty();
        return result;
    }
    auto pkexec = ProgramPaths::pathFor("pkexec");
    if (!pkexec) {
        // Without pkexec there is no way to ask the user.
        result.authorizationStatus = interactionNotAllowed;
        result.error = "no pkexec";
        return result;
    }
    // Blocks until the dialog is answered and the installer has ended. Only the switch is passed
    // on, so the installer must know the label, the helper and the client by itself.
    auto run = Process::run(*pkexec, {privilegedInstaller, "--install-helper"});
    if (run.succeeded()) {
        result.blessed = true;
    } else if (run.exitStatus == pkexecNotAuthorized &&
               run.standardError.find("No authentication agent found") != std::string::npos) {
        // Nothing asked for a password: no agent of the desktop's answered pkexec.
        result.authorizationStatus = interactionNotAllowed;
        result.error = "no polkit agent";
    } else if (run.exitStatus == pkexecCanceled) {
        result.authorizationStatus = authorizationCanceled;
    } else if (run.exitStatus == pkexecNotAuthorized) {
        // Has to come after the check for the missing agent, because pkexec answers 127 in both
        // cases and only its message tells them apart.
        result.authorizationStatus = authorizationDenied;
    } else {
        // Other statuses count as a failure of the installer, whose error output is the best
        // reason at hand.
        result.error = run.standardError.empty() ? "the installer failed" : run.standardError;
    }
    // A canceled or denied request has set only the status; this gives each failed result a text
    // as well.
    if (!result.blessed && result.error.empty()) result.error = "authorization not given";
    return result;
}

std::string LaunchJobs::installAsRoot(const std::string& label, const std::string& helperSource,
                                      const std::string& clientExecutable, std::uint32_t authorizedUid) {
    if (!isRoot()) return "not root";
    if (!FileManager::fileExists(helperSource)) return "no helper at " + helperSource;
    for (const auto& folder :
         {Locations::privilegedHelperTools(), Locations::launchDaemons(), Locations::helperSocketFolder()}) {
        // Comes before anything is written, so a refused folder leaves the running helper and its
        // files alone.
        if (auto why = makeRootsFolder(folder); !why.empty()) return why;
    }
    // Must come before the copy: stop() knows the helper by its executable path, which no longer
    // matches once the file has been replaced.
    stop(label);
    if (auto why = copyExecutable(helperSource, installedPath(label)); !why.empty()) return why;
    // The users are merged from the job file still on disk. "true" is written as text because
    // clientSettings() keeps only strings.
    PlistValue::Dictionary job{
        {"Label", label},
        {"Program", installedPath(label)},
        {"MachServices", PlistValue::Dictionary{{label, true}}},
        {clientKey, PlistValue::Dictionary{{executableKey, clientExecutable},
                                           {uidsKey, allowedUidsWith(label, authorizedUid)},
                                           {"RequireRootOwnedExecutable", "true"}}},
    };
    // Written before the helper starts, since clientRequirement() reads it there; the mode set
    // next lets unprivileged clients read it for isInstalledFor().
    if (auto error = PropertyList::writeFile(jobFilePath(label), job)) return "cannot write the job file";
    ::chmod(jobFilePath(label).c_str(), 0644);
    if (systemdRuns()) {
        if (auto why = writeSystemdUnits(label); !why.empty()) return why;
        if (auto why = startThroughSystemd(label); !why.empty()) return why;
    } else if (auto why = startDetached(installedPath(label)); !why.empty()) {
        return why;
    }
    // Starting proves little by itself, so success also needs a connection to the helper's socket.
    return waitUntilListening(label) ? std::string() : "the helper did not start";
}

bool LaunchJobs::socketIsRoots(const std::string& label) {
    struct stat folder {}, socket {};
    // lstat does not follow links, so a link in place of the folder or the socket fails the type
    // check. The mask 022 covers writing by group and others: 0755 passes, 0775 does not, and the
    // sticky bit makes no exception here.
    return ::lstat(Locations::helperSocketFolder().c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_uid == 0 && (folder.st_mode & 022) == 0 && ::lstat(socketPath(label).c_str(), &socket) == 0 &&
           S_ISSOCK(socket.st_mode) && socket.st_uid == 0;
}

bool LaunchJobs::isRunning(const std::string& label) {
    // Only root can place a socket in the job's folder, so one that answers is the job's.
    return listens(label);
}

void LaunchJobs::stop(const std::string& label) {
    auto pid = recordedPid(label);
    // Without a pid, or when the pid now belongs to another program, nothing is signaled.
    if (!pid || !runsInstalled(*pid, label)) return;
    ::kill(*pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Signal 0 only asks whether the process exists. The second check ends the wait when the pid
    // has been reused, or when the process is a zombie, which still answers but has no executable
    // link.
    while (::kill(*pid, 0) == 0 && runsInstalled(*pid, label)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(*pid, SIGKILL);
            // SIGKILL cannot be caught or ignored, so there is no further wait.
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::optional<PeerRequirement> LaunchJobs::clientRequirement(const std::string& label) {
    auto requirement = PeerRequirement::fromSettings(clientSettings(label));
    // Without a client program there is no requirement to check peers against, and the caller gets
    // nothing instead of one that names no program.
    if (!requirement || requirement->executablePath.empty()) return std::nullopt;
    // No listed user means no user: an empty list would let everyone in.
    auto& uids = requirement->allowedUids;
    if (std::find(uids.begin(), uids.end(), 0u) == uids.end()) uids.push_back(0);
    // Both flags are set here whatever the job file says about them.
    requirement->requireRootOwnedExecutable = true;
    requirement->allowPeerOwnedExecutable = true;
    return requirement;
}

bool LaunchJobs::recordRunning(const std::string& label) {
    // Records the calling process, so the helper itself must call this; stop() later reads the
    // number back. The write answers an error, hence the negation.
    return !FileManager::writeAtomically(pidFilePath(label), std::to_string(::getpid()) + "\n");
}

}  // namespace platform
