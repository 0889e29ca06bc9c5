// One removal per process, for compare.sh: the helper's removal of a scanned folder, in-process.
//
//   removal_bench_tool key FOLDER                  prints the folder's content key
//   removal_bench_tool remove FOLDER [KEY [UID]]   removes it as a scan that saw it (with its key, a
//                                                  copy's road; with UID, for that requester) and
//                                                  prints the removal's status
#include "Platform/Foundation/ItemIdentity.h"
#include "Platform/System/FolderContents.h"
#include "Platform/System/RootGate.h"
#include "Platform/System/ScannedRemoval.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    const std::string folder = argc > 2 ? argv[2] : "";
    if (mode == "key") {
        const auto key = platform::FolderContents::key(folder);
        if (!key) return 1;
        std::printf("%s\n", key->c_str());
        return 0;
    }
    if (mode != "remove") {
        std::fprintf(stderr, "usage: %s key FOLDER | remove FOLDER [KEY [UID]]\n", argv[0]);
        return 2;
    }
    struct stat seen {};
    if (::lstat(folder.c_str(), &seen) != 0) return 1;
    const platform::RootGate gate(argc > 4 ? std::optional<uid_t>(static_cast<uid_t>(std::strtoul(argv[4], nullptr, 10)))
                                           : std::nullopt);
    platform::TreeRemover::Hooks hooks;
    hooks.gate = &gate;
    const std::string key = argc > 3 ? argv[3] : "";
    const auto status = platform::ScannedRemoval::remove(folder, platform::ItemIdentity::of(seen),
                                                         platform::FolderContents::sameKey(key), hooks);
    std::printf("%d\n", static_cast<int>(status));
    return status == platform::ScannedRemoval::Status::removed ? 0 : 1;
}
