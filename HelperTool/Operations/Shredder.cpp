#include "HelperTool/Operations/Shredder.h"

#include "HelperTool/Operations/ScannedRequest.h"

#include "Platform/System/FileShredder.h"

#include <iostream>

namespace sweepora {

namespace {

using Outcome = GuardedRun::Outcome;

Outcome outcomeOf(const platform::FileShredder::Outcome& outcome) {
    switch (outcome.status) {
        case platform::FileShredder::Status::shredded:
            return Outcome{ErrorKind::success, outcome.size};
        case platform::FileShredder::Status::removeFailed:
            return Outcome{ErrorKind::deleteFailed};
        case platform::FileShredder::Status::changed:
            return Outcome{ErrorKind::changed};
        case platform::FileShredder::Status::othersKept:
            return Outcome{ErrorKind::anotherUsers};
        case platform::FileShredder::Status::interrupted:
        case platform::FileShredder::Status::refused:
        case platform::FileShredder::Status::writeFailed:
            break;
    }
    return Outcome{ErrorKind::shredFail};
}

}  // namespace

void Shredder::shred(const Folders& folder, std::shared_ptr<ProgressSink> progress, std::int64_t moduleIndex,
                     const platform::RootGate& gate) const {
    const ScannedRequest request(folder);
    std::shared_ptr<GuardedRun> run = GuardedRun::start(request.indices, 1, std::move(progress), moduleIndex, limits_);
    auto hooks = run->hooks<platform::FileShredder::Hooks>();
    hooks.gate = &gate;
    run->forEachPath(ErrorKind::shredFail, [&](const std::string& key, const std::string& path) -> std::optional<Outcome> {
        // Root never overwrites whatever stands at a name: a file no listing saw is refused untouched.
        const ScannedItem* listed = request.scanned(key);
        if (!listed) return Outcome{ErrorKind::shredFail};
        // One pass over each file.
        std::cout << "- - - - -\npass_count: 1" << std::endl;
        const platform::FileShredder::Outcome outcome = platform::FileShredder::shred(path, listed->identity, hooks);
        if (outcome.status == platform::FileShredder::Status::interrupted) return std::nullopt;
        return outcomeOf(outcome);
    });
}

}  // namespace sweepora
