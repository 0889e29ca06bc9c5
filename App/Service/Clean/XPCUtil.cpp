/*
 * Carries delete requests to the broker process and brings its callbacks back to the right
 * receiver. operation() files each request under a new id, starts or reuses the connection and
 * sends the call; callbacks arrive with that id and pass through Routed to the filed receiver.
 * end() closes a request on the reply or on an error and reports a failure if one is still owed.
 * The request table and the connection share one mutex, which is released before a receiver is
 * called.
 */
#include "App/Service/Clean/XPCUtil.h"

#include <filesystem>

#include "App/Model/AppModuleService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "Platform/System/SystemLog.h"
#include "Shared/Messages/XPCServiceProtocol.h"

namespace sweepora {
namespace {

// Guards the shared instance only; each instance has a mutex of its own for requests and
// connection.
std::mutex sharedMutex;
std::shared_ptr<XPCUtil> sharedInstance;

// What reaches no receiver is only noted in the log.
class Unrouted : public DeleteFilesProgressProtocol {
public:
    void processed(const std::string& url, std::int64_t, std::int64_t) override {
        SWEEPORA_SYSLOG(debug, "Deleted file: " + url);
    }
    void finished(bool result, const Folders&, std::int64_t moduleIndex) override {
        SWEEPORA_SYSLOG(debug, "A request of module " + std::to_string(moduleIndex) + " finished, " +
                                   (result ? "every entry done" : "not every entry done"));
    }
    void installFail(const std::string& error, std::int64_t moduleIndex) override {
        SWEEPORA_SYSLOG(debug, "A request of module " + std::to_string(moduleIndex) + " failed: " + error);
    }
};

}  // namespace

// Forwards one callback of a request to its receiver, marking the terminal ones.
class XPCUtil::Routed : public DeleteFilesProgressProtocol {
public:
    // Holds the util weakly, so a callback that arrives after the util is gone finds no receiver
    // and is dropped.
    Routed(std::weak_ptr<XPCUtil> util, std::uint64_t requestId) : util_(std::move(util)), requestId_(requestId) {}
    void processed(const std::string& url, std::int64_t size, std::int64_t moduleIndex) override {
        // Progress is looked up as non-terminal, so any number of these calls may come before the
        // final one.
        if (auto receiver = lookup(false)) receiver->processed(url, size, moduleIndex);
    }
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override {
        if (auto receiver = lookup(true)) receiver->finished(result, folders, moduleIndex);
    }
    void installFail(const std::string& error, std::int64_t moduleIndex) override {
        if (auto receiver = lookup(true)) receiver->installFail(error, moduleIndex);
    }

private:
    std::shared_ptr<DeleteFilesProgressProtocol> lookup(bool terminal) const {
        auto util = util_.lock();
        // The flag tells receiverFor() whether this callback settles the request; finished and
        // installFail pass true.
        return util ? util->receiverFor(requestId_, terminal) : nullptr;
    }
    std::weak_ptr<XPCUtil> util_;
    std::uint64_t requestId_;
};

std::shared_ptr<XPCUtil> XPCUtil::main() {
    std::lock_guard lock(sharedMutex);
    // Created on first use under the lock, so two threads asking at once get the same instance.
    // One placed by setMain() earlier is kept.
    if (!sharedInstance) sharedInstance = make(AppModuleService::fileName(), launchBundledService);
    return sharedInstance;
}

void XPCUtil::setMain(std::shared_ptr<XPCUtil> instance) {
    std::lock_guard lock(sharedMutex);
    sharedInstance = std::move(instance);
}

std::shared_ptr<XPCUtil> XPCUtil::make(std::string fileName, Connector connector) {
    // Must be held by a shared_ptr, because requests take weak and shared references to the
    // instance from itself.
    return std::shared_ptr<XPCUtil>(new XPCUtil(std::move(fileName), std::move(connector)));
}

std::string XPCUtil::serviceName(const std::string& fileName) {
    if (fileName == "LumivexPro") return "com.kestrova.LumivexPro.XPCService";
    if (fileName == "Sweepora") return "com.velmora.Sweepora.XPCService";
    if (fileName == "SweeporaZelvar") return "com.tarnwell.Sweepora.XPCService";
    // An unknown name gives an empty string, which connection() treats as having no broker to
    // start.
    return {};
}

std::shared_ptr<platform::Connection> XPCUtil::launchBundledService(const std::string& serviceName) {
    auto executable =
        platform::ServiceLauncher::serviceExecutable(platform::Bundle::mainBundle()->bundlePath(), serviceName);
    if (!executable) return nullptr;
    std::string error;
    auto connection = platform::ServiceLauncher::launch(*executable, &error);
    if (!connection) {
        SWEEPORA_SYSLOG(error, "XPCService Error: the broker " + *executable + " could not be started: " + error);
        return nullptr;
    }
    // No peer check: the other end of the pair is held only by the child just started.
    return connection;
}

std::shared_ptr<platform::Connection> XPCUtil::connection() {
    std::lock_guard lock(mutex_);
    // A broker that went away is started again on the next request.
    if (xpcServiceConnection_ && xpcServiceConnection_->isValid()) return xpcServiceConnection_;
    // Replaces a dead connection as well. An empty name or missing connector leaves it null, so
    // the next request tries again.
    xpcServiceConnection_ = serviceName_.empty() || !connector_ ? nullptr : connector_(serviceName_);
    if (!xpcServiceConnection_) return nullptr;
    // The connection belongs to this object and keeps the callback, so a strong reference here
    // would form a cycle and neither would be freed.
    std::weak_ptr<XPCUtil> weak = weak_from_this();
    xpcServiceConnection_->setRemoteObjectInterface(XPCServiceProtocol::interface());
    xpcServiceConnection_->setExportedInterface(DeleteFilesProgressProtocol::interface());
    xpcServiceConnection_->setExportedObject(
        DeleteFilesProgressProtocol::exportObject([weak](std::uint64_t requestId) -> std::shared_ptr<DeleteFilesProgressProtocol> {
            return std::make_shared<Routed>(weak, requestId);
        }));
    // Comes last: the interfaces and the exported object must be in place before messages are
    // handled.
    xpcServiceConnection_->resume();
    return xpcServiceConnection_;
}

void XPCUtil::operation(const Folders& folder, std::shared_ptr<DeleteFilesProgressProtocol> progress,
                        std::int64_t type, std::int64_t moduleIndex) {
    std::uint64_t requestId;
    {
        std::lock_guard lock(mutex_);
        requestId = nextRequestId_++;
        // Filed before anything is sent, so even an immediate callback finds its receiver. The
        // block ends here because connection() locks the same mutex.
        requests_[requestId] = {std::move(progress), type, false};
    }
    auto broker = connection();
    if (!broker) {
        SWEEPORA_SYSLOG(error, serviceName_.empty()
                                   ? std::string("XPCService Error: this product has no broker service")
                                   : "XPCService Error: no connection to " + serviceName_);
        // Told off the caller's thread, as a broker's answer would be: a screen that asks on the
        // main thread hears of it after its request call returned.
        platform::DispatchQueue::global().async(
            [self = shared_from_this(), requestId, moduleIndex] { self->end(requestId, moduleIndex, true); });
        return;
    }
    std::weak_ptr<XPCUtil> weak = weak_from_this();
    auto proxy = broker->remoteObjectProxyWithErrorHandler([weak, requestId, moduleIndex](const platform::XPCError& error) {
        SWEEPORA_SYSLOG(error, "XPCService Error: the request of module " + std::to_string(moduleIndex) +
                                   " did not reach the broker: " + error.description);
        // A lost request ends as unreachable, which tells the receiver of the failure unless a
        // terminal callback came first.
        if (auto self = weak.lock()) self->end(requestId, moduleIndex, true);
    });
    proxy->withRequestId(requestId)->call(XPCServiceProtocol::operationMethod, {foldersValue(folder), type, moduleIndex},
                                          [weak, requestId, moduleIndex](platform::XPCValue::Array&) {
                                              // The reply only closes the request; the result
                                              // itself comes through the finished callback, which
                                              // marks it answered.
                                              if (auto self = weak.lock()) self->end(requestId, moduleIndex, false);
                                          });
}

std::shared_ptr<DeleteFilesProgressProtocol> XPCUtil::receiverFor(std::uint64_t requestId, bool terminal) {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(requestId);
    // Once a terminal callback was handed out, later ones for the same id go to the log, as do
    // those for an id already erased. A receiver therefore hears one ending at most.
    if (it == requests_.end() || it->second.answered) return std::make_shared<Unrouted>();
    it->second.answered = it->second.answered || terminal;
    if (!it->second.receiver) return std::make_shared<Unrouted>();
    return it->second.receiver;
}

void XPCUtil::end(std::uint64_t requestId, std::int64_t moduleIndex, bool unreachable) {
    Request request;
    {
        std::lock_guard lock(mutex_);
        auto it = requests_.find(requestId);
        if (it == requests_.end()) return;
        // Taken out of the table under the lock, so if both the reply and the error handler call
        // end(), the second finds nothing and returns.
        request = std::move(it->second);
        requests_.erase(it);
    }
    // A request already answered needs nothing more. One that reached the broker without an answer
    // is reported only if its type expects one, while an unreachable one is reported for every
    // type.
    if (!request.answered && (unreachable || isAnswered(request.type))) {
        std::shared_ptr<DeleteFilesProgressProtocol> receiver = request.receiver;
        if (!receiver) receiver = std::make_shared<Unrouted>();
        // This text is not a number, so HelperFailure::reason() turns it into the general "could
        // not be reached" message.
        receiver->installFail("error", moduleIndex);
    }
}

// Asks the launch jobs without starting the broker or sending a request. The helper must be
// installed for this broker path and user, and must either start on demand or be running already.
bool XPCUtil::helperIsReady() const {
    using platform::LaunchJobs;
    const auto broker =
        platform::ServiceLauncher::serviceExecutable(platform::Bundle::mainBundle()->bundlePath(), serviceName_);
    if (!broker) return false;
    // The broker records the path it runs from, links resolved.
    std::error_code error;
    const auto resolved = std::filesystem::canonical(*broker, error);
    // Swaps the last part of the service name: "a.b.XPCService" becomes "a.b.HelperTool".
    const std::string label = serviceName_.substr(0, serviceName_.rfind('.')) + ".HelperTool";
    // If the links cannot be resolved, the path is compared as it was found.
    return LaunchJobs::isInstalledFor(label, platform::ServiceLauncher::userId(), error ? *broker : resolved.string()) &&
           (LaunchJobs::startsOnDemand(label) || LaunchJobs::isRunning(label));
}

std::size_t XPCUtil::pendingRequests() const {
    std::lock_guard lock(mutex_);
    // Counts requests until end() removes them, so one that has its final callback but not yet its
    // reply is still included.
    return requests_.size();
}

}  // namespace sweepora
