#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/Alternate/FileTools/VelmoraCompressWindow.h"
#include "App/Alternate/FileTools/VelmoraDecompresssionViewController.h"
#include "App/Alternate/FileTools/VelmoraExtractionWindow.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Service/Archive/DecompressionService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/App/Alternate/FileTools/FileToolsFixture.h"
#include "tests/App/Screens/Archive/Gui/ArchiveWindowShots.h"
#include "tests/App/Service/Archive/Support/FakeArchiver.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using platform::ProgramPaths;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testsupport::CraftedEntry;

// Handed to openFeature in SetUp, which needs the extraction landing page to stand at this
// position.
constexpr int archivePosition = 6;

// Gives the whole file as one string. A file that cannot be opened gives an empty string, so a
// comparison with expected words fails where the file is missing.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// This skin's archive windows as the landing screen and the service request open them.
class ArchiveWindowsTest : public test::FileToolsFixture {
protected:
    void SetUp() override {
        page = std::dynamic_pointer_cast<VelmoraDecompresssionViewController>(openFeature(archivePosition));
        ASSERT_NE(page, nullptr);
    }
    // Runs even when an ASSERT leaves a test early, so a replaced unarchiver or a leftover service
    // item does not reach the next test.
    void TearDown() override {
        ProgramPaths::restoreAll();
        ExternalWindows::decompressionFiles().reset();
        ExternalWindows::compressFiles().reset();
    }

    // The newest open window whose page is a `Page`, once the events waiting are handled.
    template <class Page>
    static std::pair<std::shared_ptr<platform::Window>, std::shared_ptr<Page>> openPage() {
        // Handling events first lets a window just asked for come up, but it may also let a short
        // job finish and close its window; extract() therefore uses shownPage.
        platform::QtBackend::processEvents();
        return shownPage<Page>();
    }
    // The same as things stand, nothing handled first.
    template <class Page>
    static std::pair<std::shared_ptr<platform::Window>, std::shared_ptr<Page>> shownPage() {
        // Stays a pair of null pointers when no window matches, so callers check the page before
        // they use the window.
        std::pair<std::shared_ptr<platform::Window>, std::shared_ptr<Page>> found;
        // The loop does not stop at a match: a later window replaces an earlier one, so the last
        // in the list is returned. Hidden windows and those with another page are passed over.
        for (const auto& shown : platform::Application::shared().windows())
            if (const auto sheet = std::dynamic_pointer_cast<Page>(shown->contentViewController());
                sheet && shown->isVisible())
                found = {shown, sheet};
        return found;
    }
    // The extraction window the landing screen opens for `archive`.
    std::pair<std::shared_ptr<platform::Window>, std::shared_ptr<VelmoraDecompressionSignleViewController>> extract(
        const std::string& archive) {
        page->processURL(urls({archive}));
        page->unrarBtn->performClick();
        // The window comes up with the click and reads the archive off the main thread: one whose
        // extraction fails at once may be closed by the first events handled, so it is looked for
        // before any.
        return shownPage<VelmoraDecompressionSignleViewController>();
    }
    // A protected RAR archive of one file, as the bundle's own writer makes it; empty without unar.
    std::string locked(const std::string& name, const std::string& password) {
        // An empty name tells the caller to skip its test, since nothing could unpack the archive.
        if (!ProgramPaths::pathFor("unar")) return {};
        const auto item = write(name + ".txt", "the secret of " + name);
        const auto archive = (dir / (name + ".rar")).string();
        // The bundle's own writer stands in just for this one call and is restored right after it.
        ProgramPaths::replace(DecompressionService::archiverName,
                              testsupport::bundleDir() + "/Contents/Resources/CreateRAR");
        // EXPECT rather than ASSERT, because a fatal check cannot be used in a function that
        // returns a value; the restore below also runs after a failure.
        EXPECT_TRUE(DecompressionService::createRAR(password, {item}, archive).first);
        ProgramPaths::restore(DecompressionService::archiverName);
        // The plain file goes, so that its text is left on disk only inside the archive.
        fs::remove(item);
        return archive;
    }
    std::shared_ptr<VelmoraDecompresssionViewController> page;
};

