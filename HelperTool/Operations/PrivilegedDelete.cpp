#include "HelperTool/Operations/PrivilegedDelete.h"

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
    const auto hooks = run->hooks<platform::TreeRemover::Hooks>();
    run->forEachPath(ErrorKind::nocause, [&hooks](const std::string& path) -> std::optional<GuardedRun::Outcome> {
        // Read first, so that an item that is gone answers `nocause` rather than `deleteFailed`.
        std::optional<platform::ResourceValues> values = platform::FileManager::resourceValues(path);
        if (!values) return GuardedRun::Outcome{ErrorKind::nocause};
        if (!platform::FileManager::isDeletableFile(path)) return GuardedRun::Outcome{ErrorKind::deleteFailed};
        switch (platform::TreeRemover::remove(path, hooks)) {
        case platform::TreeRemover::Status::removed:
            return GuardedRun::Outcome{ErrorKind::success, values->isRegularFile ? values->fileSize.value_or(0) : 0};
        case platform::TreeRemover::Status::interrupted:
            return std::nullopt;
        case platform::TreeRemover::Status::missing:
        case platform::TreeRemover::Status::failed:
            break;
        }
        return GuardedRun::Outcome{ErrorKind::nocause};
    });
}

}  // namespace sweepora
