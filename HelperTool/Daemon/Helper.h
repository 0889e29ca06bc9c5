#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HelperTool/Daemon/UserTurns.h"
#include "HelperTool/Operations/HelperOperations.h"
#include "Platform/XPC/Listener.h"
#include "Shared/Messages/HelperProtocol.h"

namespace sweepora {

/// What the helper reads from its own information list.
struct HelperInfo {
    std::string bundleIdentifier;  ///< its service name and the name of its installed files
    std::string bundleVersion;     ///< answered to version queries
};

/// The root helper: one object serves every connection of its listener, which accepts only the
/// client its job file names, and routes each request by operation code to its operations. Each
/// connection exports its own side of the helper, so its stop flag is its own: one requester's
/// stop never cuts another user's run short. A user's deletes and shreds take turns (UserTurns),
/// whatever connections they come on, and end when their connection closes.
class Helper : public platform::ListenerDelegate, public std::enable_shared_from_this<Helper> {
public:
    /// Null, with `error` set, when the job names no client or the listener cannot be placed.
    static std::shared_ptr<Helper> make(HelperInfo info, HelperSettings settings, std::string* error = nullptr);

    /// Starts listening and runs the main queue; returns only when the main queue is stopped.
    void run();
    /// The entry of the executable, with the values it was built with.
    static int main(HelperInfo info);

    bool shouldAcceptNewConnection(const std::shared_ptr<platform::Connection>& connection) override;

    void connectWithEndpoint(std::function<void(const platform::Endpoint&)> reply);
    void getVersion(std::function<void(const std::string&)> reply);
    /// Also removes its systemd units, when the install wrote them.
    void uninstall();
    /// Ends the helper with `code` once no connection of a user other than `requester` is open:
    /// one user's request never cuts another's off.
    void exitWithCode(std::int64_t code, std::uint32_t requester);
    /// Unknown codes are answered with finished(false, {}) so no requester waits for nothing.
    /// `scope` is that of the connection the request came on. A delete or shred waits for the
    /// requester's earlier ones; one whose connection closes meanwhile is dropped unanswered.
    void operation(const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> progress, std::int64_t type,
                   std::int64_t moduleIndex, const Requester& requester, ConnectionScope& scope);

    const std::shared_ptr<platform::Listener>& listener() const { return listener_; }

private:
    Helper(HelperInfo info, HelperSettings settings) : info_(std::move(info)), operations_(std::move(settings)) {}

    struct Open {
        const platform::Connection* connection;
        std::uint32_t uid;
    };
    // Ends the process when an exit was asked for and only its requester's connections are open.
    void exitWhenAlone(std::unique_lock<std::mutex>& lock);
    void ended(const platform::Connection* connection);

    const HelperInfo info_;
    HelperOperations operations_;
    UserTurns turns_;
    std::shared_ptr<platform::Listener> listener_;
    std::mutex mutex_;  // guards the three below
    std::vector<Open> open_;
    std::optional<std::int64_t> exitCode_;
    std::uint32_t exitRequester_ = 0;
};

}  // namespace sweepora
