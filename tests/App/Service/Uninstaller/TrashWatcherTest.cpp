/*
 * Moves real files into a redirected Trash folder and checks what the folder monitor makes of
 * them: a notification for an arriving application, and a call to the leftovers presenter once its
 * action button is clicked. A fake notification centre and a recording presenter take the place of
 * the user interface. trashItem renames an item in and pumps the main queue until the white list
 * holds it, so a monitor must already be watching. The white list and the list of new applications
 * are static, so the fixture clears them before each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "App/Service/Uninstaller/FolderEventMonitor.h"
#include "App/Service/Uninstaller/NotificationService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Service/Uninstaller/UninstallerFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using platform::UserNotificationActivation;

// A notification centre that keeps what it was given.
class FakeCenter : public platform::UserNotificationCenter {
public:
    std::vector<platform::UserNotification> delivered;
    int removals = 0;
    void deliver(const platform::UserNotification& notification) override {
        delivered.push_back(notification);
        announceDelivery(notification);
    }
    void removeAllDeliveredNotifications() override { ++removals; }
    // At least one notification must have been delivered, because back() on an empty vector is
    // undefined.
    void activate(UserNotificationActivation activation) { announceActivation(delivered.back(), activation); }
};

class TrashWatcherTest : public uninstallertest::World {
protected:
    TrashWatcherTest() : trash(folder(platform::Locations::trash() + "/files")) {
        platform::UserNotificationCenter::setDefaultUserNotificationCenter(center);
        NotificationService::setLeftoversPresenter(
            [this](std::vector<CategoryInfo> categories) { presented.push_back(std::move(categories)); });
        FolderEventMonitor::whiteList().clear();
        FolderEventMonitor::newAppList().clear();
    }
    ~TrashWatcherTest() override {
        platform::UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
        // The presenter captures this, so it has to be replaced before the fixture goes; the
        // static setter would otherwise keep it into the next test.
        NotificationService::setLeftoversPresenter({});
        FolderEventMonitor::newAppList().clear();
    }

    // Moves `path` into the Trash and waits until the watcher has handled the event.
    std::string trashItem(const std::string& path) {
        const auto into = trash + "/" + fs::path(path).filename().string();
        fs::rename(path, into);
        // Waits for the white list and not for a notification, so it also works when no
        // notification centre is set.
        settle([&] { return FolderEventMonitor::whiteList().contains(into); });
        return into;
    }
    static void settle(const std::function<bool()>& until) {
        // The result is dropped: a timeout shows up in the caller's own checks. The idle time
        // afterwards gives a surplus notification the chance to arrive before anyone counts.
        platform::DispatchQueue::pumpMainUntil(until, std::chrono::seconds(5));
        idle();
    }
    // Lets what is on its way arrive.
    static void idle() {
        platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(150));
    }

    std::shared_ptr<FakeCenter> center = std::make_shared<FakeCenter>();
    std::vector<std::vector<CategoryInfo>> presented;
    std::string trash;
};

TEST_F(TrashWatcherTest, OneNotificationPerArrivalNoneForLeavingOrForWhatWasThere) {
    // In place before the monitor is made, so it must enter the white list without a notification.
    const auto old = appImage(trash + "/Old.AppImage");
    FolderEventMonitor monitor(trash);
    EXPECT_TRUE(monitor.isWatching());
    EXPECT_TRUE(FolderEventMonitor::whiteList().contains(old));

    const auto notes = trashItem(appImage(inHome("Applications/Notes.AppImage")));
    ASSERT_EQ(center->delivered.size(), 1u);
    EXPECT_EQ(center->delivered[0].title, "New App move to Trash");
    EXPECT_EQ(center->delivered[0].subtitle, "Open our app to clean association file");
    EXPECT_EQ(center->delivered[0].actionButtonTitle, "Clean");
    EXPECT_EQ(center->delivered[0].otherButtonTitle, "Cancel");
    EXPECT_EQ(FolderEventMonitor::newAppList(), std::set<std::string>{notes});

    // Further events for it, and the other items, raise nothing.
    write(trash + "/notes.txt");
    // Asks again about a path the white list already holds, which must not notify a second time.
    FolderEventMonitor::checkAppWhetherInWhiteList(notes);
    idle();
    EXPECT_EQ(center->delivered.size(), 1u);

    // Emptying the Trash raises nothing and forgets both.
    fs::remove(notes);
    fs::remove(old);
    settle([&] { return !FolderEventMonitor::whiteList().contains(notes); });
    EXPECT_EQ(center->delivered.size(), 1u);
    EXPECT_TRUE(FolderEventMonitor::newAppList().empty());
    EXPECT_FALSE(FolderEventMonitor::whiteList().contains(old));

    // Coming again is a new arrival.
    trashItem(appImage(inHome("Applications/Notes.AppImage")));
    // The path is the one used before, so the second notification depends on the white list having
    // forgotten it.
    EXPECT_EQ(center->delivered.size(), 2u);

    monitor.stopWatchStream();
    // A plain rename, because trashItem would wait its whole five seconds for a white list entry
    // that no longer comes.
    fs::rename(appImage(inHome("Applications/Late.AppImage")), trash + "/Late.AppImage");
    idle();
    EXPECT_EQ(center->delivered.size(), 2u);
}

TEST_F(TrashWatcherTest, CleanFindsTheLeftoversOffTheMainThreadAndOpensThemOnce) {
    FolderEventMonitor monitor(trash);
    const auto leftover = folder(platform::Locations::preferences() + "/Notes");
    const auto notes = trashItem(appImage(inHome("Applications/Notes.AppImage")));
    const auto editor = trashItem(bundle(inHome("Applications/Editor.app"), "com.acme.Editor"));
    ASSERT_EQ(center->delivered.size(), 2u);

    // The body of the notification, or Cancel, open nothing.
    center->activate(UserNotificationActivation::contentsClicked);
    center->activate(UserNotificationActivation::additionalActionClicked);
    idle();
    EXPECT_TRUE(presented.empty());
    EXPECT_EQ(FolderEventMonitor::newAppList().size(), 2u);

    // The click is on the newest notification, the editor's, yet it opens everything still in the
    // new list: both applications in one call.
    center->activate(UserNotificationActivation::actionButtonClicked);
    settle([&] { return !presented.empty(); });
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_TRUE(FolderEventMonitor::newAppList().empty());
    EXPECT_GE(center->removals, 1);
    ASSERT_EQ(presented[0].size(), 2u);
    // The applications at their place in the Trash, with their leftovers.
    for (const auto& category : presented[0]) {
        // Details hold the application first and its leftovers after it, so for Notes the last one
        // is the leftover folder.
        const auto path = category.details[0]->url.path();
        EXPECT_TRUE(path == notes || path == editor) << path;
        if (path == notes) {
            EXPECT_EQ(category.details.back()->url.path(), leftover);
        }
    }
}

TEST_F(TrashWatcherTest, AMissingTrashIsMadeForTheUserAloneAndWatched) {
    // Takes away the folder the fixture made as well, so the monitor has to create the whole path.
    fs::remove_all(platform::Locations::trash());
    FolderEventMonitor monitor(trash);
    EXPECT_TRUE(monitor.isWatching());
    // Masking with perms::all drops the set-id and sticky bits; what remains must be 0700.
    EXPECT_EQ(fs::status(platform::Locations::trash()).permissions() & fs::perms::all, fs::perms::owner_all);
    trashItem(appImage(inHome("Applications/Notes.AppImage")));
    EXPECT_EQ(center->delivered.size(), 1u);
}

TEST_F(TrashWatcherTest, NoNotificationServiceBreaksNothing) {
    platform::UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
    FolderEventMonitor monitor(trash);
    trashItem(appImage(inHome("Applications/Notes.AppImage")));
    EXPECT_EQ(FolderEventMonitor::newAppList().size(), 1u);
}

}  // namespace
}  // namespace sweepora