TEST_F(ArchiveWindowsTest, AnArchiveOpensThisSkinsWindowWhichNeverWritesOutsideItsFolderOrOverAFile) {
    const auto archive = (dir / "Downloads" / "bundle.7z").string();
    fs::create_directories(dir / "Downloads");
    std::ofstream(dir / "Downloads" / "readme.txt") << "the user's readme";
    // Extraction goes to Downloads/bundle. Taken from there, ../../planted.txt would land in dir;
    // taken from Downloads, it would land in the parent of dir. Both places are checked below. The
    // readme shares its name with the user's file, and the link points out of the folder.
    testsupport::write7z(archive, {{"../../planted.txt", "x"},
                                   {"readme.txt", "replacement"},
                                   {"fresh.txt", "fresh"},
                                   {"outside", "/etc", CraftedEntry::Kind::symlink}});
    // The answer is laid down before the click, as the alert comes up while the test is waiting.
    // Button 0 lets the window close, whereas button 1 in the password test keeps it.
    platform::ModalHost::shared().pressButton(0);
    const auto [shown, sheet] = extract(archive);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shown->title(), "Decompression");
    EXPECT_TRUE(shown->titlebarAppearsTransparent);
    EXPECT_EQ(VelmoraDecompressionWindowController::windowController()->window(), shown);

    // A failed extraction empties the landing page too once its alert is answered, so the same
    // wait serves for failure and success.
    ASSERT_TRUE(pumpUntil([&] { return !page->archive.currentPath(); }));
    EXPECT_THAT(alerts(), ElementsAre("Decompress Failed"));
    EXPECT_FALSE(fs::exists(dir / "planted.txt"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "planted.txt"));
    EXPECT_EQ(read(dir / "Downloads" / "readme.txt"), "the user's readme");
    // One refused entry does not cost the others: fresh.txt is unpacked although the extraction is
    // reported as failed.
    EXPECT_EQ(read(dir / "Downloads" / "bundle" / "fresh.txt"), "fresh");
    EXPECT_FALSE(fs::exists(dir / "Downloads" / "fresh.txt"));
    EXPECT_FALSE(fs::is_symlink(dir / "Downloads" / "bundle" / "outside"));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(page->decompressionTextField->stringValue(), "");
}

TEST_F(ArchiveWindowsTest, WithoutAnArchiveTheWindowWaitsOnItsProgressCardAndTellsNobody) {
    // Loaded straight from the storyboard, with no item given to the landing page, so the window
    // has nothing to extract.
    const auto opened = SceneLoader::instantiateAs<platform::WindowController>(
        VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit),
        VelmoraDecompresssionViewController::extractionWindowIdentifier);
    ASSERT_NE(opened, nullptr);
    opened->showWindow();
    const auto [shown, sheet] = openPage<VelmoraDecompressionSignleViewController>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->defaultView->isHidden());
    EXPECT_TRUE(sheet->enterPasscodeView->isHidden());
    EXPECT_EQ(sheet->defaultpasswordTextField->stringValue(), "Decompress Progress :");
    test::shootArchiveWindow(*shown, FILETOOLS_SHOTS_DIR, "Archive-ExtractionProgress");
    // Lets queued work run first, so that a late close or alert would show in the two checks that
    // follow.
    drainMain();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(alerts().empty());
}

// The password goes to the unarchiver on its terminal: what every user can read of a process (its
// arguments) never holds it. A failure asks; Cancel keeps the window and the landing screen waits.
TEST_F(ArchiveWindowsTest, AProtectedRARAsksOnItsCardAndTypesThePasswordNeverPassingItAsAnArgument) {
    const auto archive = locked("Taxes", "right one");
    if (archive.empty()) GTEST_SKIP() << "unar is not installed";
    const auto [shown, sheet] = extract(archive);
    ASSERT_NE(sheet, nullptr);
    // The first try runs without a password, and its failure swaps the progress card for the
    // password card.
    ASSERT_TRUE(pumpUntil([&] { return !sheet->enterPasscodeView->isHidden(); }));
    EXPECT_TRUE(sheet->defaultView->isHidden());
    EXPECT_EQ(sheet->passcodeTitleField->stringValue(), "Enter Password :");
    EXPECT_EQ(sheet->passwordTextField->stringValue(), "");
    // Typed for the picture alone; it is replaced before Done is clicked.
    sheet->passwordTextField->setStringValue("secret");
    test::shootArchiveWindow(*shown, FILETOOLS_SHOTS_DIR, "Archive-ExtractionPassword");

    // A folder apart from `dir`, so the script's notes do not mix with what is extracted.
    testsupport::TempDir spy;
    // An unarchiver that notes its arguments and what is typed at its password prompt, and fails.
    const auto fake = testsupport::writeScript(spy / "unar", "printf '%s\\n' \"$@\" > '" + spy / "arguments" +
                                                                 "'\n"
                                                                 "stty -echo; printf 'Password: '; read -r typed\n"
                                                                 "printf '%s' \"$typed\" > '" +
                                                                 spy / "typed" + "'\nexit 1");
    // Put in place after the first try, which needs the real unarchiver to find that the archive
    // is protected.
    ProgramPaths::replace("unar", fake);
    platform::ModalHost::shared().pressButton(1);
    sheet->passwordTextField->setStringValue("wrong one");
    sheet->doneBtn->performClick();
    // The alert follows the script's failing exit, and by then both of its notes are written.
    ASSERT_TRUE(pumpUntil([&] { return !alerts().empty(); }));
    // The real unarchiver must be back before the right password is tried.
    ProgramPaths::restore("unar");
    EXPECT_EQ(read(spy / "typed"), "wrong one");
    // An empty or absent note would pass this check as well; the next one, which needs text in the
    // same file, shows that the arguments were really noted.
    EXPECT_THAT(read(spy / "arguments"), Not(HasSubstr("wrong one")));
    // The archive held since it was opened, never its path again.
    EXPECT_THAT(read(spy / "arguments"), HasSubstr("--\n/proc/"));
    // A single entry: asking for the password on the card put up no alert.
    EXPECT_THAT(alerts(), ElementsAre("Decompress Failed"));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(page->archive.currentPath());

    // The same window and the archive it holds serve for the second try; nothing is opened again.
    sheet->passwordTextField->setStringValue("right one");
    sheet->doneBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !page->archive.currentPath(); }));
    EXPECT_EQ(read(dir / "Taxes" / "Taxes.txt"), "the secret of Taxes");
    EXPECT_FALSE(shown->isVisible());
}

