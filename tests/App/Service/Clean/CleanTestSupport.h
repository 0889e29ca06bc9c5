#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "App/Service/Clean/CleanServiceProtocol.h"
#include "App/Service/Clean/XPCUtil.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/XPC/Connection.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"
#include "Shared/Messages/XPCServiceProtocol.h"

namespace cleantest {

using sweepora::Folders;

// What a clean told its receiver.
class Receiver : public sweepora::CleanServiceProtocol {
public:
    void allFinish(const std::vector<sweepora::CategoryInfo>& finishCategory) override {
        std::lock_guard lock(mutex);
        ++finishes;
        categories = finishCategory;
    }
    void progress(std::int64_t, const std::string& path) override {
        std::lock_guard lock(mutex);
        paths.push_back(path);
    }
    void percent(float share) override {
        std::lock_guard lock(mutex);
        percentTotal += share;
    }
    void allowHelper(sweepora::HelperItems items, std::function<void(bool allowed)> answer) override {
        {
            std::lock_guard lock(mutex);
            askedForHelper.push_back(items);
        }
        answer(helperAllowed);
    }
    void notRemoved(const std::vector<sweepora::RemovalFailure>& told) override {
        std::lock_guard lock(mutex);
        failures = told;
    }
    // Why each path of `failures` stayed.
    std::map<std::string, std::string> reasons() {
        std::lock_guard lock(mutex);
        std::map<std::string, std::string> byPath;
        for (const auto& failure : failures) byPath[failure.path] = failure.reason;
        return byPath;
    }
    bool waitForFinish() {
        return platform::DispatchQueue::pumpMainUntil(
            [&] {
                std::lock_guard lock(mutex);
                return finishes > 0;
            },
            std::chrono::seconds(10));
    }

    std::mutex mutex;
    int finishes = 0;
    std::vector<sweepora::CategoryInfo> categories;
    std::vector<std::string> paths;
    float percentTotal = 0;
    bool helperAllowed = true;
    std::vector<sweepora::HelperItems> askedForHelper;
    std::vector<sweepora::RemovalFailure> failures;
};

// A broker in this process on the other end of a socket pair: each request goes to `answer`,
// which reports through the application's callback proxy of that request. Made without an answer,
// it holds every request in `held` for the test to answer and end.
class FakeBroker : public sweepora::XPCServiceProtocol {
public:
    using Answer = std::function<void(const Folders& folders, std::int64_t type, std::int64_t moduleIndex,
                                      sweepora::DeleteFilesProgressProtocol& app, platform::Connection& connection)>;
    explicit FakeBroker(Answer answer = {}) : answer_(std::move(answer)) {}

    struct Held {
        std::int64_t type, moduleIndex;
        std::shared_ptr<sweepora::DeleteFilesProgressProtocol> app;
        Done done;
    };
    // The requests held so far, in arrival order.
    std::vector<Held> heldRequests() {
        std::lock_guard lock(heldMutex_);
        return held_;
    }

    // A connector for XPCUtil that starts this broker on a fresh pair.
    sweepora::XPCUtil::Connector connector(std::shared_ptr<FakeBroker> self) {
        return [self](const std::string& serviceName) -> std::shared_ptr<platform::Connection> {
            self->serviceNames.push_back(serviceName);
            auto [ours, theirs] = platform::Connection::makeSocketPair();
            auto served = platform::Connection::adopt(theirs);
            served->setRemoteObjectInterface(sweepora::DeleteFilesProgressProtocol::interface());
            served->setExportedInterface(sweepora::XPCServiceProtocol::interface());
            served->setExportedObject(sweepora::XPCServiceProtocol::exportObject(self));
            served->resume();
            self->connection_ = served;
            return platform::Connection::adopt(ours);
        };
    }

    void bundledHelperVersion(std::function<void(const std::string&)> reply) override { reply("1.0"); }
    void installHelperTool(std::function<void(const std::optional<sweepora::ServiceError>&)> reply) override {
        reply(std::nullopt);
    }
    void connect(std::int64_t, std::function<void(const std::optional<platform::Endpoint>&)>) override {}
    void disconnect() override {}
    void operation(const Folders& folders, std::int64_t type, std::int64_t moduleIndex, std::uint64_t requestId,
                   Done done) override {
        auto connection = connection_.lock();
        auto app = sweepora::DeleteFilesProgressProtocol::remote(connection->remoteObjectProxy()->withRequestId(requestId));
        if (!answer_) {
            std::lock_guard lock(heldMutex_);
            held_.push_back({type, moduleIndex, std::move(app), std::move(done)});
            return;
        }
        answer_(folders, type, moduleIndex, *app, *connection);
        done();
    }

    std::vector<std::string> serviceNames;

private:
    Answer answer_;
    std::weak_ptr<platform::Connection> connection_;
    std::mutex heldMutex_;
    std::vector<Held> held_;
};

// Answers a delete with `code(path)` per entry (no entry when it gives 0).
inline FakeBroker::Answer answerDelete(std::function<std::int64_t(const std::string& path)> code) {
    return [code](const Folders& folders, std::int64_t, std::int64_t moduleIndex, sweepora::DeleteFilesProgressProtocol& app,
                  platform::Connection&) {
        Folders reply;
        bool all = true;
        for (const auto& [path, value] : folders) {
            auto result = code(path);
            all = all && result == 1;
            if (result == 0) continue;
            auto answered = value;
            answered.push_back(result);
            reply[path] = answered;
        }
        app.finished(all, reply, moduleIndex);
    };
}

}  // namespace cleantest
