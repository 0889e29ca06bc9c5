#include "App/Service/Maintenance/HelperAnswer.h"

#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/Clean/XPCUtil.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

std::shared_ptr<HelperAnswer> HelperAnswer::make(Done done) {
    return std::shared_ptr<HelperAnswer>(new HelperAnswer(std::move(done)));
}

HelperAnswer::Sender HelperAnswer::throughBroker(std::int64_t moduleIndex) {
    return [moduleIndex](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver, std::int64_t type) {
        XPCUtil::main()->operation(folders, std::move(receiver), type, moduleIndex);
    };
}

void HelperAnswer::finished(bool result, const Folders& folders, std::int64_t) { deliver({result, folders, {}}); }

void HelperAnswer::installFail(const std::string& error, std::int64_t) {
    deliver({false, {}, HelperFailure::reason(error)});
}

void HelperAnswer::deliver(Outcome outcome) {
    if (delivered_.exchange(true)) return;
    platform::DispatchQueue::main().async([done = done_, outcome = std::move(outcome)] {
        if (done) done(outcome);
    });
}

}  // namespace sweepora
