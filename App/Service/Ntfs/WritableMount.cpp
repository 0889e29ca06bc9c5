/*
 * Recognises the NTFS mount at the app's own mount point and asks the helper to take a mount down.
 * The helper answers through a callback, which unmount turns into a plain blocking call: Answer
 * fulfils a promise and the caller waits on its future. As that wait can last two minutes, run it
 * off the main thread.
 */
#include "App/Service/Ntfs/WritableMount.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string_view>
#include <utility>

#include "App/Model/Modules.h"
#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/Clean/XPCUtil.h"
#include "App/Service/Ntfs/USBServices.h"
#include "Platform/Foundation/Locations.h"

namespace sweepora::WritableMount {

namespace {

constexpr std::string_view devices = "/dev/";
// XPCUtil answers every request, if only with installFail; this only keeps a pool thread from
// waiting for good on a helper that hangs.
constexpr std::chrono::minutes answerWait(2);

// Hands the helper's one answer to the waiting thread.
class Answer : public DeleteFilesProgressProtocol {
public:
    // Call once for each Answer: a promise gives out its future a single time and throws after
    // that.
    std::future<std::pair<bool, std::string>> future() { return promise_.get_future(); }
    void processed(const std::string&, std::int64_t, std::int64_t) override {}
    void finished(bool result, const Folders& folders, std::int64_t) override {
        give(result, folders.empty() ? std::string() : folders.begin()->first);
    }
    void installFail(const std::string& error, std::int64_t) override { give(false, HelperFailure::reason(error)); }

private:
    void give(bool down, std::string why) {
        // Only the first answer counts; setting the promise a second time would throw.
        if (!given_.exchange(true)) promise_.set_value({down, std::move(why)});
    }
    std::promise<std::pair<bool, std::string>> promise_;
    std::atomic<bool> given_ = false;
};

}  // namespace

bool isIt(const platform::Volume& volume) {
    return volume.mountPoint == platform::Locations::ntfsMountPoint() && USBServices::isNtfs(volume);
}

std::string ownDevice() {
    for (const auto& volume : platform::Volumes::mounted()) {
        // The owner of the mount's top folder tells whose mount it is; one of another user, or one
        // that cannot be read, is passed over.
        struct stat top {};
        if (isIt(volume) && ::stat(volume.mountPoint.c_str(), &top) == 0 && top.st_uid == ::getuid())
            return volume.device;
    }
    return "";
}

bool unmount(const std::string& device, const std::string& mountPoint, std::string& why) {
    if (!device.starts_with(devices)) {
        why = device + " is no device";
        return false;
    }
    // Shared, so that an answer coming after the wait gave up still finds its promise alive.
    auto answer = std::make_shared<Answer>();
    auto said = answer->future();
    // The helper gets the bare name: "/dev/sdb1" is sent as "sdb1".
    XPCUtil::main()->operation({{device.substr(devices.size()), {-2, -1}}, {mountPoint, {-3, -1}}}, answer,
                               static_cast<std::int64_t>(OperationType::unmountNTFS),
                               Modules::toolKitFinder(ToolKitFeature::ntfs));
    // False here means no answer came, not that the mount is still up: the helper may yet finish.
    if (said.wait_for(answerWait) != std::future_status::ready) {
        why = "The helper did not answer.";
        return false;
    }
    auto [down, reason] = said.get();
    why = std::move(reason);
    return down;
}

}  // namespace sweepora::WritableMount
