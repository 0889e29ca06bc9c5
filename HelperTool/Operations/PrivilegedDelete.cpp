#include "HelperTool/Operations/PrivilegedDelete.h"

#include "HelperTool/Operations/RequestKey.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/System/TreeRemover.h"

namespace sweepora {
namespace {

constexpr std::size_t itemIndices = 3;  // category, item and, for a child, child

}  // namespace

void PrivilegedDelete::deleteItems(const Folders& folder, std::shared_ptr<ProgressSink> progress,
                                   std::int64_t moduleIndex) const {
    std::shared_ptr<GuardedRun> run =
        GuardedRun::start(folder, itemIndices, std::move(progress), moduleIndex, limits_);
    const platform::TreeRemover::Hooks hooks{
        [&run] { return run->isOpen(); },
        [&run] { run->progressed(); },
    };
    for (std::size_t position = 0; position < run->keys().size(); ++position) {
        if (!run->begin(position)) return;
        std::optional<std::string> path = pathOfRequestKey(run->keys()[position]);
        if (!path) {
            run->settle(position, ErrorKind::nocause);
            continue;
        }
        // Read first, so that an item that is gone answers `nocause` rather than `deleteFailed`.
        std::optional<platform::ResourceValues> values = platform::FileManager::resourceValues(*path);
        if (!values) {
            run->settle(position, ErrorKind::nocause);
            continue;
        }
        if (!platform::FileManager::isDeletableFile(*path)) {
            run->settle(position, ErrorKind::deleteFailed);
            continue;
        }
        switch (platform::TreeRemover::remove(*path, hooks)) {
        case platform::TreeRemover::Status::removed:
            run->settle(position, ErrorKind::success,
                        values->isRegularFile ? values->fileSize.value_or(0) : 0);
            break;
        case platform::TreeRemover::Status::interrupted:
            return;  // answered over time meanwhile
        case platform::TreeRemover::Status::missing:
        case platform::TreeRemover::Status::failed:
            run->settle(position, ErrorKind::nocause);
            break;
        }
    }
    run->finish();
}

}  // namespace sweepora
