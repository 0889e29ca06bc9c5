/*
 * Serves the application's requests by relaying them to the root helper. An operation passes
 * through link, which installs and connects when no link exists, then reachHelper, which asks over
 * that link for an endpoint, then send, which opens a connection for this request alone. All its
 * outcomes meet in settle, which lets just the first one count. The link and the prompt name are
 * shared between threads under the mutex, which is never held during an installation. Handlers
 * hold the service weakly, so a pending call does not keep it alive.
 */
#include "XPCService/Broker/XPCService.h"

#include <atomic>
#include <iostream>

#include "Platform/Foundation/Bundle.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/System/SystemLog.h"
#include "Shared/LogUtil.h"
#include "Shared/Messages/HelperProtocol.h"

namespace sweepora {

// Shared by the handlers of one operation, whichever of them runs last. `settled` is atomic
// because the reply, the error handler and the invalidation handler may compete to end the
// request.
struct XPCService::Request {
    platform::XPCValue folders;
    std::int64_t type = 0;
    std::int64_t moduleIndex = 0;
    std::uint64_t requestId = 0;
    Done done;
    std::atomic<bool> settled{false};
};

XPCService::Road XPCService::Road::standard() {
    // `install` keeps its default, HelperClient::installWithPrompts.
    Road road;
    road.ownIdentifier = [] { return platform::Bundle::mainBundle()->bundleIdentifier().value_or(""); };
    road.connectToService = [](const std::string& serviceName) {
        return HelperClient::toInstalledHelper(platform::LaunchJobs::socketPath(serviceName), serviceName);
    };
    road.connectToEndpoint = [](const platform::Endpoint& endpoint) {
        // The label is this broker's own, so an endpoint that names any other socket path gives no
        // connection.
        return HelperClient::toInstalledHelper(endpoint.socketPath, HelperClient::serviceIdentifier());
    };
    road.standardOutput = [](const std::string& line) { std::cout << line << std::endl; };
    return road;
}

XPCService::Edition XPCService::edition(const std::string& ownIdentifier) {
    std::string promptName = "name", company;
    if (ownIdentifier == "com.kestrova.LumivexPro.XPCService") {
        promptName = "LumivexPro";
        company = "kestrova";
    } else if (ownIdentifier == "com.velmora.Sweepora.XPCService") {
        promptName = "Sweepora";
        company = "velmora";
    } else if (ownIdentifier == "com.tarnwell.Sweepora.XPCService") {
        promptName = "Sweepora";
        company = "tarnwell";
    }
    // For a known broker "com.a.B.XPCService" this gives "B" and "com.a.B.HelperTool", the label
    // HelperClient::serviceIdentifier returns for it.
    return {promptName, "com." + company + "." + promptName + ".HelperTool"};
}

std::shared_ptr<XPCService> XPCService::make(std::weak_ptr<platform::Connection> appConnection, Road road) {
    auto service = std::shared_ptr<XPCService>(new XPCService(std::move(appConnection), std::move(road)));
    std::weak_ptr<XPCService> weak = service;
    // Set after construction because the callback needs a weak pointer to the finished object. A
    // strong one would form a cycle through progress_ and the service would never be freed.
    service->progress_ = DeleteFilesProgressProtocol::exportObject([weak](std::uint64_t requestId) {
        auto self = weak.lock();
        return self ? self->app(requestId) : nullptr;
    });
    return service;
}

XPCService::XPCService(std::weak_ptr<platform::Connection> appConnection, Road road)
    : appConnection_(std::move(appConnection)), road_(std::move(road)) {}

std::shared_ptr<DeleteFilesProgressProtocol> XPCService::app(std::uint64_t requestId) const {
    auto connection = appConnection_.lock();
    // The application may be gone while the helper still works, so callers must test the result
    // for null.
    if (!connection) return nullptr;
    return DeleteFilesProgressProtocol::remote(connection->remoteObjectProxy()->withRequestId(requestId));
}

std::optional<std::string> XPCService::prompt() {
    const auto promptName = edition(road_.ownIdentifier()).promptName;
    std::lock_guard lock(mutex_);
    promptName_ = promptName;
    return promptName_;
}

std::shared_ptr<platform::Connection> XPCService::helperConnection() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can go on using the connection while
    // another thread drops the link.
    return helperToolConnection_;
}

