/*
 * Drives the NTFS volume window against a list of mounted volumes that the tests replace at will.
 * Listing, unmounting and sending are functions on the screen, and the fixture swaps them after
 * the window has opened; from then on Write lands in `sent` and Eject in `unmounted`. Tests answer
 * a recorded request through its receiver, as the helper would. Unmounting runs off the main
 * queue, so tests pump until it has ended before they read its result. The last test swaps in a
 * fake broker to follow real requests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "App/Alternate/FileTools/VelmoraUSBOVerViewController.h"
#include "App/Alternate/FileTools/VelmoraUSBViewController.h"
#include "App/Model/Modules.h"
#include "App/Service/Clean/XPCUtil.h"
#include "App/Service/FileManager/ShredJob.h"
#include "App/Service/Maintenance/HelperAnswer.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/App/Alternate/FileTools/FileToolsFixture.h"
#include "tests/App/Service/Clean/CleanTestSupport.h"

namespace sweepora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int ntfsPosition = 3;

// The device takes the last letter of the mount point, so "/media/u/MIKE" gives "/dev/sdE", and
// the mount point must not be empty. ALPHA and ZETA both give "/dev/sdA", so tests tell volumes
// apart by mount path.
platform::Volume ntfs(const std::string& mountPoint, bool writable = true) {
    return {.mountPoint = mountPoint,
            .fileSystemType = "ntfs3",
            .device = "/dev/sd" + mountPoint.substr(mountPoint.size() - 1),
            .removable = true,
            .writable = writable,
            .unmountable = true};
}

// What Write asked of the helper.
struct Sent {
    Folders folders;
    std::int64_t type, moduleIndex;
    // Kept so that a test can answer the request later, when it chooses.
    std::shared_ptr<DeleteFilesProgressProtocol> receiver;
};

// The NTFS overview opened from the toolkit page and its volume window opened by Write, over
// volumes the test mounts and unmounts, and a helper that only records what it is asked.
class NtfsVolumeWindowTest : public test::FileToolsFixture {
protected:
    NtfsVolumeWindowTest() {
        overview = std::dynamic_pointer_cast<VelmoraUSBOVerViewController>(openFeature(ntfsPosition));
        overview->writeBtn->performClick();
        drainMain();
        // Write has just opened this window, so it is the last in the list.
        volumeWindow = platform::Application::shared().windows().back();
        screen = std::dynamic_pointer_cast<VelmoraUSBViewController>(volumeWindow->contentViewController());
        // The list goes through the real filter, `removableNtfsVolumes`, so tests cover which
        // volumes are left out as well as how they are displayed.
        screen->readVolumes = [mounted = mounted] { return VolumeEject::removableNtfsVolumes(*mounted); };
        screen->unmount = [this](const platform::Volume& volume) {
            unmounted.push_back(volume.mountPoint);
            return true;
        };
        NtfsWriter::World world;
        world.send = [this](const Folders& folders, std::shared_ptr<DeleteFilesProgressProtocol> receiver,
                            std::int64_t type, std::int64_t moduleIndex) {
            sent.push_back({folders, type, moduleIndex, std::move(receiver)});
        };
        screen->writer = NtfsWriter::make(world);
        screen->SwitchLanguage();  // lists the test's volumes
    }

    // A cell without a text field reads "(none)", which fails a comparison with a readable message
    // instead of a crash.
    std::string text(int column, int row) const {
        const auto cell =
            std::dynamic_pointer_cast<platform::TableCellView>(screen->writeTableView->viewAt(column, row, true));
        return cell && cell->textField() ? cell->textField()->stringValue() : "(none)";
    }
    static std::string lastAlert() { return alerts().empty() ? "" : alerts().back(); }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (int row = 0; row < screen->writeTableView->numberOfRows(); ++row) shown.push_back(text(0, row));
        return shown;
    }
    // Refreshes at once instead of waiting for the window's timer. Reading comes before reloading,
    // since the table draws what was read last.
    void remount(std::vector<platform::Volume> now) {
        *mounted = std::move(now);
        screen->getUSBInfo();
        screen->reloadData();
    }

    // Shared with the window, whose refresh may come after the test's body.
    std::shared_ptr<std::vector<platform::Volume>> mounted = std::make_shared<std::vector<platform::Volume>>();
    std::vector<std::string> unmounted;
    std::vector<Sent> sent;
    std::shared_ptr<VelmoraUSBOVerViewController> overview;
    std::shared_ptr<platform::Window> volumeWindow;
    std::shared_ptr<VelmoraUSBViewController> screen;
};

TEST_F(NtfsVolumeWindowTest, ListsRemovableNtfsVolumesAlsoReadOnlyAndWriteSendsEveryOneUnderTheNtfsIndex) {
    // Three of the seven volumes must drop out: F is not removable, STICK is not NTFS, and the one
    // named exactly "Untitle" is skipped although "Untitled" is listed.
    platform::Volume fixed = ntfs("/srv/F"), stick = ntfs("/media/u/STICK"), untitle = ntfs("/media/u/Untitle");
    fixed.removable = false;
    stick.fileSystemType = "vfat";
    remount({ntfs("/media/u/ALPHA"), fixed, ntfs("/media/u/ZETA", false), stick, untitle, ntfs("/media/u/MY DISK"),
             ntfs("/media/u/Untitled")});
    // The rows run from Z to A by name, whatever the mount order. The row numbers used below rest
    // on this: ZETA is row 0 and ALPHA row 3.
    EXPECT_THAT(names(), ElementsAre("ZETA", "Untitled", "MY DISK", "ALPHA"));
    EXPECT_EQ(text(1, 0), "NTFS");  // the file system in words, not its type name
    EXPECT_EQ(text(2, 0), "No");    // read-only: what Write is for
    EXPECT_EQ(text(2, 3), "Yes");
    shoot("Ntfs-VolumeWindow", *volumeWindow, screen);

    // Whichever row is chosen, every listed volume goes, by its mount path.
    screen->shouldSelectRow(*screen->writeTableView, 1);
    screen->writeBtn->performClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, static_cast<std::int64_t>(OperationType::handleUSB));
    EXPECT_EQ(sent[0].moduleIndex, overview->featureInfo()->finder);
    EXPECT_EQ(
        sent[0].folders,
        (Folders{{"/media/u/ZETA", {}}, {"/media/u/Untitled", {}}, {"/media/u/MY DISK", {}}, {"/media/u/ALPHA", {}}}));
    // A helper that cannot be installed is said with the install's own reason, a volume it could not
    // make writable with the helper's.
    const auto toldWhy = [](const std::function<void()>& answer, const std::string& why) {
        // Counted before the answer, so an alert left from an earlier step cannot pass for the new
        // one.
        const std::size_t asked = platform::ModalHost::shared().questions().size();
        answer();
        platform::DispatchQueue::pumpMainUntil(
            [&] { return platform::ModalHost::shared().questions().size() > asked; }, std::chrono::seconds(5));
        // This leaves the lambda alone, not the test, and keeps `back()` from being called on an
        // empty list.
        ASSERT_GT(platform::ModalHost::shared().questions().size(), asked) << why;
        EXPECT_EQ(platform::ModalHost::shared().questions().back(), "Enable Failed");
        EXPECT_EQ(platform::ModalHost::shared().details().back(), why);
    };
    toldWhy([&] { sent[0].receiver->installFail("1022", sent[0].moduleIndex); }, noAuthorizationAgentText);
    toldWhy([&] {
        // The helper's message starts with the mount path; the alert must give just the reason
        // after it.
        sent[0].receiver->finished(false, {{std::string("/media/u/ZETA: ") + ntfsVolumeInUseElsewhereText, {}}},
                                   sent[0].moduleIndex);
    }, ntfsVolumeInUseElsewhereText);
    // With no volume listed, Write still sends a request, with no folders in it.
    remount({});
    screen->writeBtn->performClick();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_THAT(sent[1].folders, IsEmpty());
}

TEST_F(NtfsVolumeWindowTest, EjectUnmountsTheChosenVolumeWhereverARefreshMovedIt) {
    remount({ntfs("/media/u/ALPHA"), ntfs("/media/u/MIKE")});
    // No row is chosen yet, so Eject asks for a disk and unmounts nothing.
    screen->flashBtn->performClick();
    EXPECT_EQ(lastAlert(), "Please Choose Disk");
    // Unlike the other skin's volume window, this one's alerts follow the language.
    SwitchLanguageService::changeLanguage("ja");
    screen->flashBtn->performClick();
    EXPECT_NE(lastAlert(), "Please Choose Disk");
    EXPECT_FALSE(lastAlert().empty());
    SwitchLanguageService::changeLanguage("en");
    EXPECT_THAT(unmounted, IsEmpty());

    screen->shouldSelectRow(*screen->writeTableView, 0);  // MIKE
    // ZULU sorts above MIKE and pushes it from row 0 to row 1. The selection must follow the
    // volume, not stay on the row number.
    remount({ntfs("/media/u/ALPHA"), ntfs("/media/u/MIKE"), ntfs("/media/u/ZULU")});
    ASSERT_EQ(text(0, 0), "ZULU");
    EXPECT_EQ(screen->writeTableView->selectedRow(), 1);
    screen->flashBtn->performClick();
    // The unmount ends on another thread's time; `unmounted` is read once the screen says it is
    // done.
    ASSERT_TRUE(pumpUntil([&] { return !screen->isEjecting(); }));
    EXPECT_THAT(unmounted, ElementsAre("/media/u/MIKE"));

    // Gone before Eject: nothing is unmounted, whatever now stands in its row.
    remount({ntfs("/media/u/ALPHA")});
    // ALPHA now stands in row 0, but the choice is still MIKE. Eject must report that disk as gone
    // and leave ALPHA mounted.
    screen->flashBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !screen->isEjecting(); }));
    EXPECT_EQ(lastAlert(), "The disk is no longer mounted.");
    EXPECT_THAT(unmounted, ElementsAre("/media/u/MIKE"));
}

// An unmount that takes long never holds the window: Eject is off until it ends, so it is asked
// once, and its answer after the window closed tells nothing.
TEST_F(NtfsVolumeWindowTest, ASlowEjectLeavesTheWindowLiveAndItsLateAnswerIsDropped) {
    std::mutex held;
    // The test holds the lock from the start, so the unmount blocks until the gate opens.
    std::unique_lock gate(held);
    std::atomic<int> asked = 0;
    std::atomic<bool> over = false;
    screen->unmount = [&](const platform::Volume&) {
        // Counted before the lock is taken, which lets the test see that the unmount has begun
        // while it is still blocked.
        ++asked;
        std::lock_guard wait(held);
        over = true;
        return false;
    };
    remount({ntfs("/media/u/MIKE")});
    screen->shouldSelectRow(*screen->writeTableView, 0);
    const auto before = alerts().size();
    screen->flashBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return asked == 1; }));
    bool turned = false;
    // This block can run only if the main queue is not waiting for the unmount.
    platform::DispatchQueue::main().async([&] { turned = true; });
    EXPECT_TRUE(pumpUntil([&] { return turned; })) << "the main queue turns while the unmount runs";
    EXPECT_FALSE(screen->flashBtn->isEnabled());
    // Calls the action directly, past the disabled button. The count of 1 below shows that the
    // action itself also refuses a second run.
    screen->flashAction();
    // The window closes before the gate opens, so the failed answer is certain to come after it.
    volumeWindow->close();
    gate.unlock();
    ASSERT_TRUE(pumpUntil([&] { return over.load(); }));
    // The condition is never true, so this pumps for the full 300 ms. `over` is set before the
    // unmount returns, so a late alert needs this time to appear.
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(alerts().size(), before) << "no answer after the window went";
}

TEST_F(NtfsVolumeWindowTest, ALanguageChangeRewordsTheWindowWithOneTimerAndClosingStopsIt) {
    SwitchLanguageService::changeLanguage("ja");
    drainMain();
    EXPECT_EQ(screen->nameText->stringValue(), "名前");
    EXPECT_EQ(screen->writeBtn->attributedTitle().string(), "書き込み");
    EXPECT_EQ(screen->flashBtn->attributedTitle().string(), "取り出す");
    EXPECT_TRUE(screen->hasTimer());
    // A second call while the timer runs must leave a timer that closing can still stop; one left
    // behind would go on refreshing a closed window.
    screen->SwitchLanguage();
    EXPECT_TRUE(screen->hasTimer());
    // The language is shared by the whole process, so it is put back before the test ends.
    SwitchLanguageService::changeLanguage("en");
    volumeWindow->close();
    drainMain();
    EXPECT_FALSE(screen->hasTimer());
}

// The shredder, the maintenance item pane and the NTFS window, in flight together on the one
// broker client: each request carries its own feature's index and each answer reaches its sender.
TEST_F(NtfsVolumeWindowTest, PrivilegedRequestsInFlightTogetherCarryTheirFeaturesIndicesAndGetTheirOwnAnswers) {
    const auto broker = std::make_shared<cleantest::FakeBroker>();
    XPCUtil::setMain(XPCUtil::make("Sweepora", broker->connector(broker)));
    // A shared pointer built from null with a deleter still calls it, so the main client is reset
    // even when an assertion leaves the test early.
    const std::shared_ptr<void> standardClientAfter(nullptr, [](void*) { XPCUtil::setMain(nullptr); });
    // Made without a `World`, this writer sends through the broker client instead of into `sent`.
    screen->writer = NtfsWriter::make();
    remount({ntfs("/media/u/ALPHA")});

    const auto file = write("secret.txt", "shred me");
    std::optional<bool> shredded;
    const auto job = ShredJob::start(file, [&](const std::string&, bool done, const std::string&) { shredded = done; });
    ASSERT_NE(job, nullptr);
    std::optional<HelperAnswer::Outcome> switched;
    const auto maintenance = Modules::toolKitFinder(ToolKitFeature::maintenance);
    HelperAnswer::throughBroker(maintenance)({{"/autostart/a.desktop", {0, 0}}},
                                             HelperAnswer::make([&](const auto& outcome) { switched = outcome; }),
                                             static_cast<std::int64_t>(OperationType::move));
    screen->writeBtn->performClick();
    // The fake holds each request until `done()`, so all three are open at the same time before
    // the first is answered.
    ASSERT_TRUE(pumpUntil([&] { return broker->heldRequests().size() == 3; }));

    const auto held = broker->heldRequests();
    // Keyed by operation type, because the order in which the three requests arrive is not relied
    // on.
    std::map<std::int64_t, std::int64_t> indexOfType;
    for (const auto& request : held) indexOfType[request.type] = request.moduleIndex;
    const auto& features = overview->modelInfo()->featureInfo;
    EXPECT_EQ(indexOfType[static_cast<std::int64_t>(OperationType::shredder)],
              features.at(static_cast<std::size_t>(ToolKitFeature::fileManager)).finder);
    EXPECT_EQ(indexOfType[static_cast<std::int64_t>(OperationType::move)],
              features.at(static_cast<std::size_t>(ToolKitFeature::maintenance)).finder);
    EXPECT_EQ(indexOfType[static_cast<std::int64_t>(OperationType::handleUSB)], overview->featureInfo()->finder);
    // If two features shared an index, the checks above could not tell their requests apart.
    EXPECT_EQ(std::set<std::int64_t>({held[0].moduleIndex, held[1].moduleIndex, held[2].moduleIndex}).size(), 3u);

    // Answered last one first: the helper shredded the file and moved the item.
    std::filesystem::remove(file);
    // The reverse order would expose a client that hands answers out in order of sending. The file
    // was removed first because the fake shreds nothing itself, and the NTFS request is completed
    // without a result.
    for (auto request = held.rbegin(); request != held.rend(); ++request) {
        if (request->type == static_cast<std::int64_t>(OperationType::move))
            request->app->finished(true, {{"/autostart Display/a.desktop", {0, 0, 1}}}, request->moduleIndex);
        if (request->type == static_cast<std::int64_t>(OperationType::shredder))
            request->app->finished(true, {}, request->moduleIndex);
        request->done();
    }
    ASSERT_TRUE(pumpUntil([&] { return shredded && switched; }));
    EXPECT_TRUE(*shredded);
    EXPECT_TRUE(switched->result);
    // The path differs from the one sent, "/autostart/a.desktop", so this proves that the sender
    // received the helper's folders and not its own request back.
    EXPECT_EQ(switched->folders, (Folders{{"/autostart Display/a.desktop", {0, 0, 1}}}));
}

}  // namespace
}  // namespace sweepora
