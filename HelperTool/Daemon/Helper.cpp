#include "HelperTool/Daemon/Helper.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/ThreadPool.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/ServiceManagement/LaunchJobs.h"
#include "Platform/System/ProcessMemory.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

// Each connection holds a thread and a descriptor: one user's broker, however driven, may hold
// only a few, and only while it uses them, so the helper is never out of either for another user.
constexpr std::size_t connectionsPerUser = 8;
constexpr std::chrono::seconds idleTimeout(30);
constexpr std::size_t requestsWaiting = 1;  // on one connection, behind the one running

// The requests that walk, hash and remove or overwrite as much as their requester names.
bool isHeavy(std::int64_t type) {
    const auto operation = static_cast<OperationType>(type);
    return operation == OperationType::deleteItems || operation == OperationType::shredder;
}

// Hands the operations' reports to the requester's progress receiver.
class ProgressRelay : public ProgressSink {
public:
    explicit ProgressRelay(std::shared_ptr<DeleteFilesProgressProtocol> receiver) : receiver_(std::move(receiver)) {}
    void processed(const std::string& path, std::int64_t size, std::int64_t moduleIndex) override {
        receiver_->processed(path, size, moduleIndex);
    }
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override {
        receiver_->finished(result, folders, moduleIndex);
    }

private:
    std::shared_ptr<DeleteFilesProgressProtocol> receiver_;
};

// What one connection exports: the helper, with that connection's own scope. Its requests run one
// after the other on a queue of their own, so that the connection's queue stays free for a stop or
// start, which sets the scope's flag on arrival: a stop reaches the request running at once.
class ConnectionSide : public HelperProtocol, public std::enable_shared_from_this<ConnectionSide> {
public:
    ConnectionSide(std::shared_ptr<Helper> helper, std::weak_ptr<platform::Connection> connection, std::uint32_t uid)
        : helper_(std::move(helper)), uid_(uid), work_(platform::DispatchQueue::serial("helper requests")) {
        scope_.peerLeft = [connection = std::move(connection)] {
            std::shared_ptr<platform::Connection> open = connection.lock();
            return !open || !open->isValid();
        };
    }
    void connectWithEndpoint(std::function<void(const platform::Endpoint&)> reply) override {
        helper_->connectWithEndpoint(std::move(reply));
    }
    void getVersion(std::function<void(const std::string&)> reply) override { helper_->getVersion(std::move(reply)); }
    void uninstall() override { helper_->uninstall(); }
    void exitWithCode(std::int64_t code) override { helper_->exitWithCode(code, uid_); }
    void operation(const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> progress, std::int64_t type,
                   std::int64_t moduleIndex, const Requester& requester, std::function<void()> done) override {
        if (type == static_cast<std::int64_t>(OperationType::stop) ||
            type == static_cast<std::int64_t>(OperationType::start)) {
            helper_->operation(folders, std::move(progress), type, moduleIndex, requester, scope_);
            return done();
        }
        // What waits is held whole in memory: one request behind the running one, as a broker
        // sends them, and any more refused as an unknown one is.
        if (taken_.fetch_add(1) > requestsWaiting) {
            --taken_;
            if (progress) progress->finished(false, {}, moduleIndex);
            return done();
        }
        work_.async([self = shared_from_this(), folders, progress = std::move(progress), type, moduleIndex, requester,
                     done = std::move(done)]() mutable {
            self->helper_->operation(folders, std::move(progress), type, moduleIndex, requester, self->scope_);
            --self->taken_;
            done();
        });
    }

private:
    const std::shared_ptr<Helper> helper_;
    const std::uint32_t uid_;
    const platform::DispatchQueue work_;
    std::atomic<std::size_t> taken_{0};  // requests running or waiting on `work_`
    ConnectionScope scope_;
};

}  // namespace

std::shared_ptr<Helper> Helper::make(HelperInfo info, HelperSettings settings, std::string* error) {
    auto requirement = platform::LaunchJobs::clientRequirement(info.bundleIdentifier);
    if (!requirement) {
        if (error) *error = "the job file names no client";
        return nullptr;
    }
    auto helper = std::shared_ptr<Helper>(new Helper(std::move(info), std::move(settings)));
    // Recorded before the socket exists, so whoever finds it listening finds the record too.
    platform::LaunchJobs::recordRunning(helper->info_.bundleIdentifier);
    platform::ListenerOptions options;
    options.requirement = *requirement;
    options.maxConnectionsPerUid = connectionsPerUser;
    options.idleTimeout = idleTimeout;
    const std::string socketPath = platform::LaunchJobs::socketPath(helper->info_.bundleIdentifier);
    if (int activated = platform::Listener::activationSocket(); activated >= 0)
        helper->listener_ = platform::Listener::adopt(socketPath, activated, options);
    else
        helper->listener_ = platform::Listener::listen(socketPath, options, error);
    if (!helper->listener_) return nullptr;
    helper->listener_->setDelegate(helper);
    return helper;
}

