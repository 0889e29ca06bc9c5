#include "HelperTool/Operations/Shredder.h"

#include "HelperTool/Operations/RequestKey.h"

#include "Platform/System/FileShredder.h"

namespace sweepora {

void Shredder::shred(const Folders& folder, std::shared_ptr<ProgressSink> progress,
                     std::int64_t moduleIndex) const {
    std::shared_ptr<GuardedRun> run =
        GuardedRun::start(folder, 1, std::move(progress), moduleIndex, limits_);
    const platform::FileShredder::Hooks hooks{
        [&run] { return run->isOpen(); },
        [&run] { run->progressed(); },
    };
    for (std::size_t position = 0; position < run->keys().size(); ++position) {
        if (!run->begin(position)) return;
        std::optional<std::string> path = pathOfRequestKey(run->keys()[position]);
        if (!path) {
            run->settle(position, ErrorKind::shredFail);
            continue;
        }
        platform::FileShredder::Outcome outcome = platform::FileShredder::shred(*path, hooks);
        switch (outcome.status) {
        case platform::FileShredder::Status::shredded:
            run->settle(position, ErrorKind::success, outcome.size);
            break;
        case platform::FileShredder::Status::interrupted:
            return;  // answered over time meanwhile
        case platform::FileShredder::Status::removeFailed:
            run->settle(position, ErrorKind::deleteFailed);
            break;
        case platform::FileShredder::Status::refused:
        case platform::FileShredder::Status::writeFailed:
            run->settle(position, ErrorKind::shredFail);
            break;
        }
    }
    run->finish();
}

}  // namespace sweepora
