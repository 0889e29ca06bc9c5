/*
 * Runs one MaintenanceClean over a user autostart entry and three system-wide ones, and checks
 * both the files left on disk and what the receiver was told. Told stores the callbacks' data
 * under a lock and raises a flag at the end, for which the test pumps the main queue. The entries
 * are real files in redirected folders, each set up to meet a different rule.
 * AutostartOverrideTest covers the override file by itself; here it is the clean that decides when
 * to write one.
 */
#include "App/Service/Maintenance/MaintenanceClean.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using platform::FileManager;
using platform::Locations;

// What the clean told its receiver.
struct Told : CleanServiceProtocol {
    // Guards the two vectors, since callbacks may arrive on another thread than the one that reads
    // them. The flag is atomic so that the waiting loop can poll it without taking the lock.
    std::mutex lock;
    std::vector<RemovalFailure> stayed;
    std::vector<CategoryInfo> after;
    std::atomic<bool> over{false};
    void allFinish(const std::vector<CategoryInfo>& categories) override {
        std::lock_guard guard(lock);
        after = categories;
        // Set after the categories are stored, so whoever sees the flag finds the final list in
        // place.
        over = true;
    }
    void progress(std::int64_t, const std::string&) override {}
    void percent(float) override {}
    void notRemoved(const std::vector<RemovalFailure>& failures) override {
        std::lock_guard guard(lock);
        // Failures are appended, not replaced, so the result is complete even if they are reported
        // in several calls.
        stayed.insert(stayed.end(), failures.begin(), failures.end());
    }
};

// Builds a node as a finished scan with a user's tick would leave it: selected and modifiable. The
// title is what follows the last slash, for example notes.desktop, and the test later finds the
// reasons by that title.
DetailInfoPtr ticked(const std::string& path) {
    auto node = DetailInfo::make({.title = path.substr(path.rfind('/') + 1), .url = platform::URL::fileURLWithPath(path)});
    node->state = 1;
    node->canModify = true;
    return node;
}

// Ticked together: the user's own entry goes; a system-wide one is switched off for this user and
// stays, said so; one the user already has an entry of its own for stays on, said why; one a
// package installed stays, untouched and unsaid, as every clean skips it.
TEST(MaintenanceCleanTest, RemovesTheUsersEntryAndOnlySwitchesSystemEntriesOffForTheUser) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    const std::string user = Locations::autostart(), system = Locations::systemAutostart();
    FileManager::createDirectory(user, true);
    FileManager::createDirectory(system, true);
    for (const char* name : {"admin.desktop", "clash.desktop", "agent.desktop"})
        FileManager::writeAtomically(system + "/" + name, "[Desktop Entry]\n");
    FileManager::writeAtomically(user + "/notes.desktop", "[Desktop Entry]\n");
    FileManager::writeAtomically(user + "/clash.desktop", "[Desktop Entry]\nExec=mine\n");

    std::vector<CategoryInfo> categories(2);
    categories[0].details = {ticked(user + "/notes.desktop")};
    categories[1].finder = 1;
    categories[1].details = {ticked(system + "/admin.desktop"), ticked(system + "/clash.desktop"),
                             ticked(system + "/agent.desktop")};
    // The third entry is agent.desktop. It is ticked like the others, so only this flag can be
    // what makes the clean pass it over.
    categories[1].details[2]->packageOwned = true;
    // Gives each entry its place in the category as index, 0 to 2, as the scan does for its own
    // lists.
    for (std::size_t i = 0; i < categories[1].details.size(); ++i)
        categories[1].details[i]->findex = static_cast<int64_t>(i);
    const auto told = std::make_shared<Told>();
    MaintenanceClean::clean(9, categories, told);
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return told->over.load(); }, std::chrono::seconds(10)));

    EXPECT_FALSE(FileManager::fileExists(user + "/notes.desktop"));
    for (const char* name : {"admin.desktop", "clash.desktop", "agent.desktop"})
        EXPECT_TRUE(FileManager::fileExists(system + "/" + name)) << name;
    EXPECT_NE(FileManager::contentsOfFile(user + "/admin.desktop").value_or("").find("Hidden=true"), std::string::npos);
    EXPECT_EQ(FileManager::contentsOfFile(user + "/clash.desktop"), "[Desktop Entry]\nExec=mine\n");
    // Passing over a package's entry also means writing no override for it, so it remains switched
    // on for the user.
    EXPECT_FALSE(FileManager::fileExists(user + "/agent.desktop"));

    std::lock_guard guard(told->lock);
    std::map<std::string, std::string> why;
    for (const auto& failure : told->stayed) why[failure.title] = failure.reason;
    // Comparing the whole map also proves that nothing was said about notes.desktop, which was
    // removed, or about agent.desktop, which was skipped.
    EXPECT_EQ(why, (std::map<std::string, std::string>{{"admin.desktop", MaintenanceClean::switchedOffForYou},
                                                       {"clash.desktop", MaintenanceClean::notSwitchedOff}}));
    ASSERT_EQ(told->after.size(), 2u);
    // A removed entry leaves its category, while the category itself stays in the list, empty. The
    // three system entries all remain, because their files do.
    EXPECT_TRUE(told->after[0].details.empty());
    ASSERT_EQ(told->after[1].details.size(), 3u);
    for (const auto& entry : told->after[1].details) {
        // Every entry that stayed loses its tick, so repeating the clean would not take it up
        // again by itself. Only admin.desktop reads as off: clash.desktop is covered by an entry
        // without Hidden=true, and agent.desktop has no override.
        EXPECT_EQ(entry->state, 0) << entry->title;
        EXPECT_EQ(MaintenanceSwitch::isOff(*entry), entry->title == "admin.desktop") << entry->title;
    }
}

}  // namespace
}  // namespace sweepora
