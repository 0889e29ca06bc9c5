/*
 * Shreds one file or folder through a helper and reports the outcome once. start refuses certain
 * places, lists the regular files on a global queue, then sends the request from the main queue.
 * The helper's answers come back through processed, finished and installFail, which hop to the
 * main queue before they touch the job's state. A deadline, renewed by each sign of progress, ends
 * a job that hears nothing, and every way out goes through end.
 */
#include "App/Service/FileManager/ShredJob.h"

#include <filesystem>

#include "App/Model/Modules.h"
#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/Clean/RemovalFailure.h"
#include "App/Service/Clean/XPCUtil.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/Volumes.h"

namespace sweepora {

namespace {

// What the listing saw of a file, which the helper shreds only while it is that file.
std::vector<std::int64_t> shredEntry(const platform::ResourceValues& listed) {
    return deleteEntryValue({{0, static_cast<std::int64_t>(OperationType::shredder)},
                             ScannedItem{platform::ItemIdentity::of(listed), {}}});
}

// Whether a regular file is left anywhere under `folder`.
bool holdsRegularFile(const std::string& folder) {
    platform::DirectoryEnumerator walk(folder);
    while (auto entry = walk.nextObject())
        if (entry->values.isRegularFile) return true;
    return false;
}

}  // namespace

std::optional<Folders> ShredJob::request(const std::string& path) {
    const auto values = platform::FileManager::resourceValues(path);
    // No value means the item could not be read, and start then ends the job as failed. A folder
    // without regular files gives an empty request instead, which is still sent.
    if (!values) return std::nullopt;
    Folders request;
    if (!values->isDirectory) {
        request[path] = shredEntry(*values);
        return request;
    }
    // Hidden files hold data too: every regular file is shredded, none merely unlinked.
    platform::DirectoryEnumerator walk(path);
    while (auto entry = walk.nextObject())
        if (entry->values.isRegularFile) request[entry->path] = shredEntry(entry->values);
    return request;
}

std::int64_t ShredJob::moduleIndex() { return Modules::toolKitFinder(ToolKitFeature::fileManager); }

bool ShredJob::refuses(const std::string& path) {
    std::error_code error;
    const auto canonical = [&error](const std::string& place) {
        return std::filesystem::weakly_canonical(place, error).lexically_normal().string();
    };
    // Links and dot segments are resolved first, so a link to the home folder is refused like the
    // home folder itself.
    auto shown = canonical(path);
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    // An empty result means the path could not be resolved, and such a path is refused too.
    if (shown.empty() || shown == "/" || shown == canonical(platform::Locations::home())) return true;
    for (const auto& volume : platform::Volumes::mounted())
        if (shown == canonical(volume.mountPoint)) return true;
    return false;
}

std::shared_ptr<ShredJob> ShredJob::start(const std::string& path, Done done, Sender sender,
                                          std::chrono::milliseconds deadline) {
    // On a refusal the caller gets null and done is not called.
    if (refuses(path)) return nullptr;
    auto job = std::make_shared<ShredJob>(path, std::move(done), deadline);
    if (!sender)
        sender = [](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver) {
            XPCUtil::main()->operation(folders, std::move(receiver), static_cast<std::int64_t>(OperationType::shredder),
                                       moduleIndex());
        };
    // The walk can be long, so it runs off the main queue. The blocks hold the job, which keeps it
    // alive even if the caller drops the returned pointer.
    platform::DispatchQueue::global(platform::QoS::userInitiated).async([job, sender = std::move(sender)] {
        auto request = ShredJob::request(job->path_);
        platform::DispatchQueue::main().async([job, sender, request = std::move(request)] {
            if (!request) return job->end(false);
            // Armed only now, so the time spent listing does not count against the deadline.
            job->armDeadline();
            sender(*request, job);
        });
    });
    return job;
}

void ShredJob::armDeadline() {
    // Every arming takes a new number, which makes older timers void. If the first arming took 1
    // and progress raised it to 2, the first timer finds 2 instead of 1 and does nothing. The weak
    // pointer keeps a waiting timer from holding the job alive.
    const auto sign = ++lifeSign_;
    platform::DispatchQueue::main().asyncAfter(deadline_, [weak = weak_from_this(), sign] {
        if (auto job = weak.lock(); job && job->lifeSign_ == sign) job->end(false, RemovalFailures::unanswered);
    });
}

void ShredJob::processed(const std::string&, std::int64_t, std::int64_t) {
    platform::DispatchQueue::main().async([job = shared_from_this()] {
        // Without this test, progress arriving after the end would start a new timer.
        if (!job->over_) job->armDeadline();
    });
}

void ShredJob::finished(bool result, const Folders&, std::int64_t) {
    platform::DispatchQueue::main().async([job = shared_from_this(), result] {
        if (job->over_) return;  // a late answer touches nothing
        // The check walks the folder again, so it leaves the main queue and returns to it only for
        // end.
        platform::DispatchQueue::global(platform::QoS::userInitiated).async([job, result] {
            bool shredded = result;
            // A folder goes only when nothing of it is left unshredded (a file made meanwhile stays).
            if (shredded && platform::FileManager::isDirectory(job->path_)) {
                // The order matters: removal is tried only once the walk has found no regular
                // file.
                shredded = !holdsRegularFile(job->path_) && !platform::FileManager::removeItem(job->path_);
            }
            // Success also needs the path to be gone, whatever the helper reported.
            shredded = shredded && !platform::FileManager::fileExists(job->path_);
            platform::DispatchQueue::main().async([job, shredded] { job->end(shredded); });
        });
    });
}

void ShredJob::installFail(const std::string& error, std::int64_t) {
    // The reason is worked out on the calling thread, before the hop.
    platform::DispatchQueue::main().async(
        [job = shared_from_this(), why = HelperFailure::reason(error)] { job->end(false, why); });
}

void ShredJob::end(bool shredded, const std::string& why) {
    // The first outcome wins: an answer and a deadline may both get here, and the second returns.
    if (over_) return;
    over_ = true;
    // Voids the timer still waiting.
    ++lifeSign_;
    if (done_) done_(path_, shredded, why);
    // Dropping the callback frees what it captured, which could include a reference to this job.
    done_ = nullptr;
}

}  // namespace sweepora
