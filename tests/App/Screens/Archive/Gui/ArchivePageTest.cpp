/*
 * Runs the archive screens in real windows, from the button or service request that opens them to
 * the archive on disk. Packing goes to a fake archiver, while extraction works on small archives
 * written by the test. Alerts are modal, so their answer or handler has to be set before the click
 * that leads to them. Work finishes through the event loop, so the tests wait for a visible sign
 * of the end, such as an enabled button, an emptied page or a closed window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/CompressSingleViewViewController.h"
#include "App/Screens/Archive/DecompressionViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/LaunchRequest.h"
#include "App/Shell/Start/RARService.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/URL.h"
#include "tests/App/Screens/Archive/Gui/ArchiveWindowsFixture.h"
#include "tests/App/Service/Archive/Support/FakeArchiver.h"
#include "tests/App/UI/Support/HeldIcon.h"
#include "tests/Platform/Archive/Support/CraftedArchive.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// The finder of Unarchiver in the feature table: the module before uses 0 to 7, and this is the
// seventh feature of the next one, 8 + 6.
constexpr int unarchiverTag = 14;

class ArchivePage : public test::ArchiveWindowsFixture {
protected:
    // Takes the way a person takes: main window, third module, feature button. It then looks up
    // the new window by its tag and returns the controller in the second tab. Any missing step
    // gives null, so tests assert the result before using it. It also sets the fixture's window to
    // the one it found.
    std::shared_ptr<DecompressionViewController> open() {
        showMainWindow();
        selectModule(2);
        clickFeature(unarchiverTag);
        drainMain();
        const auto& windows = toolKitHome()->toolKitInitWindow;
        const auto found = windows.find(unarchiverTag);
        if (found == windows.end()) return nullptr;
        window = found->second->windowController()->window();
        const auto content = window->contentViewController();
        // The tab controller is the second child of the window's content, so the count is checked
        // before indexing; a child of another type gives null through the cast.
        const auto tabs = content && content->children().size() > 1
                              ? std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(content->children()[1])
                              : nullptr;
        // The tab is not selected at once, so this waits for index 1 before reaching for the
        // second child.
        if (!tabs || !pumpUntil([&] { return tabs->selectedTabViewItemIndex() == 1; })) return nullptr;
        return std::dynamic_pointer_cast<DecompressionViewController>(tabs->children()[1]);
    }
    static platform::URL url(const std::string& path) { return platform::URL::fileURLWithPath(path); }
};

TEST_F(ArchivePage, TheToolkitButtonOpensItAndItPacksAnItemUnderAFreeName) {
    const auto page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleLabel->stringValue(), "Unarchiver");
    EXPECT_EQ(page->destinationDescTextField->stringValue(), "Add file to compress or decompress.");
    EXPECT_EQ(page->archiveBtn->attributedTitle().string(), "Decompression");
    shoot("ArchivePage-Empty");

    const auto docs = home() + "/Docs";
    write("Docs/letter.txt", "dear");
    // Takes the name with digit 0, so the page must propose 1Docs.rar.
    write("0Docs.rar", "someone else's");
    page->processURL({url(docs)});
    EXPECT_EQ(page->decompressionTextField->stringValue(), home() + "/1Docs.rar");
    EXPECT_EQ(page->DecompressionDescLabel->stringValue(), "Compression Path");
    EXPECT_EQ(page->archiveBtn->attributedTitle().string(), "Compression");
    EXPECT_TRUE(page->destinationDescTextField->isHidden());
    ASSERT_EQ(page->itemIcons().size(), 1u);
    // The item's own icon (a folder's here) once it is found.
    const auto icon = page->itemIcons().front();
    // The icon view may show another image, or none, before the real one is found, so the wait is
    // for a bitmap and not just for any image.
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil(
        [&] { return icon->image() && icon->image()->kind() == platform::Image::Kind::bitmap; }, std::chrono::seconds(60)));
    // Another item takes the icon's place: only its own shows.
    page->processURL({url(docs + "/letter.txt")});
    // Going to the file inside the folder and back must neither add a second icon nor move on to
    // another free name, since nothing has been packed yet.
    page->processURL({url(docs)});
    EXPECT_EQ(page->itemIcons().size(), 1u);
    EXPECT_EQ(page->decompressionTextField->stringValue(), home() + "/1Docs.rar");
    shoot("ArchivePage-Pack");
    SwitchLanguageService::changeLanguage("ja");
    // Called after the language has been changed, because the page reads its texts anew at this
    // point.
    page->SwitchLanguage();
    EXPECT_NE(page->DecompressionDescLabel->stringValue(), "Compression Path");
    shoot("ArchivePage-Pack-Japanese");
    SwitchLanguageService::changeLanguage("en");
    page->SwitchLanguage();

    testsupport::FakeArchiver archiver(ui.root());
    // Sets the answer to the alert that ends the packing. It has to be in place before the click,
    // as a modal alert would otherwise wait for a person.
    platform::ModalHost::shared().pressButton(0);
    page->archiveBtn->performClick();
    // The button stays disabled while the archiver runs, which also makes it the sign to wait for
    // below.
    EXPECT_FALSE(page->archiveBtn->isEnabled());
    EXPECT_EQ(page->archiveBtn->attributedTitle().string(), "Compressioning");
    ASSERT_TRUE(pumpUntil([&] { return page->archiveBtn->isEnabled(); }));
    EXPECT_THAT(asked(), ElementsAre("Compress Successfully"));
    // The target is the proposed free name and the item is the folder itself, in that order.
    EXPECT_THAT(archiver.arguments(), HasSubstr(home() + "/1Docs.rar\n" + docs + "\n"));
    EXPECT_TRUE(page->itemIcons().empty());
    EXPECT_EQ(page->decompressionTextField->stringValue(), "");
    EXPECT_FALSE(page->destinationDescTextField->isHidden());
}

TEST_F(ArchivePage, ADroppedItemShowsItsIconAsItComes) {
    const auto page = open();
    ASSERT_NE(page, nullptr);
    testsupport::HeldIcon held;
    // The shared check receives a way to show a path, a way to read the current icon, the expected
    // placeholder and the item. Reading gives null while the page has no icon, so an empty list is
    // not indexed.
    testsupport::expectIconsAsTheyCome(
        held, [&](const std::string& path) { page->processURL({url(path)}); },
        [&] { return page->itemIcons().empty() ? nullptr : page->itemIcons().front(); }, "File",
        write("plain.txt", "words"));
}

TEST_F(ArchivePage, AnArchiveOpensAnExtractionWindowWhoseReportEmptiesThePage) {
    const auto page = open();
    ASSERT_NE(page, nullptr);
    const auto archive = home() + "/Photos.rar";
    // The content is 7z although the name ends in .rar: the name makes the page choose extraction,
    // and the extraction must cope with what the file really holds.
    testsupport::write7z(archive, {{"one.jpg", "one"}});
    page->processURL({url(archive)});
    EXPECT_EQ(page->decompressionTextField->stringValue(), home() + "/Photos");
    EXPECT_EQ(page->DecompressionDescLabel->stringValue(), "Decompression Path");
    page->archiveBtn->performClick();
    // Only that window reports to the page; one opened later from the file manager does not.
    EXPECT_TRUE(extractionReceiver().expired());
    // The page is emptied by the report of the extraction window, so this wait ends only after
    // that report. The files must be there and the window gone by then.
    ASSERT_TRUE(pumpUntil([&] { return !page->archive.currentPath(); }));
    EXPECT_TRUE(fs::exists(home() + "/Photos/one.jpg"));
    EXPECT_TRUE(windowsTitled("Decompression").empty());
    EXPECT_EQ(page->decompressionTextField->stringValue(), "");
}

// The archive extracted is the one the page showed: a folder put in place of its folder since (as
// another user of a shared folder may) is refused, and the person reads why in their language.
TEST_F(ArchivePage, AnArchiveWhoseFolderWasReplacedSinceItWasShownIsRefusedInThePersonsLanguage) {
    const auto page = open();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* language;
        const char* reason;
    } cases[] = {
        {"en", "The folder holding the archive is no longer the one chosen: nothing was extracted."},
        {"ja", "アーカイブを含むフォルダが、選んだものではなくなっています。何も展開されませんでした。"},
        {"fr", "Le dossier contenant l’archive n’est plus celui qui a été choisi : rien n’a été extrait."},
        {"es", "La carpeta que contiene el archivo comprimido ya no es la elegida: no se extrajo nada."},
        {"de", "Der Ordner mit dem Archiv ist nicht mehr der gewählte: Es wurde nichts entpackt."},
        {"zh-Hant", "存放壓縮檔的資料夾已不是所選的那一個：未解壓縮任何內容。"},
    };
    for (const auto& c : cases) {
        SwitchLanguageService::changeLanguage(c.language);
        // A folder for each language, so nothing left by one case can satisfy or spoil the next.
        const auto folder = home() + "/Shared-" + c.language;
        const auto archive = folder + "/Photos.7z";
        fs::create_directories(folder);
        testsupport::write7z(archive, {{"one.jpg", "one"}});
        // The page takes the archive while the first folder is in place; the swap below comes
        // after that and before the click.
        page->processURL({url(archive)});
        fs::rename(folder, folder + ".old");
        fs::create_directory(folder);
        // The new folder holds a copy with the same path and bytes, so the folder's identity is
        // the one thing that can give the swap away.
        fs::copy_file(folder + ".old/Photos.7z", archive);
        std::vector<std::string> said;
        // Notes the text of each alert and returns no answer of its own.
        platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request& request) {
            if (request.alert) said.push_back(request.alert->informativeText);
            return std::optional<platform::ModalHost::Answer>();
        });
        page->archiveBtn->performClick();
        ASSERT_TRUE(pumpUntil([&] { return !page->archive.currentPath(); })) << c.language;
        // The handler refers to said, which ends with this pass of the loop, so it is removed
        // first.
        platform::ModalHost::shared().setHandler({});
        EXPECT_THAT(said, ElementsAre("Can't open: " + std::string(c.reason))) << c.language;
        EXPECT_FALSE(fs::exists(folder + "/Photos")) << c.language;
        // Neither folder may receive output: not the one now at the path, nor the one that was
        // moved aside.
        EXPECT_FALSE(fs::exists(folder + ".old/Photos")) << c.language;
    }
    // The loop ends in zh-Hant, so English is put back for whatever runs next.
    SwitchLanguageService::changeLanguage("en");
}

TEST_F(ArchivePage, TheServiceRequestOpensACompressWindowPerItemThatPacksItsOwnItem) {
    const auto first = write("report.pdf", "pdf");
    const auto second = write("notes.txt", "notes");
    write("report.pdf.rar", "an older archive");
    RARService service;
    // Two items in one request open one window, for the first of them. With the second request
    // that makes the two windows counted below, the first for report.pdf.
    service.CreateRAR({first, second});
    service.CreateRAR({second});
    // Lets the event loop handle the requests before the windows are counted.
    platform::QtBackend::processEvents();
    const auto windows = windowsTitled("Compress Folder");
    ASSERT_EQ(windows.size(), 2u);
    const auto sheet = std::dynamic_pointer_cast<CompressSingleViewViewController>(windows[0]->contentViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->passcodeTitleField->stringValue(), "Enter the passcode(can empty):");
    sheet->passwordTextField->setStringValue("a secret");
    shootWindow(*windows[0], "Compress-Sheet");

    testsupport::FakeArchiver archiver(ui.root());
    sheet->doneBtn->performClick();
    // The sheet closes itself only on success, so its window disappearing is the sign that packing
    // worked.
    ASSERT_TRUE(pumpUntil([&] { return !windows[0]->isVisible(); }));
    // report.pdf.rar exists already, so the sheet picks "report.pdf 1.rar". The password is
    // missing after -p because it goes by standard input, checked next.
    EXPECT_THAT(archiver.arguments(), HasSubstr("-p\n" + home() + "/report.pdf 1.rar\n" + first + "\n"));
    EXPECT_EQ(archiver.standardInput(), "a secret\n");
    // Each window packs its own item, so finishing one must leave the other open.
    EXPECT_TRUE(windows[1]->isVisible());
    EXPECT_THAT(asked(), ElementsAre("Compress Successfully"));
}

// The compress action of the desktop entry: "--service=CreateRAR <items>" reaches the provider
// once launching has registered it, and opens the compress window for the first item.
TEST_F(ArchivePage, TheCompressActionOnTheCommandLineOpensTheCompressWindow) {
    const auto docs = home() + "/Docs";
    write("Docs/a.txt");
    // The second path is there to show that one window opens and that it belongs to the first
    // item.
    const auto request = LaunchRequest::fromArguments({"--service=CreateRAR", docs, home() + "/other"});
    const auto delegate = std::make_shared<AppDelegate>("quillfen", "LumivexPro");
    EXPECT_FALSE(delegate->performService(request.service, request.files));  // before launching
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(delegate->performService(request.service, request.files));
    platform::QtBackend::processEvents();
    const auto windows = windowsTitled("Compress Folder");
    ASSERT_EQ(windows.size(), 1u);
    const auto sheet = std::dynamic_pointer_cast<CompressSingleViewViewController>(windows[0]->contentViewController());
    ASSERT_NE(sheet, nullptr);
    // Compares the whole path, so the folder must come through the command line unchanged.
    EXPECT_EQ(sheet->compress.item(), docs);
}

}  // namespace
}  // namespace sweepora