void Helper::run() {
    listener_->resume();
    platform::DispatchQueue::runMain();
}

int Helper::main(HelperInfo info) {
    // Nothing may resolve against a folder inherited from whoever started us.
    if (::chdir("/") != 0) return 1;
    std::string error;
    auto helper = make(std::move(info), HelperSettings{}, &error);
    if (!helper) {
        SWEEPORA_SYSLOG(error, "helper cannot start: " + error);
        std::cerr << "helper cannot start: " << error << std::endl;
        return 1;
    }
    helper->run();
    return 0;
}

bool Helper::shouldAcceptNewConnection(const std::shared_ptr<platform::Connection>& connection) {
    const std::optional<platform::PeerInfo> peer = connection->peer();
    if (!peer) return false;
    {
        std::lock_guard lock(mutex_);
        open_.push_back({connection.get(), peer->uid});
    }
    std::weak_ptr<Helper> weak = weak_from_this();
    connection->setInvalidationHandler([weak, ending = connection.get()] {
        if (auto helper = weak.lock()) helper->ended(ending);
    });
    connection->setExportedInterface(HelperProtocol::interface());
    connection->setExportedObject(
        HelperProtocol::exportObject(std::make_shared<ConnectionSide>(shared_from_this(), connection, peer->uid)));
    connection->resume();
    return true;
}

void Helper::ended(const platform::Connection* connection) {
    std::unique_lock lock(mutex_);
    std::erase_if(open_, [connection](const Open& open) { return open.connection == connection; });
    exitWhenAlone(lock);
}

void Helper::connectWithEndpoint(std::function<void(const platform::Endpoint&)> reply) {
    reply(listener_->endpoint());
}

void Helper::getVersion(std::function<void(const std::string&)> reply) {
    reply(info_.bundleVersion);
}

void Helper::uninstall() {
    for (const auto& path : {platform::LaunchJobs::installedPath(info_.bundleIdentifier),
                             platform::LaunchJobs::jobFilePath(info_.bundleIdentifier)}) {
        if (platform::FileManager::removeItem(path)) {
            std::cout << "error in uninstalling helper tool" << std::endl;
            return;
        }
    }
    // Units left behind would start a helper that is gone.
    for (const auto& path : {platform::LaunchJobs::socketUnitPath(info_.bundleIdentifier),
                             platform::LaunchJobs::serviceUnitPath(info_.bundleIdentifier)})
        platform::FileManager::removeItem(path);
}

void Helper::exitWithCode(std::int64_t code, std::uint32_t requester) {
    SWEEPORA_SYSLOG(notice, "exit with code " + std::to_string(code));
    std::unique_lock lock(mutex_);
    exitCode_ = code;
    exitRequester_ = requester;
    exitWhenAlone(lock);
}

void Helper::exitWhenAlone(std::unique_lock<std::mutex>& lock) {
    if (!exitCode_) return;
    for (const Open& open : open_)
        if (open.uid != exitRequester_) return;
    const int code = static_cast<int>(*exitCode_);
    lock.unlock();
    std::exit(code);
}

void Helper::operation(const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> progress, std::int64_t type,
                       std::int64_t moduleIndex, const Requester& requester, ConnectionScope& scope) {
    if (!isKnownOperation(type)) {
        if (progress) progress->finished(false, {}, moduleIndex);
        return;
    }
    std::shared_ptr<ProgressSink> sink;
    if (progress) sink = std::make_shared<ProgressRelay>(std::move(progress));
    // The work waits on disks, programs and turns: the shared pool starts another thread
    // meanwhile, so the connections of other users are served while one user's requests run.
    platform::ThreadPool::BlockingScope waiting;
    if (!isHeavy(type)) return operations_.operation(folders, sink, type, moduleIndex, requester, scope);
    // A request whose requester left while it waited is answered to nobody.
    std::optional<UserTurns::Turn> turn = turns_.wait(requester.uid, scope.peerLeft);
    if (!turn) return;
    operations_.operation(folders, sink, type, moduleIndex, requester, scope);
    // What the request's walk held goes back now: otherwise each thread's arena keeps its peak.
    platform::ProcessMemory::giveBackFreed();
}

}  // namespace sweepora
