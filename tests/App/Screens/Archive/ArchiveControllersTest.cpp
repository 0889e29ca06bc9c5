/*
 * Drives the archive page and the compress sheet without any window: small recording views stand
 * in for the screens, and a fake archiver notes the arguments and input it receives. The page
 * decides from an item's name whether to pack or extract, then starts the archiver or hands the
 * archive to an opener. Results arrive through the main queue, so each test starts the work, pumps
 * until the controller is idle, and only then looks at what the view was told.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "App/Screens/Archive/ArchivePageController.h"
#include "App/Screens/Archive/CompressController.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Service/Archive/Support/FakeArchiver.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Runs the main queue until done() holds. The limit of ten seconds turns a result that never comes
// into a failed assertion, not a hang.
bool pump(const std::function<bool()>& done) {
    return platform::DispatchQueue::pumpMainUntil(done, std::chrono::seconds(10));
}

struct PageView : ArchivePageViewProtocol {
    int updates = 0;
    std::vector<std::string> alerts;
    void update() override { ++updates; }
    void alert(const std::string& title, const std::string& text) override { alerts.push_back(title + ": " + text); }
};

class ArchivePage : public testing::Test {
protected:
    std::vector<std::string> opened;
    PageView view;
    // Declared after view and opened because it refers to both: members are built in order and
    // destroyed in reverse. The opener only notes the path, so no extraction window exists here.
    ArchivePageController page{
        view, [this](const platform::ShownArchive& archive, std::weak_ptr<DecompressionSignleViewDelete>) {
            opened.push_back(archive.path);
            return true;
        }};
    testsupport::TempDir dir;
};

TEST_F(ArchivePage, TheItemDecidesTheModeAndTheOutputPathByOneTest) {
    struct Case {
        std::string name;
        ArchivePageController::Mode mode;
        std::string output;
    };
    // This is the first name that packing Backup.RAR would try. The item counts as an archive in
    // spite of its capitals, so the output is still "Backup".
    dir.write("0Backup.RAR.rar");
    for (const auto& [name, mode, output] :
         std::vector<Case>{{"Photos.rar", ArchivePageController::Mode::extract, "Photos"},
                           {"a.rar.rar", ArchivePageController::Mode::extract, "a"},
                           {"Backup.RAR", ArchivePageController::Mode::extract, "Backup"},
                           {"data.7zip", ArchivePageController::Mode::extract, "data"},
                           {"notes.rar.txt", ArchivePageController::Mode::pack, "0notes.rar.txt.rar"},
                           {"Music.library", ArchivePageController::Mode::pack, "0Music.library.rar"},
                           {"Photos.photoslibrary/", ArchivePageController::Mode::pack, "0Photos.photoslibrary.rar"},
                           {"Docs/", ArchivePageController::Mode::pack, "0Docs.rar"}}) {
        // One page takes all items in turn, each replacing the last. Archive endings are removed
        // until none is left, so a.rar.rar gives "a". Anything else is packed as "0" plus the name
        // plus ".rar", with a trailing slash dropped: "Docs/" gives "0Docs.rar".
        page.processURL({dir / name});
        EXPECT_EQ(page.currentStatus(), mode) << name;
        EXPECT_EQ(page.outputPath(), output.empty() ? dir.path() : dir / output) << name;
    }
}

TEST_F(ArchivePage, PackingWritesToTheFieldAndEmptiesThePageHoweverItEnds) {
    page.unRarAction(dir / "anything.rar", {});  // nothing taken yet
    EXPECT_FALSE(page.isPacking());
    EXPECT_THAT(opened, IsEmpty());

    const auto item = dir.mkdir("Docs");
    for (const auto& [output, status, alert] : std::vector<std::tuple<std::string, int, std::string>>{
             {"Done\\n", 0, "Compress Successfully: "}, {"No space\\n", 3, "Compress Failed: Unkown"}}) {
        testsupport::FakeArchiver archiver(dir.path(), output, status);
        page.processURL({item});
        // The path comes from the text field and wins over the page's own proposal, which would be
        // 0Docs.rar.
        page.unRarAction(dir / "chosen.rar", {});
        EXPECT_TRUE(page.isPacking());
        page.processURL({dir / "other.rar"});  // refused while packing
        ASSERT_TRUE(pump([&] { return !page.isPacking(); }));
        // With status 3 the page shows its fixed failure text and not the archiver's own "No
        // space".
        EXPECT_EQ(view.alerts.back(), alert);
        // Arguments are noted one to a line, the target before the item. Finding Docs here also
        // shows that other.rar did not replace it.
        EXPECT_THAT(archiver.arguments(), HasSubstr(dir / "chosen.rar" + "\n" + item + "\n"));
        EXPECT_FALSE(page.currentPath());
        EXPECT_EQ(page.outputPath(), "");
        EXPECT_EQ(page.currentStatus(), ArchivePageController::Mode::pack);
        page.unRarAction(dir / "again.rar", {});  // empty again: nothing happens
        EXPECT_FALSE(page.isPacking());
    }
}

TEST_F(ArchivePage, AnArchiveGoesToAnExtractionWindowAndItsReportFromAnyThreadEmptiesThePage) {
    // Of several items the page takes the first.
    page.processURL({dir / "Photos.rar", dir / "ignored.rar"});
    page.unRarAction("", {});
    EXPECT_THAT(opened, ElementsAre(dir / "Photos.rar"));
    EXPECT_TRUE(page.currentPath());
    // The thread is joined before the pump, so the report has been made by then, but the page
    // changes only when the main queue runs.
    std::thread([&] { page.done(false); }).join();
    ASSERT_TRUE(pump([&] { return !page.currentPath(); }));
    // Emptying the page keeps its mode: extract here, pack after packing.
    EXPECT_EQ(page.currentStatus(), ArchivePageController::Mode::extract);
}

struct SheetView : CompressViewProtocol {
    std::vector<bool> busy;
    std::vector<std::string> alerts;
    int closed = 0;
    void setBusy(bool b) override { busy.push_back(b); }
    void alert(const std::string& title, const std::string& text) override { alerts.push_back(title + ": " + text); }
    void closeWindow() override { ++closed; }
};

TEST(CompressSheet, PacksItsOwnItemIntoAFreeNameBesideItTellsWhereAndClosesOnlyOnSuccess) {
    testsupport::TempDir dir;
    const auto item = dir.write("report.pdf", "pdf");
    // Occupies the first name the sheet would choose, so the new archive goes to "report.pdf
    // 1.rar".
    dir.write("report.pdf.rar", "an older archive");
    SheetView view;
    CompressController sheet(view, item);
    {
        testsupport::FakeArchiver archiver(dir.path());
        sheet.createRAR("p w");
        ASSERT_TRUE(pump([&] { return !sheet.isPacking(); }));
        // The bare -p makes the archiver ask for the password, which then arrives on standard
        // input with a newline. It stays out of the arguments, where other processes could read
        // it.
        EXPECT_EQ(archiver.arguments(), "a\n-u\n-ep1\n-m0\n-p\n" + dir / "report.pdf 1.rar" + "\n" + item + "\n");
        EXPECT_EQ(archiver.standardInput(), "p w\n");
        EXPECT_EQ(view.closed, 1);
        EXPECT_THAT(view.alerts, ElementsAre("Compress Successfully: " + dir / "report.pdf 1.rar"));
        // Busy is switched on once and off once, so the sheet is usable again after the run.
        EXPECT_THAT(view.busy, ElementsAre(true, false));
    }
    {
        testsupport::FakeArchiver archiver(dir.path(), "Cannot read report.pdf\\n", 2);
        sheet.createRAR("");
        ASSERT_TRUE(pump([&] { return !sheet.isPacking(); }));
        // Still 1 from the first run: a failure leaves the sheet open, and its alert carries the
        // archiver's own message.
        EXPECT_EQ(view.closed, 1);
        ASSERT_EQ(view.alerts.size(), 2u);
        EXPECT_THAT(view.alerts[1], HasSubstr("Compress Failed"));
        EXPECT_THAT(view.alerts[1], HasSubstr("Cannot read report.pdf"));
    }
    std::ifstream older(dir / "report.pdf.rar");
    // Reads the older archive back to show that neither run wrote over it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older archive");

    CompressController empty(view, std::nullopt);
    // Without an item the call starts nothing, so there is no need to pump.
    empty.createRAR("x");
    EXPECT_FALSE(empty.isPacking());
}

}  // namespace
}  // namespace sweepora
