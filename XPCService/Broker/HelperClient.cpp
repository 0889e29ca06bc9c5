/*
 * Decides whether the root helper must be installed, has it installed, and opens connections to
 * it. installWithPrompts looks at the job's state and the version record in the user defaults,
 * asks a present helper for its version if the record does not settle it, and only then blesses
 * the job and writes the record. The privileged half enters through installAsRoot in a process of
 * its own. Nothing is kept in memory between calls: labels, paths and record keys are derived from
 * the broker's bundle each time, so these derivations must agree with one another.
 */
#include "XPCService/Broker/HelperClient.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "Platform/System/SystemLog.h"
#include "Shared/Messages/HelperProtocol.h"

namespace sweepora {
namespace {

using platform::LaunchJobs;

// A missing key and a value that is not text both give an empty string, so callers cannot tell the
// two apart.
std::string infoText(const platform::Bundle& bundle, const std::string& key) {
    const platform::PlistValue* value = bundle.objectForInfoDictionaryKey(key);
    return value && value->asString() ? *value->asString() : std::string();
}

// The text without its last dot-separated component ("a.b.c" gives "a.b", "3" stays "3").
std::string deletingPathExtension(const std::string& text) {
    auto dot = text.rfind('.');
    auto slash = text.rfind('/');
    // A leading dot, or a last dot that comes before the last slash, does not start an extension:
    // ".a" and "a.b/c" are returned whole.
    if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot < slash)) return text;
    return text.substr(0, dot);
}

// The version the running helper of `label` answers within a few seconds; nothing when none does.
std::optional<std::string> answeredVersion(const std::string& label) {
    auto connection = HelperClient::toInstalledHelper(LaunchJobs::socketPath(label), label);
    if (!connection) return std::nullopt;
    connection->setRemoteObjectInterface(HelperProtocol::interface());
    // Shared with the handlers because one of them may still run after the wait below has given up
    // and this function has returned.
    auto answer = std::make_shared<std::promise<std::optional<std::string>>>();
    auto once = std::make_shared<std::once_flag>();
    auto settle = [answer, once](std::optional<std::string> version) {
        // Setting a promise twice throws, and both the error handler and the reply may try, so
        // just the first outcome is kept.
        std::call_once(*once, [&] { answer->set_value(std::move(version)); });
    };
    connection->resume();
    connection->remoteObjectProxyWithErrorHandler([settle](const platform::XPCError&) { settle(std::nullopt); })
        ->call(HelperProtocol::getVersionMethod, {},
               [settle](platform::XPCValue::Array& reply) { settle(reply.at(0).asString()); });
    auto future = answer->get_future();
    std::optional<std::string> version;
    // Blocks the caller for at most five seconds; without an answer the version stays empty, which
    // installWithPrompts treats like a different version.
    if (future.wait_for(std::chrono::seconds(5)) == std::future_status::ready) version = future.get();
    connection->invalidate();
    return version;
}

// Climbs three levels from the broker's bundle: "/opt/A.app/Contents/XPCServices/B.xpc" gives
// "/opt/A.app". Moving the broker to another depth in the application bundle breaks each path
// built on this.
std::string appBundlePath(const platform::Bundle& broker) {
    return std::filesystem::path(broker.bundlePath()).parent_path().parent_path().parent_path().string();
}

}  // namespace

ServiceError HelperInstallError::serviceError() const {
    // Only the code and its fixed text go into the result. `status` and `error` are left behind,
    // so an authorizationFailed is 1023 whatever its status was, and a caller that wants the
    // details must read them from this object.
    const std::int64_t code = [this]() -> std::int64_t {
        switch (kind) {
            case Kind::blessFailed:
                return 1010;
            case Kind::authorizationDenied:
                return 1020;
            case Kind::authorizationCanceled:
                return 1021;
            case Kind::interactionNotAllowed:
                return 1022;
            case Kind::authorizationFailed:
                return 1023;
        }
        return 0;
    }();
    return {"XPCService", code, installErrorText(code)};
}

std::string HelperClient::serviceIdentifier() {
    return serviceIdentifier(platform::Bundle::mainBundle()->bundleIdentifier().value_or(""));
}

// Matches whole identifiers only. The names must stay equal to the service names
// XPCService::edition builds, because the job is installed under this label and connected to under
// that one.
std::string HelperClient::serviceIdentifier(const std::string& identifier) {
    if (identifier == "com.kestrova.LumivexPro.XPCService") return "com.kestrova.LumivexPro.HelperTool";
    if (identifier == "com.velmora.Sweepora.XPCService") return "com.velmora.Sweepora.HelperTool";
    if (identifier == "com.tarnwell.Sweepora.XPCService") return "com.tarnwell.Sweepora.HelperTool";
    return {};
}

std::string HelperClient::bundledHelperVersion() {
    return SWEEPORA_HELPER_VERSION;
}

// Joined without a dot: "com.a.B.XPCService" gives the key "com.a.BHelperTool", while the job's
// label is "com.a.B.HelperTool". Changing the key makes existing records unreadable.
std::string HelperClient::recordKey(const platform::Bundle& broker) {
    return deletingPathExtension(broker.bundleIdentifier().value_or("")) + "HelperTool";
}

// Drops the last component, so "3.2.1" and "3.2.4" both give "3.2" and an update within 3.2 does
// not make the record old.
std::string HelperClient::trimmedVersion(const platform::Bundle& broker) {
    return deletingPathExtension(infoText(broker, "CFBundleShortVersionString"));
}