void XPCService::bundledHelperVersion(std::function<void(const std::string&)> reply) {
    reply(HelperClient::bundledHelperVersion());
}

void XPCService::installHelperTool(std::function<void(const std::optional<ServiceError>&)> reply) {
    auto failed = road_.install(prompt());
    if (!failed) return reply(std::nullopt);
    // The system's description is logged here because serviceError() does not carry it to the
    // application.
    if (failed->kind == HelperInstallError::Kind::blessFailed)
        LogUtil::info(failed->error, __FILE__, "installHelperTool(withReply:)", __LINE__);
    reply(failed->serviceError());
}

std::optional<HelperInstallError> XPCService::link() {
    if (helperConnection()) return std::nullopt;
    const auto serviceName = edition(road_.ownIdentifier()).serviceName;
    // Installation comes before connecting, since the helper's socket may not exist until then.
    // The mutex must be free here: prompt() locks it, and locking a std::mutex twice on one thread
    // is undefined behaviour.
    if (auto failed = road_.install(prompt())) return failed;
    auto connection = road_.connectToService(serviceName);
    if (!connection) return std::nullopt;  // reaching it then fails and tells the application
    connection->setRemoteObjectInterface(HelperProtocol::interface());
    std::weak_ptr<XPCService> weakSelf = weak_from_this();
    // Used for comparison only, never dereferenced. A shared pointer in the handler would make the
    // connection own itself.
    const platform::Connection* linked = connection.get();
    connection->setInvalidationHandler([weakSelf, linked] {
        auto self = weakSelf.lock();
        if (!self) return;
        std::lock_guard lock(self->mutex_);
        // A late invalidation of an old connection must not drop a newer link, so the field is
        // cleared only if it still holds this one.
        if (self->helperToolConnection_.get() == linked) self->helperToolConnection_.reset();
    });
    connection->resume();
    std::lock_guard lock(mutex_);
    helperToolConnection_ = connection;
    return std::nullopt;
}

void XPCService::reachHelper(std::function<void(const std::optional<platform::Endpoint>&)> reply, bool relinked) {
    auto connection = helperConnection();
    if (!connection) return reply(std::nullopt);
    std::weak_ptr<XPCService> weakSelf = weak_from_this();
    const platform::Connection* linked = connection.get();
    auto proxy =
        connection->remoteObjectProxyWithErrorHandler([weakSelf, reply, relinked, linked](const platform::XPCError&) {
            auto self = weakSelf.lock();
            // The second attempt gives up here, so a helper that keeps failing costs one new link
            // and not an endless loop.
            if (!self || relinked) return reply(std::nullopt);
            {
                std::lock_guard lock(self->mutex_);
                // Must happen before link(), which returns at once while a connection is still
                // stored. Another thread's newer link is left alone, and the retry then uses it.
                if (self->helperToolConnection_.get() == linked) self->helperToolConnection_.reset();
            }
            // A value means the installation failed. Its code is not passed on; the caller just
            // gets no endpoint.
            if (self->link()) return reply(std::nullopt);
            self->reachHelper(reply, true);
        });
    proxy->call(HelperProtocol::connectWithEndpointMethod, {}, [reply](platform::XPCValue::Array& values) {
        reply(platform::Endpoint::fromValue(values.at(0)));
    });
}

void XPCService::connect(std::int64_t moduleIndex, std::function<void(const std::optional<platform::Endpoint>&)> reply) {
    if (auto failed = link()) {
        // A failed installation is told through installFail under request id 0, with the code as
        // text, such as "1021" when the user canceled.
        if (auto receiver = app(0)) receiver->installFail(std::to_string(failed->serviceError().code), moduleIndex);
        return;
    }
    reachHelper(std::move(reply));
}