// The service request's item, a folder named with its trailing slash: packed beside it with the
// password on the writer's standard input; the window tells where, or stays and tells why not.
TEST_F(ArchiveWindowsTest, TheCompressWindowPacksTheServiceItemShowsItsResultAndKeepsThePasswordOffTheCommandLine) {
    write("Photos/one.jpg", "one");
    // Opens the window anew and returns it with its page. The failed load is noted with EXPECT, as
    // a lambda with a result cannot use ASSERT, and the test on `opened` keeps a null from being
    // used.
    const auto open = [&] {
        const auto opened = SceneLoader::instantiateAs<platform::WindowController>(
            VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit), "VelmoraCompressWindowContoller");
        EXPECT_NE(opened, nullptr);
        if (opened) opened->showWindow();
        return openPage<VelmoraCompressSingleViewViewController>();
    };
    // The slot is filled before the window is opened. The slash matters for the name: adding .rar
    // to Photos/ would give Photos/.rar inside the folder, where Photos.rar beside it is wanted.
    ExternalWindows::compressFiles() = (dir / "Photos").string() + "/";
    auto [shown, sheet] = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shown->title(), "Compress Folder");
    EXPECT_EQ(sheet->passcodeTitleField->stringValue(), "Enter the passcode(can empty):");
    sheet->passwordTextField->setStringValue("a secret");
    test::shootArchiveWindow(*shown, FILETOOLS_SHOTS_DIR, "Archive-Compress");
    {
        testsupport::FakeArchiver archiver(ui.root(), "Cannot read one.jpg\\n", 1);
        sheet->doneBtn->performClick();
        EXPECT_FALSE(sheet->doneBtn->isEnabled());
        // The button comes back after a failure, so the user can try again in the same window.
        ASSERT_TRUE(pumpUntil([&] { return sheet->doneBtn->isEnabled(); }));
        EXPECT_THAT(alerts(), ElementsAre("Compress Failed"));
        EXPECT_TRUE(shown->isVisible());
    }
    {
        testsupport::FakeArchiver archiver(ui.root());
        // Nothing is typed again: the password field has kept its text through the failure.
        sheet->doneBtn->performClick();
        ASSERT_TRUE(pumpUntil([&] { return !shown->isVisible(); }));
        // -p stands alone, followed at once by the archive's path, so the password is not its
        // value; it arrives as a line on standard input instead.
        EXPECT_THAT(archiver.arguments(),
                    HasSubstr("-p\n" + (dir / "Photos.rar").string() + "\n" + (dir / "Photos").string() + "\n"));
        EXPECT_THAT(archiver.arguments(), Not(HasSubstr("a secret")));
        EXPECT_EQ(archiver.standardInput(), "a secret\n");
        // The list still holds the alert of the first try, so both are expected, in order.
        EXPECT_THAT(alerts(), ElementsAre("Compress Failed", "Compress Successfully"));
    }
}

}  // namespace
}  // namespace sweepora
