/*
 * Runs a folder monitor on real temporary directories. Its first listing is there right after
 * construction, a later arrival shows up once the main queue is pumped, and the last listing stays
 * readable after the watch stops.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "App/Shell/Start/FolderEventMonitor.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

TEST(TrashWatcherTest, RecordsApplicationsAndFollowsTheFolderUntilStopped) {
    testsupport::TempDir trash;
    trash.mkdir("Old.app");
    trash.write("notes.txt", "x");
    testsupport::TempDir elsewhere;
    const auto incoming = elsewhere.write("editor.desktop", "[Desktop Entry]\n");

    FolderEventMonitor monitor(trash.path());
    EXPECT_TRUE(monitor.isWatching());
    // The plain file notes.txt is left out of the listing.
    EXPECT_EQ(monitor.applications(), std::set<std::string>{"Old.app"});

    // The file is written elsewhere and moved in, so it appears in the watched folder already
    // complete.
    std::filesystem::rename(incoming, trash / "editor.desktop");
    const auto seen = [&] { return monitor.applications().contains("editor.desktop"); };
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil(seen, std::chrono::seconds(5)));

    monitor.stopWatchStream();
    EXPECT_FALSE(monitor.isWatching());
    std::filesystem::remove_all(trash / "Old.app");
    // Runs whatever the removal may have queued, so a monitor still listening would drop Old.app
    // before the next check.
    platform::DispatchQueue::drainMain();
    EXPECT_TRUE(monitor.applications().contains("Old.app"));
    EXPECT_TRUE(monitor.startWatchStream());
}

TEST(TrashWatcherTest, MissingTrashIsRecordedEmptyAndNotWatched) {
    testsupport::TempDir root;
    FolderEventMonitor monitor(root / "absent");
    EXPECT_TRUE(monitor.applications().empty());
    EXPECT_FALSE(monitor.isWatching());
}

}  // namespace
}  // namespace sweepora
