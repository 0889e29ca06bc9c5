#include "Platform/System/FolderContents.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/System/ScannedRemoval.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using platform::ScannedRemoval;

// While a copy is walked, its owner keeps exchanging a folder inside it with a link to a folder of
// FIFOs standing for device nodes: a walk goes by the folders it holds open, so it never opens
// what the link names, neither for a key nor for a held folder's judge.
TEST(FolderContents, AWalkNeverOpensWhatAFolderSwappedForALinkNames) {
    testsupport::TempDir dir;
    dir.mkdir("nodes");
    for (int i = 0; i < 100; ++i) {
        const std::string name = "x" + std::to_string(i);
        dir.write("copy/d/" + name, "content");
        ASSERT_EQ(::mkfifo((dir / ("nodes/" + name)).c_str(), 0666), 0);
    }
    ASSERT_EQ(::symlink((dir / "nodes").c_str(), (dir / "link").c_str()), 0);
    const auto key = platform::FolderContents::key(dir / "copy");
    ASSERT_TRUE(key);
    const auto copy = platform::ItemIdentity::of(*platform::FileManager::resourceValues(dir / "copy"));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, (dir / "nodes").c_str(), IN_OPEN), 0);

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done) ::renameat2(AT_FDCWD, (dir / "copy/d").c_str(), AT_FDCWD, (dir / "link").c_str(), RENAME_EXCHANGE);
    });
    for (int run = 0; run < 150; ++run) {
        platform::FolderContents::key(dir / "copy");
        ScannedRemoval::check(dir / "copy", copy, platform::FolderContents::sameKey(*key));
    }
    done = true;
    swapper.join();
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "a node behind the link was opened";
    ::close(watch);
}

}  // namespace