bool HelperClient::isCurrent(const std::optional<std::string>& record, const std::string& trimmedVersion,
                             const std::string& needToInstaller) {
    // Without a '1' in NeedToInstaller the record never suffices, and installWithPrompts has to
    // ask the helper itself for its version.
    return record && record->find(trimmedVersion) != std::string::npos && needToInstaller.find('1') != std::string::npos;
}

std::string HelperClient::bundledHelper(const platform::Bundle& broker, const std::string& identifier) {
    return appBundlePath(broker) + "/Contents/Library/LaunchServices/" + identifier;
}

std::string HelperClient::applicationExecutable(const platform::Bundle& broker) {
    platform::Bundle application(appBundlePath(broker));
    return application.executablePath().value_or("");
}

std::optional<HelperInstallError> HelperClient::authWithRight(const std::string&, const std::optional<std::string>&) {
    // Nothing is asked up front: the consent to install is asked for by the install itself (pkexec).
    return std::nullopt;
}

std::optional<HelperInstallError> HelperClient::installWithPrompts(const std::optional<std::string>& prompt) {
    if (auto refused = authWithRight("com.apple.ServiceManagement.blesshelper", prompt)) return refused;
    const auto broker = platform::Bundle::mainBundle();
    const std::string trimmedIdentifier = deletingPathExtension(broker->bundleIdentifier().value_or(""));
    const std::string version = trimmedVersion(*broker);
    const std::string needToInstaller = infoText(*broker, "NeedToInstaller");
    const auto record = platform::UserDefaults::standard()->stringForKey(recordKey(*broker));
    const bool current = isCurrent(record, version, needToInstaller);
    // Equals serviceIdentifier() for the brokers known there, so the job examined here is the one
    // blessed below.
    const std::string installedName = trimmedIdentifier + ".HelperTool";
    const std::string self = platform::ServiceLauncher::currentExecutable();
    // Installed for this user and this broker; where nothing starts the helper on demand (no
    // systemd), one that is not running must be started by installing it again.
    const bool present = LaunchJobs::isInstalledFor(installedName, platform::ServiceLauncher::userId(), self) &&
                         (LaunchJobs::startsOnDemand(installedName) || LaunchJobs::isRunning(installedName));
    if (present && current) return std::nullopt;
    // Installed for this user by another broker's run (this one's record is missing or old): the
    // helper that answers with this bundle's version is this one, and asks for no password again.
    if (present && answeredVersion(installedName) == bundledHelperVersion()) {
        // With the record written, the next call returns at the check above without contacting the
        // helper.
        platform::UserDefaults::standard()->set(recordKey(*broker), version);
        return std::nullopt;
    }

    const std::string label = serviceIdentifier();
    auto blessed = LaunchJobs::bless(label, bundledHelper(*broker, label), self, self);
    if (!blessed.blessed) {
        // An authorization that succeeded means the installation itself went wrong, and only then
        // is the system's description passed on. The named refusals need no detail; other statuses
        // are kept as numbers in `status`.
        switch (blessed.authorizationStatus) {
        case LaunchJobs::authorizationSuccess:
            return HelperInstallError{HelperInstallError::Kind::blessFailed, 0, blessed.error};
        case LaunchJobs::authorizationDenied:
            return HelperInstallError{HelperInstallError::Kind::authorizationDenied, 0, {}};
        case LaunchJobs::authorizationCanceled:
            return HelperInstallError{HelperInstallError::Kind::authorizationCanceled, 0, {}};
        case LaunchJobs::interactionNotAllowed:
            return HelperInstallError{HelperInstallError::Kind::interactionNotAllowed, 0, {}};
        default:
            return HelperInstallError{HelperInstallError::Kind::authorizationFailed, blessed.authorizationStatus, {}};
        }
    }
    SWEEPORA_SYSLOG(notice, label + " (" + bundledHelperVersion() + ") installed successfully");
    // Written only after a successful installation, so a failed or canceled one leaves the old
    // record and is tried again on the next call.
    platform::UserDefaults::standard()->set(recordKey(*broker), version);
    return std::nullopt;
}

std::shared_ptr<platform::Connection> HelperClient::toInstalledHelper(const std::string& socketPath,
                                                                     const std::string& label) {
    // The path may come from an endpoint the helper sent, so it has to equal the path derived from
    // the label. The empty label of an unknown broker is turned away before a path is derived from
    // it.
    if (label.empty() || socketPath != LaunchJobs::socketPath(label) || !LaunchJobs::socketIsRoots(label))
        return nullptr;
    auto connection = platform::Connection::connectTo(socketPath);
    // Only root can place a socket in the job's folder. Root checks that root listens there too;
    // the listener's program says nothing more, since under socket activation the kernel names
    // the process that made the listening socket: the service manager, not the helper.
    if (LaunchJobs::isRoot()) {
        platform::PeerRequirement requirement;
        requirement.allowedUids = {0};
        connection->setPeerRequirement(requirement);
    }
    // Still suspended, so that the caller can set its interface and handlers before the first
    // message or failure arrives.
    return connection;
}

// Takes no arguments: the label and the helper's path are worked out again from this process's own
// bundle, not received from the unprivileged side. The text returned is the reason for a failure,
// which ServiceDelegate::main prints.
std::string HelperClient::installAsRoot() {
    const auto broker = platform::Bundle::mainBundle();
    const std::string label = serviceIdentifier();
    if (label.empty()) return "no helper for this broker";
    const std::string self = platform::ServiceLauncher::currentExecutable();
    return LaunchJobs::installAsRoot(label, bundledHelper(*broker, label), self, LaunchJobs::authorizingUser());
}

}  // namespace sweepora