void XPCService::disconnect() {
    std::lock_guard lock(mutex_);
    // Only this object's reference is dropped; operations under way have their own connections,
    // and the next link() makes a new one.
    helperToolConnection_.reset();
}

void XPCService::operation(const Folders& folders, std::int64_t type, std::int64_t moduleIndex,
                           std::uint64_t requestId, Done done) {
    auto request = std::make_shared<Request>();
    request->folders = foldersValue(folders);
    request->type = type;
    request->moduleIndex = moduleIndex;
    request->requestId = requestId;
    request->done = std::move(done);
    // No reinstallation is asked for, since an installation has just failed. The application gets
    // the numeric code here and the text "error" for later failures.
    if (auto failed = link()) return settle(request, std::to_string(failed->serviceError().code), false);
    std::weak_ptr<XPCService> weakSelf = weak_from_this();
    reachHelper([weakSelf, request](const std::optional<platform::Endpoint>& endpoint) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (!endpoint) return self->settle(request, "error", false);
        self->send(request, *endpoint);
    });
}

void XPCService::send(const std::shared_ptr<Request>& request, const platform::Endpoint& endpoint) {
    auto connection = road_.connectToEndpoint(endpoint);
    if (!connection) return settle(request, "error", false);
    connection->setRemoteObjectInterface(HelperProtocol::interface());
    std::weak_ptr<XPCService> weakSelf = weak_from_this();
    // Covers a helper that goes away in the middle of the work, where no reply will come.
    connection->setInvalidationHandler([weakSelf, request] {
        if (auto self = weakSelf.lock()) self->settle(request, "error", true);
    });
    connection->resume();
    // Copied so the error handler can print even after the service is gone.
    auto output = road_.standardOutput;
    auto proxy = connection->remoteObjectProxyWithErrorHandler([weakSelf, request, output](const platform::XPCError&) {
        output("Error connecting to helper");
        if (auto self = weakSelf.lock()) self->settle(request, "error", true);
    });
    // The reply handler belongs to a call on this connection, so it refers to it weakly to avoid
    // keeping it alive through its own handler.
    std::weak_ptr<platform::Connection> weakConnection = connection;
    // The folders are moved out of the request, so a request can be sent once only. progress_ goes
    // along so the helper can report back, and the request id tells its callbacks apart.
    proxy->withRequestId(request->requestId)
        ->call(HelperProtocol::operationMethod,
               {std::move(request->folders), platform::XPCValue::object(progress_), request->type, request->moduleIndex},
               [weakSelf, request, weakConnection](platform::XPCValue::Array&) {
                   // Must precede invalidate(), which can run the invalidation handler: with the
                   // request already settled, that handler changes nothing. In the reverse order a
                   // finished request could be reported as failed and start an installation.
                   if (auto self = weakSelf.lock()) self->settle(request, std::nullopt, false);
                   if (auto finishedWith = weakConnection.lock()) finishedWith->invalidate();
               });
}

void XPCService::settle(const std::shared_ptr<Request>& request, const std::optional<std::string>& failure,
                        bool reinstall) {
    // exchange returns the earlier value, so one caller alone gets past. When a broken connection
    // fires both the error and the invalidation handler, the application still hears one
    // installFail and one installation runs.
    if (request->settled.exchange(true)) return;
    if (failure) {
        // Told before the reinstallation, which may wait for the user's consent.
        if (auto receiver = app(request->requestId)) receiver->installFail(*failure, request->moduleIndex);
        if (reinstall) {
            SWEEPORA_SYSLOG(notice, "XPC Connection is invalidated");
            if (auto failed = road_.install(prompt()))
                road_.standardOutput("reinstall failed: " + std::to_string(failed->serviceError().code));
            else
                road_.standardOutput("success");
        }
    }
    // Runs last on success and failure alike, after any reinstallation has returned; it may be
    // empty.
    if (request->done) request->done();
}

}  // namespace sweepora
