/*
 * Hands files to the archive page through processURL, clicks unrarBtn, and reads the result back
 * from its labels, path field and icon. The item decides what the click does: a plain file is
 * packed beside itself, here through a FakeArchiver, while an archive is extracted in a window of
 * its own. Both jobs outlast the click, so the tests check the busy state straight after it and
 * then call pumpUntil until the button is enabled or the archive path is empty. ModalHost is
 * shared, so a test that sets a handler puts an empty one back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "App/Alternate/FileTools/VelmoraDecompresssionViewController.h"
#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/TextField.h"
#include "tests/App/Alternate/FileTools/FileToolsFixture.h"
#include "tests/App/Service/Archive/Support/FakeArchiver.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Must be the position whose page is a VelmoraDecompresssionViewController; for another page the
// cast in SetUp gives null and the test body does not run.
constexpr int archivePosition = 6;

class ArchiveScreensTest : public test::FileToolsFixture {
protected:
    void SetUp() override {
        page = std::dynamic_pointer_cast<VelmoraDecompresssionViewController>(openFeature(archivePosition));
        ASSERT_NE(page, nullptr);
    }
    std::shared_ptr<VelmoraDecompresssionViewController> page;
};

TEST_F(ArchiveScreensTest, AnItemThatIsNoArchiveIsPackedBesideItselfAndThePageEmpties) {
    EXPECT_EQ(page->windowDelegate(), page);
    EXPECT_EQ(page->DecompressionDescLabel->stringValue(), "Decompression Path");
    const auto item = write("report.pdf", "pdf");
    page->processURL(urls({item}));
    EXPECT_EQ(page->DecompressionDescLabel->stringValue(), "Compression Path");
    EXPECT_EQ(page->unrarBtn->attributedTitle().string(), "Compression");
    EXPECT_EQ(page->decompressionTextField->stringValue(), (dir / "report.pdf.rar").string());
    ASSERT_NE(page->itemIcon, nullptr);
    shoot("Archive-Pack");

    // Collects the alerts of both packings below, the good one and the failing one, in the order
    // they come up.
    std::vector<std::string> said;
    platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request& request) {
        if (request.alert) said.push_back(request.alert->messageText + ": " + request.alert->informativeText);
        return std::optional<platform::ModalHost::Answer>();
    });
    {
        // The block ends this fake's life before the failing one is built, so the two never stand
        // at once.
        testsupport::FakeArchiver archiver(ui.root());
        page->unrarBtn->performClick();
        // The click returns with the packing still under way, so the busy state can be read before
        // any event is handled.
        EXPECT_FALSE(page->unrarBtn->isEnabled());
        EXPECT_EQ(page->unrarBtn->attributedTitle().string(), "Compressioning");
        ASSERT_TRUE(pumpUntil([&] { return page->unrarBtn->isEnabled(); }));
        // The archive to make comes first, then the item to pack, one argument to a line.
        EXPECT_THAT(archiver.arguments(), HasSubstr((dir / "report.pdf.rar").string() + "\n" + item + "\n"));
    }
    EXPECT_EQ(page->itemIcon, nullptr);
    EXPECT_EQ(page->decompressionTextField->stringValue(), "");
    EXPECT_EQ(page->DecompressionDescLabel->stringValue(), "Decompression Path") << "back to extraction";
    EXPECT_EQ(page->unrarBtn->attributedTitle().string(), "Decompression");

    // A failure is titled as this skin words it, with the archiver's own reason as its text; the
    // failed item's icon stays, the page otherwise emptied, until the next item is taken.
    testsupport::FakeArchiver failing(ui.root(), "cannot read /x: Permission denied\\n", 1);
    page->processURL(urls({item}));
    page->unrarBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return page->unrarBtn->isEnabled(); }));
    // The handler holds a reference to `said`, a local, so it is taken away once the last alert
    // has been noted.
    platform::ModalHost::shared().setHandler({});
    // The success carries no further text, so its entry stops after the colon and space. The
    // failure ends in a real newline, made from the backslash and n given to the fake.
    EXPECT_THAT(said, ElementsAre("Compression Success: ", "Compression Fail: cannot read /x: Permission denied\n"));
    EXPECT_FALSE(page->archive.currentPath());
    EXPECT_EQ(page->decompressionTextField->stringValue(), "");
    // A pointer of the test's own keeps the old view alive, so its superview can still be asked
    // for after the page has moved on to another icon.
    const auto failedIcon = page->itemIcon;
    ASSERT_NE(failedIcon, nullptr) << "the failed item's icon went";
    page->SwitchLanguage();
    EXPECT_EQ(page->itemIcon, failedIcon);
    EXPECT_NE(failedIcon->superview(), nullptr);
    EXPECT_TRUE(page->destinationImageView->isHidden());
    page->processURL(urls({write("next.pdf", "pdf")}));
    ASSERT_NE(page->itemIcon, nullptr);
    EXPECT_NE(page->itemIcon, failedIcon);
    EXPECT_EQ(failedIcon->superview(), nullptr) << "two icons shown";
}

// An item dropped while a packing runs replaces the one shown (the packing goes on with its own
// paths), and the end of the packing empties the page as it always does.
TEST_F(ArchiveScreensTest, AnItemDroppedWhilePackingReplacesTheItemAndTheEndOfPackingEmptiesThePage) {
    const auto item = write("report.pdf", "pdf");
    const auto other = (dir / "set.rar").string();
    // The content is written by write7z under a .rar name, and the page still takes it for an
    // archive.
    testsupport::write7z(other, {{"one.txt", "one"}});
    platform::ModalHost::shared().setHandler(
        [](const platform::ModalHost::Request&) { return std::optional<platform::ModalHost::Answer>(); });
    testsupport::FakeArchiver archiver(ui.root());
    page->processURL(urls({item}));
    page->unrarBtn->performClick();
    // The rest of the test has a meaning only while the packing runs, so it stops here if the
    // button is already enabled.
    ASSERT_FALSE(page->unrarBtn->isEnabled());
    page->processURL(urls({other}));
    EXPECT_EQ(page->archive.currentPath(), other);
    EXPECT_EQ(page->DecompressionDescLabel->stringValue(), "Decompression Path");
    // The archive's extension is dropped to name the folder, set.rar giving set, whereas packing
    // adds .rar to the whole name.
    EXPECT_EQ(page->decompressionTextField->stringValue(), (dir / "set").string());
    EXPECT_NE(page->itemIcon, nullptr);
    EXPECT_FALSE(page->unrarBtn->isEnabled()) << "the button waits for the packing";
    EXPECT_EQ(page->unrarBtn->attributedTitle().string(), "Compressioning");
    ASSERT_TRUE(pumpUntil([&] { return page->unrarBtn->isEnabled(); }));
    platform::ModalHost::shared().setHandler({});
    // The arguments still name report.pdf, although set.rar was the item shown when the packing
    // ended.
    EXPECT_THAT(archiver.arguments(), HasSubstr((dir / "report.pdf.rar").string() + "\n" + item + "\n"));
    EXPECT_FALSE(page->archive.currentPath());
    EXPECT_EQ(page->decompressionTextField->stringValue(), "");
    EXPECT_EQ(page->itemIcon, nullptr);
}

// An archive is extracted from a window of its own into a free folder beside it, and the page empties;
// the hint under the drop area asks for a file only while none is chosen.
TEST_F(ArchiveScreensTest, AnArchiveIsExtractedInANewWindowIntoAFreeFolderAndThePageEmpties) {
    const auto archive = (dir / "set.rar").string();
    testsupport::write7z(archive, {{"one.txt", "one"}});
    fs::create_directories(dir / "set");  // taken: extraction never writes into an existing folder
    EXPECT_FALSE(page->dropBottomLabel->isHidden());
    page->processURL(urls({archive}));
    EXPECT_TRUE(page->dropBottomLabel->isHidden());
    EXPECT_EQ(page->DecompressionDescLabel->stringValue(), "Decompression Path");
    // The first free name is the folder's name with a space and 0, as set itself is taken.
    EXPECT_EQ(page->decompressionTextField->stringValue(), (dir / "set 0").string());
    page->unrarBtn->performClick();
    // Counted before any event is handled, because the window may close as soon as the extraction
    // ends.
    EXPECT_EQ(ArchiveWindowController::openCount(), 1u);
    // The page's path empties when the extraction is over, which makes it the signal to look at
    // the disk.
    ASSERT_TRUE(pumpUntil([&] { return !page->archive.currentPath(); }));
    EXPECT_TRUE(fs::exists(dir / "set 0" / "one.txt"));
    EXPECT_TRUE(fs::is_empty(dir / "set"));
    EXPECT_EQ(page->decompressionTextField->stringValue(), "");
    EXPECT_FALSE(page->dropBottomLabel->isHidden());
    EXPECT_EQ(ArchiveWindowController::openCount(), 0u);
}

}  // namespace
}  // namespace sweepora
