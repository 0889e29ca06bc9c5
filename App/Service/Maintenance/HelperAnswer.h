#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

// The receiver of one privileged request: its answer (or the failure to reach the helper) comes
// once, on the main queue. Each request has its own, so answers are matched by request, never by
// module index.
class HelperAnswer : public DeleteFilesProgressProtocol {
public:
    struct Outcome {
        bool result = false;
        Folders folders;
        // Why the helper could not be installed or reached (HelperFailure::reason, a text key);
        // empty when it answered.
        std::string unreached;
    };
    using Done = std::function<void(const Outcome& outcome)>;

    static std::shared_ptr<HelperAnswer> make(Done done);

    void processed(const std::string&, std::int64_t, std::int64_t) override {}
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override;
    void installFail(const std::string& error, std::int64_t moduleIndex) override;

    // How a request reaches the helper: the application's broker client, or a test's stand-in.
    using Sender =
        std::function<void(const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver, std::int64_t type)>;
    // The broker's requests carry `moduleIndex`, the requesting feature's number (-1 for none), for
    // the log; the answer goes to the request's own receiver whatever it is.
    static Sender throughBroker(std::int64_t moduleIndex = -1);

private:
    explicit HelperAnswer(Done done) : done_(std::move(done)) {}
    void deliver(Outcome outcome);

    Done done_;
    std::atomic<bool> delivered_{false};
};

}  // namespace sweepora
