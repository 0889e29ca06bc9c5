#include "HelperTool/Operations/Shredder.h"

#include "Platform/System/FileShredder.h"

#include <iostream>

namespace sweepora {

void Shredder::shred(const Folders& folder, std::shared_ptr<ProgressSink> progress,
                     std::int64_t moduleIndex) const {
    std::shared_ptr<GuardedRun> run =
        GuardedRun::start(folder, 1, std::move(progress), moduleIndex, limits_);
    const auto hooks = run->hooks<platform::FileShredder::Hooks>();
    run->forEachPath(ErrorKind::shredFail, [&hooks](const std::string&, const std::string& path) -> std::optional<GuardedRun::Outcome> {
        // One pass over each file.
        std::cout << "- - - - -\npass_count: 1" << std::endl;
        platform::FileShredder::Outcome outcome = platform::FileShredder::shred(path, hooks);
        switch (outcome.status) {
        case platform::FileShredder::Status::shredded:
            return GuardedRun::Outcome{ErrorKind::success, outcome.size};
        case platform::FileShredder::Status::interrupted:
            return std::nullopt;
        case platform::FileShredder::Status::removeFailed:
            return GuardedRun::Outcome{ErrorKind::deleteFailed};
        case platform::FileShredder::Status::refused:
        case platform::FileShredder::Status::writeFailed:
            break;
        }
        return GuardedRun::Outcome{ErrorKind::shredFail};
    });
}

}  // namespace sweepora
