#include "HelperTool/Operations/PrivilegedDelete.h"

#include "HelperTool/Operations/ScannedRequest.h"

#include "Platform/System/FolderContents.h"
#include "Platform/System/ScannedRemoval.h"
#include "Platform/System/TreeRemover.h"

namespace sweepora {
namespace {

constexpr std::size_t itemIndices = 3;  // category, item and, for a child, child

using Outcome = GuardedRun::Outcome;

// An entry a scan found: only that very item, as the requester's own process would remove it.
std::optional<Outcome> removeAsScanned(const std::string& path, const ScannedItem& scanned,
                                       const platform::TreeRemover::Hooks& hooks,
                                       platform::SafePath::Parents& parents) {
    using Status = platform::ScannedRemoval::Status;
    switch (platform::ScannedRemoval::remove(path, scanned.identity,
                                             platform::FolderContents::sameKey(scanned.contentsKey), hooks,
                                             &parents)) {
        case Status::removed:
            return Outcome{ErrorKind::success, std::max<std::int64_t>(scanned.identity.size, 0)};
        case Status::interrupted:
            return std::nullopt;
        case Status::changed:
            return Outcome{ErrorKind::changed};
        case Status::linkOnTheWay:
            return Outcome{ErrorKind::linkOnTheWay};
        case Status::tooLarge:
            return Outcome{ErrorKind::tooManyEntries};
        case Status::othersKept:
            return Outcome{ErrorKind::anotherUsers};
        case Status::othersCanChange:
            return Outcome{ErrorKind::othersCanChange};
        case Status::refused:
            return Outcome{ErrorKind::deleteFailed};
        case Status::asScanned:
        case Status::missing:
        case Status::failed:
            break;
    }
    return Outcome{ErrorKind::nocause};
}

}  // namespace

void PrivilegedDelete::deleteItems(const Folders& folder, std::shared_ptr<ProgressSink> progress,
                                   std::int64_t moduleIndex, const platform::RootGate& gate) const {
    const ScannedRequest request(folder);
    std::shared_ptr<GuardedRun> run =
        GuardedRun::start(request.indices, itemIndices, std::move(progress), moduleIndex, limits_);
    auto hooks = run->hooks<platform::TreeRemover::Hooks>();
    hooks.gate = &gate;
    platform::SafePath::Parents parents;  // a request's entries are in a few folders, in order
    run->forEachPath(ErrorKind::nocause, [&](const std::string& key, const std::string& path) -> std::optional<Outcome> {
        // Root never removes whatever stands at a name: an entry no scan saw is refused.
        const ScannedItem* scanned = request.scanned(key);
        return scanned ? removeAsScanned(path, *scanned, hooks, parents) : Outcome{ErrorKind::deleteFailed};
    });
}

}  // namespace sweepora
