#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/stat.h>

#include "App/Screens/FileManager/FileManagerCountViewController.h"
#include "App/Screens/FileManager/FileManagerOverViewViewController.h"
#include "App/Screens/FileManager/FileManagerScenes.h"
#include "App/Screens/FileManager/FileManagerShredViewController.h"
#include "App/Screens/FileManager/FileManagerViewFileViewController.h"
#include "App/Service/FileManager/ViewedFiles.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/DraggingInfo.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/URL.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"
#include "tests/App/Shell/Support/TopBarFoldSteps.h"
#include "tests/App/UI/Support/WindowEdges.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

// The file manager's toolkit window, opened by its button on the ToolKit page.
class FileManagerLanding : public test::CleanWindowFixture {
protected:
    FileManagerLanding() {
        FileManagerScenes::registerAll();
        ViewedFiles::history().clear();
    }
    ~FileManagerLanding() override {
        ViewedFiles::history().clear();
        if (const auto& shredder = FileManagerShredWindowController::windowController()) shredder->window()->close();
        FileManagerShredWindowController::windowController().reset();
        if (const auto& counter = FileManagerCountWindowController::windowController()) counter->window()->close();
        FileManagerCountWindowController::windowController().reset();
    }

    void open() { openToolKitFeature(12); }
    std::shared_ptr<ToolKitBottomViewTabViewController> pages() const { return toolKitPages(); }
    std::shared_ptr<FileManagerOverViewViewController> landing() const {
        const auto tabs = pages();
        return tabs && tabs->children().size() > 8
                   ? std::dynamic_pointer_cast<FileManagerOverViewViewController>(tabs->children()[8])
                   : nullptr;
    }
    // The landing page's View Files: the viewer page, shown; none when it did not come.
    std::shared_ptr<FileManagerViewFileViewController> openViewer() {
        open();
        if (!pumpUntil([&] { return landing() != nullptr; })) return nullptr;
        landing()->viewFileBtn->performClick();
        if (!pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 11; })) return nullptr;
        return std::dynamic_pointer_cast<FileManagerViewFileViewController>(pages()->children()[11]);
    }
};

TEST_F(FileManagerLanding, OpensFirstAndReachesTheShredderAndTheViewer) {
    open();
    ASSERT_TRUE(pumpUntil([&] { return pages() && pages()->selectedTabViewItemIndex() == 8; }));
    const auto page = landing();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleTextField->stringValue(), "File Manager");
    EXPECT_EQ(page->descTextField->stringValue(), "File details, digests and shredding");
    EXPECT_EQ(page->viewFileBtn->title(), "View Files");
    EXPECT_EQ(page->shredBtn->title(), "Crush File");
    shoot("FileManager-Landing");
    SwitchLanguageService::changeLanguage("ja");
    page->SwitchLanguage();
    EXPECT_NE(page->shredBtn->title(), "Crush File");
    shoot("FileManager-Landing-Japanese");
    SwitchLanguageService::changeLanguage("en");
    page->SwitchLanguage();

    // Crush File shows the shredder window, slightly see-through as the toolkit's windows are, and
    // the same one the second time.
    page->shredBtn->performClick();
    const auto shredder = FileManagerShredWindowController::windowController();
    ASSERT_NE(shredder, nullptr);
    EXPECT_TRUE(shredder->window()->isVisible());
    EXPECT_DOUBLE_EQ(shredder->window()->alphaValue, 0.98);
    EXPECT_FALSE(shredder->window()->titleVisible);
    EXPECT_NE(std::dynamic_pointer_cast<FileManagerShredViewController>(shredder->window()->contentViewController()),
              nullptr);
    page->shredBtn->performClick();
    EXPECT_EQ(FileManagerShredWindowController::windowController(), shredder);

    // View Files slides to the viewer, which lists what is dropped and reads its details.
    page->viewFileBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 11; }));
    const auto viewer = std::dynamic_pointer_cast<FileManagerViewFileViewController>(pages()->children()[11]);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->dropLabel->isHidden());
    // The empty history's box says why it is empty, until a file is viewed.
    const auto historyNotice = [&] {
        for (const auto& view : viewer->leftBottomScrollView->subviews())
            if (const auto field = std::dynamic_pointer_cast<platform::TextField>(view);
                field && field->identifier == "EmptyListNotice" && !field->isHidden())
                return field->stringValue();
        return std::string();
    };
    EXPECT_EQ(historyNotice(), "No file has been viewed yet.");
    shoot("FileManager-ViewFiles-Empty");

    const std::string folder = platform::Locations::home() + "/Documents/Notes";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/trip.txt";
    std::ofstream(file) << "h\xC3\xA9llo w\xC3\xB6rld\nsecond line\n";
    // Both panels hold what was read of the shown item.
    const auto read = [&] { return viewer->baseDD->filled() && viewer->additionalDD->filled(); };
    viewer->processURL({platform::URL::fileURLWithPath(file)});
    ASSERT_TRUE(pumpUntil(read));
    EXPECT_TRUE(viewer->dropLabel->isHidden());
    EXPECT_EQ(historyNotice(), "");
    EXPECT_EQ(viewer->fileNameTextField->stringValue(), "trip.txt");
    const auto value = [&](const std::string& title) {
        for (const auto& [key, shown] : viewer->infoRows)
            if (!key->isHidden() && key->stringValue() == title + " :") return shown->stringValue();
        return std::string("(no row)");
    };
    // The path, whole in its tool tip; the file is previewed.
    EXPECT_EQ(value("Path"), file.substr(0, 25) + "...");
    const auto pathTip = [&] {
        for (const auto& [key, shown] : viewer->infoRows)
            if (key->stringValue() == "Path :") return shown->toolTip;
        return std::string();
    };
    EXPECT_EQ(pathTip(), file);
    ASSERT_NE(viewer->pView, nullptr);
    ASSERT_TRUE(viewer->pView->previewItem() && viewer->pView->previewItem()->previewItemURL);
    EXPECT_EQ(viewer->pView->previewItem()->previewItemURL->path(), file);
    EXPECT_TRUE(viewer->contentsScrollView->isHidden());
    // While the page is shown the window's top bar is put away, the page taking its place.
    const auto bar = window->contentViewController()->children()[0]->view();
    EXPECT_TRUE(pumpUntil([&] { return bar->isHidden(); }));
    EXPECT_GT(viewer->view()->frame().height(), 540);
    // Four base rows and the two digests; the counts are the count window's.
    std::vector<std::string> labels;
    for (const auto& [key, shown] : viewer->infoRows)
        if (!key->isHidden()) labels.push_back(key->stringValue());
    EXPECT_EQ(labels, (std::vector<std::string>{"Path :", "Size :", "Create :", "Last Modified :", "MD5 :", "SHA 512 :"}));
    EXPECT_EQ(value("MD5").size(), 32u);
    EXPECT_EQ(value("SHA 512").size(), 128u);
    shoot("FileManager-ViewFiles-File");

    // The count window counts the shown file: words, and characters as code points.
    EXPECT_FALSE(viewer->countWordBtn->isHidden());
    viewer->countWordBtn->performClick();
    const auto counter = FileManagerCountWindowController::windowController();
    ASSERT_NE(counter, nullptr);
    const auto counts =
        std::dynamic_pointer_cast<FileManagerCountViewController>(counter->window()->contentViewController());
    ASSERT_NE(counts, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !counts->isCounting(); }));
    EXPECT_EQ(counts->wordLabel->stringValue(), "4");
    EXPECT_EQ(counts->charactersLabel->stringValue(), "24");
    // A title-less window whose headings are English in every language; the counts stand.
    EXPECT_FALSE(counter->window()->titleVisible);
    EXPECT_TRUE(counter->window()->styleMask() & platform::windowStyleFullSizeContentView);
    SwitchLanguageService::changeLanguage("de");
    counter->window()->orderOut();
    counter->showWindow();
    ASSERT_TRUE(pumpUntil([&] { return !counts->isCounting(); }));
    EXPECT_EQ(counts->wordTextField->stringValue(), "Words");
    EXPECT_EQ(counts->titleTextField->stringValue(), "Count Words");
    EXPECT_EQ(counts->wordLabel->stringValue(), "4");
    SwitchLanguageService::changeLanguage("en");
    platform::QtBackend::processEvents();
    EXPECT_TRUE(
        platform::renderWindowToPNG(*counter->window(), std::string(CLEAN_SHOTS_DIR) + "/FileManager-Count.png"));
    std::filesystem::remove(file);
    viewer->countWordBtn->performClick();  // counted again: the file is gone
    ASSERT_TRUE(pumpUntil([&] { return !counts->isCounting(); }));
    EXPECT_EQ(counts->wordLabel->stringValue(), "Unknown");
    std::ofstream(file) << "h\xC3\xA9llo w\xC3\xB6rld\nsecond line\n";

    // A folder, dragged onto the page over the file's preview: its digests, no counts; both stay in
    // the history, in memory only.
    platform::DraggingInfo drag;
    drag.draggingPasteboard->setFileNames({folder});
    ASSERT_TRUE(platform::EventSimulator::dragOnto(*viewer->destinationView, drag, true))
        << "the preview took the drop";
    ASSERT_TRUE(pumpUntil(read));
    EXPECT_EQ(value("SHA 512").size(), 128u);
    // Its contents are listed relative to it.
    EXPECT_FALSE(viewer->contentsScrollView->isHidden());
    ASSERT_EQ(viewer->contentsTableView->numberOfRows(), 1);
    const auto listed = std::dynamic_pointer_cast<platform::TableCellView>(viewer->contentsTableView->viewAt(0, 0, true));
    ASSERT_TRUE(listed && listed->textField());
    EXPECT_EQ(listed->textField()->stringValue(), "trip.txt");
    shoot("FileManager-ViewFiles-Folder");
    EXPECT_EQ(ViewedFiles::history(), (std::vector<std::string>{file, folder}));
    EXPECT_EQ(viewer->historyCategoryTableView->numberOfRows(), 2);
    EXPECT_FALSE(std::filesystem::exists(platform::Locations::preferences() + "/Sweepora/ViewedFiles.plist"));
    // Coming back to the page shows the oldest entry, whatever was shown before.
    viewer->backAction();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 8; }));
    landing()->viewFileBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 11; }));
    ASSERT_TRUE(pumpUntil(read));
    EXPECT_EQ(viewer->fileNameTextField->stringValue(), "trip.txt");
    // The bar folds away over half a second as the page appears, and is back at once as it leaves.
    test::expectFoldsTheTopBarOverHalfASecond(*viewer, nullptr);
    ASSERT_TRUE(pumpUntil(read));

    EXPECT_EQ(value("Size"), "26 bytes");
    SwitchLanguageService::changeLanguage("ja");
    viewer->SwitchLanguage();
    // The base titles are in Japanese now; the digests' stand as they are.
    EXPECT_EQ(value("Create"), "(no row)");
    EXPECT_NE(value(SwitchLanguageService::getLocalString("Create")), "(no row)");
    EXPECT_EQ(value("MD5").size(), 32u);
    EXPECT_EQ(value("SHA 512").size(), 128u);
    // The size is said again in Japanese, from what was read.
    const auto size = [&] { return value(SwitchLanguageService::getLocalString("Size")); };
    EXPECT_TRUE(pumpUntil([&] { return size() == "26 " + SwitchLanguageService::getLocalString("bytes"); })) << size();
    shoot("FileManager-ViewFiles-File-Japanese");
    SwitchLanguageService::changeLanguage("en");
    viewer->SwitchLanguage();
    EXPECT_TRUE(pumpUntil([&] { return value("Size") == "26 bytes"; })) << value("Size");

    // An item gone since it was listed shows none in the base panel, in every language as it stands,
    // and empty digests: never a lasting "Calculating".
    const std::string gone = folder + "/gone.txt";
    SwitchLanguageService::changeLanguage("ja");
    viewer->processURL({platform::URL::fileURLWithPath(gone)});
    ASSERT_TRUE(pumpUntil(read));
    for (const std::string title : {"MD5", "SHA 512"}) EXPECT_EQ(value(title), "") << title;
    EXPECT_EQ(value(SwitchLanguageService::getLocalString("Path")), "None");
    SwitchLanguageService::changeLanguage("en");
    viewer->SwitchLanguage();
    ASSERT_TRUE(pumpUntil(read));
    for (const std::string title : {"Path", "Size"}) EXPECT_EQ(value(title), "None") << title;
    for (const std::string title : {"MD5", "SHA 512"}) EXPECT_EQ(value(title), "") << title;

    viewer->backAction();
    EXPECT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 8; }));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(viewer->pView, nullptr);
}

// A file dragged over any part of the page, not only the preview, lights the drop area and is shown
// once dropped: over the history list, below the drop area and over the information.
TEST_F(FileManagerLanding, EveryPartOfTheViewerTakesADrop) {
    const auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    testsupport::TempDir dir;
    auto& window = *viewer->view()->window();
    const auto& middle = *viewer->middleCustomView;
    for (const auto& [name, where] :
         {std::pair{"history", platform::EventSimulator::centre(*viewer->leftBottomScrollView)},
          std::pair{"below the area", middle.convertPointTo({middle.bounds().midX(), 40}, nullptr)},
          std::pair{"information", platform::EventSimulator::centre(*viewer->rightCustomView)}}) {
        const std::string file = dir.write(std::string(name) + ".txt", "x");
        platform::DraggingInfo drag;
        drag.draggingPasteboard->setFileNames({file});
        drag.draggingLocation = where;
        EXPECT_EQ(window.draggingEntered(drag), platform::dragOperationCopy) << name;
        EXPECT_EQ(window.draggingUpdated(drag), platform::dragOperationCopy) << name;
        EXPECT_TRUE(viewer->destinationView->isReceivingDrag()) << name;
        EXPECT_TRUE(window.performDragOperation(drag)) << name;
        EXPECT_FALSE(viewer->destinationView->isReceivingDrag()) << name;
        EXPECT_TRUE(pumpUntil([&] { return viewer->fileNameTextField->stringValue() == std::string(name) + ".txt"; }))
            << name;
    }
}

// The panels of a shown file: a line of the theme's colour between the base panel and the
// additional one, values in the description font; choosing the history row already shown reads
// and rebuilds nothing.
TEST_F(FileManagerLanding, ThePanelsAreDividedAndTheShownHistoryRowIsNotReadAgain) {
    const auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->separatorView->isHidden()) << "no panels without an item";
    testsupport::TempDir dir;
    const std::string file = dir.write("letter.txt", "dear bank\n");
    viewer->processURL({platform::URL::fileURLWithPath(file)});
    ASSERT_TRUE(pumpUntil([&] { return viewer->baseDD->filled() && viewer->additionalDD->filled(); }));

    const auto& line = *viewer->separatorView;
    EXPECT_FALSE(line.isHidden());
    EXPECT_EQ(line.frame().height(), 1);
    EXPECT_EQ(line.frame().width(), viewer->rightCustomView->frame().width());
    ASSERT_NE(line.layer(), nullptr);
    EXPECT_EQ(line.layer()->backgroundColor(), UIInfo::nsColor("filemanager_view_line_color"));
    const auto& lastBase = viewer->infoRows[3];
    const auto& firstAdditional = viewer->infoRows[4];
    EXPECT_EQ(lastBase.first->stringValue(), "Last Modified :");
    EXPECT_EQ(firstAdditional.first->stringValue(), "MD5 :");
    EXPECT_LT(line.frame().maxY(), lastBase.second->frame().minY());
    EXPECT_GT(line.frame().minY(), firstAdditional.first->frame().maxY());
    const auto fontOf = [](const platform::TextField& field) { return field.attributedStringValue().attributes(0).font; };
    const auto themed = [&](const std::string& key) {
        auto field = platform::TextField::label("x");
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(key), platform::TextAlignment::left);
        return fontOf(*field);
    };
    ASSERT_NE(themed("filemanager_view_filedesc_font"), themed("filemanager_view_title_font"));
    for (const auto& [title, value] : viewer->infoRows) {
        if (value->isHidden()) continue;
        EXPECT_EQ(fontOf(*value), themed("filemanager_view_filedesc_font")) << title->stringValue();
        EXPECT_EQ(fontOf(*title), themed("filemanager_view_filename_font")) << title->stringValue();
    }
    EXPECT_EQ(fontOf(*viewer->fileNameTextField), themed("filemanager_view_filename_font"));

    // The row already shown: the same preview, the digests still shown, nothing read again.
    const auto preview = viewer->pView;
    const std::string digest = viewer->additionalDD->infoDict.at("MD5");
    ASSERT_EQ(digest.size(), 32u);
    EXPECT_TRUE(viewer->historyCategoryTableView->delegate()->shouldSelectRow(*viewer->historyCategoryTableView,
                                                                              viewer->currentCategoryIndex()));
    EXPECT_EQ(viewer->pView, preview);
    EXPECT_TRUE(viewer->additionalDD->filled());
    EXPECT_EQ(viewer->infoRows[4].second->stringValue(), digest);
}

// A history row shows the item's name as it is, in the list's title font (the current row's), with
// the whole path as its tool tip.
TEST_F(FileManagerLanding, AHistoryRowShowsTheNameInTheListsTitleFont) {
    const auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    testsupport::TempDir dir;
    const std::string file = dir.write("quarterly report.txt", "x");
    viewer->processURL({platform::URL::fileURLWithPath(file)});
    ASSERT_TRUE(pumpUntil([&] { return viewer->historyCategoryTableView->numberOfRows() == 1; }));
    viewer->historyCategoryTableView->reloadData();
    const auto cell =
        std::dynamic_pointer_cast<DetailCategoryCellView>(viewer->historyCategoryTableView->viewAt(0, 0));
    ASSERT_NE(cell, nullptr);
    const auto title = cell->titleTextField.lock();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->stringValue(), "quarterly report.txt");
    EXPECT_EQ(title->toolTip, file);
    auto themed = platform::TextField::label("x");
    UIUtil::setTextAttribute(*themed, UIInfo::nsMyUI("detail_category_title_font"), platform::TextAlignment::left);
    EXPECT_EQ(title->attributedStringValue().attributes(0).font, themed->attributedStringValue().attributes(0).font);
    EXPECT_EQ(title->attributedStringValue().attributes(0).foregroundColor,
              themed->attributedStringValue().attributes(0).foregroundColor);
}

// The path row shows at most 25 UTF-16 units, then "..."; its tool tip always holds it whole.
TEST_F(FileManagerLanding, ThePathShowsItsFirst25UnitsAndItsToolTipHoldsItWhole) {
    const auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    // A folder of a known length, so the paths below are exactly 25 and 26 units long.
    std::string folder = "/tmp/vfXXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::shared_ptr<void> removed(nullptr, [&](void*) { std::filesystem::remove_all(folder); });
    const auto named = [&](std::size_t units) { return folder + "/" + std::string(units - folder.size() - 1, 'n'); };
    struct Case {
        std::string path;
        std::string shown;
    };
    const std::string exact = named(25), over = named(26);
    for (const auto& [path, shown] : {Case{exact, exact}, Case{over, over.substr(0, 25) + "..."}}) {
        std::ofstream(path) << "x";
        viewer->processURL({platform::URL::fileURLWithPath(path)});
        ASSERT_TRUE(pumpUntil([&] { return viewer->baseDD->filled() && viewer->infoRows[0].second->toolTip == path; }));
        EXPECT_EQ(viewer->infoRows[0].second->stringValue(), shown);
    }
}

// A change of look while an item is shown draws its name, its information and its preview in the
// new theme, as the page's other parts are.
TEST_F(FileManagerLanding, AChangeOfLookRestylesTheShownItemsInformation) {
    const auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    testsupport::TempDir dir;
    const std::string letter = dir.write("letter.txt", "dear bank\n");
    viewer->processURL({platform::URL::fileURLWithPath(letter)});
    ASSERT_TRUE(pumpUntil([&] { return viewer->baseDD->filled() && viewer->additionalDD->filled(); }));
    const auto colourOf = [](const platform::TextField& field) {
        return field.attributedStringValue().attributes(0).foregroundColor;
    };
    const auto themed = [&](const std::string& key) {
        auto field = platform::TextField::label("x");
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(key), platform::TextAlignment::left);
        return colourOf(*field);
    };
    const auto light = themed("filemanager_view_filename_font");
    ASSERT_EQ(colourOf(*viewer->fileNameTextField), light);
    const auto historyGradient = [&] {
        const auto layer = std::dynamic_pointer_cast<platform::GradientLayer>(viewer->leftBottomScrollView->layer());
        return layer ? layer->colors() : std::vector<platform::Color>{};
    };
    EXPECT_EQ(historyGradient(), UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual"));

    const auto preview = viewer->pView;
    window->setAppearance(platform::Appearance::darkAqua());
    ASSERT_EQ(UIInfo::colorModel(), "Dark");
    const auto dark = themed("filemanager_view_filename_font");
    ASSERT_NE(dark, light);
    EXPECT_TRUE(pumpUntil([&] { return colourOf(*viewer->fileNameTextField) == dark; }));
    EXPECT_EQ(historyGradient(), UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual"));
    for (const auto& [title, value] : viewer->infoRows) {
        if (title->isHidden()) continue;
        EXPECT_EQ(colourOf(*title), dark) << title->stringValue();
        EXPECT_EQ(colourOf(*value), themed("filemanager_view_filedesc_font")) << title->stringValue();
    }
    // The preview's page takes the look it is made in: it is made again, of the same item.
    EXPECT_NE(viewer->pView, preview);
    ASSERT_NE(viewer->pView, nullptr);
    ASSERT_TRUE(viewer->pView->previewItem() && viewer->pView->previewItem()->previewItemURL);
    EXPECT_EQ(viewer->pView->previewItem()->previewItemURL->path(), letter);
    window->setAppearance(platform::Appearance::aqua());
}

// A larger window gives the room to the middle pane, its drop prompt in its middle; the information
// keeps its width at the right edge.
TEST_F(FileManagerLanding, ALargerWindowWidensTheMiddlePaneAndKeepsTheInformationAtTheRight) {
    const auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    const double middleWidth = viewer->middleCustomView->frame().width();
    const double infoFromRight = test::fromRightEdge(*viewer->rightCustomView);
    window->setFrame({window->frame().origin, {window->frame().width() + 300, window->frame().height() + 100}});
    EXPECT_EQ(viewer->middleCustomView->frame().width(), middleWidth + 300);
    EXPECT_EQ(test::fromRightEdge(*viewer->rightCustomView), infoFromRight);
    EXPECT_EQ(test::fromRightEdge(*viewer->fileNameTextField), test::fromRightEdge(*viewer->rightCustomView) + 20);
    EXPECT_EQ(viewer->dropImageViews->frame().midX(), viewer->middleCustomView->bounds().midX());
}

// The count window counts off the main thread: a FIFO or a device is never read (it would never
// end), the window stays live while a count runs, the same file is not counted twice at once, and a
// count of a file no longer shown is dropped.
TEST_F(FileManagerLanding, CountWordsNeverHoldsTheWindow) {
    testsupport::TempDir dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto controller = SceneLoader::instantiateAs<FileManagerCountWindowController>("proToolKitModel",
                                                                                   "FileManagerCountWindowController");
    ASSERT_NE(controller, nullptr);
    const auto counts =
        std::dynamic_pointer_cast<FileManagerCountViewController>(controller->window()->contentViewController());
    ASSERT_NE(counts, nullptr);
    const auto count = [&](const std::string& path) {
        counts->currentURL = platform::URL::fileURLWithPath(path);
        if (controller->window()->isVisible())
            counts->calacuteWord();
        else
            controller->showWindow();
    };
    for (const std::string& item : {fifo, std::string("/dev/zero"), dir.path()}) {
        count(item);
        ASSERT_TRUE(pumpUntil([&] { return !counts->isCounting(); })) << item;
        EXPECT_EQ(counts->wordLabel->stringValue(), "Unknown") << item;
    }

    // A counting program held until the test lets it go; the other file is answered at once.
    const std::string held = dir.write("held.txt", "a"), other = dir.write("other.txt", "b");
    const std::string gate = dir / "gate", calls = dir / "calls", ended = dir / "ended";
    platform::ProgramPaths::replace(
        "wc", testsupport::writeScript(dir / "bin/wc", "echo \"$5\" >> '" + calls + "'\n"
                                                       "case \"$5\" in *held.txt)\n"
                                                       "  while [ ! -e '" + gate + "' ]; do sleep 0.02; done\n"
                                                       "  echo \"1 1 1 $5\"; touch '" + ended + "'; exit 0;;\n"
                                                       "esac\n"
                                                       "echo \"2 5 7 $5\"\n"));
    count(held);
    EXPECT_EQ(counts->wordLabel->stringValue(), "Calculating");
    bool turned = false;
    platform::DispatchQueue::main().async([&] { turned = true; });
    EXPECT_TRUE(pumpUntil([&] { return turned; })) << "the main queue turns while the count runs";
    count(held);  // the same file again: not a second count
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(calls); }));
    count(other);
    ASSERT_TRUE(pumpUntil([&] { return !counts->isCounting(); }));
    EXPECT_EQ(counts->wordLabel->stringValue(), "5");
    std::ofstream(gate) << "";
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(ended); }));
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(300));  // its answer's turn
    EXPECT_EQ(counts->wordLabel->stringValue(), "5") << "the late answer is dropped";
    platform::ProgramPaths::restore("wc");
    std::ifstream log(calls);
    std::vector<std::string> asked;
    for (std::string line; std::getline(log, line);) asked.push_back(line);
    EXPECT_EQ(asked, (std::vector<std::string>{held, other}));
    controller->window()->close();
}

TEST_F(FileManagerLanding, AnItemDroppedOnTheLandingPageIsShreddedInPlaceOnceConfirmed) {
    open();
    ASSERT_TRUE(pumpUntil([&] { return pages() && pages()->selectedTabViewItemIndex() == 8; }));
    const auto page = landing();
    ASSERT_NE(page, nullptr);
    std::vector<Folders> sent;
    page->shredder.setSender([&](const Folders& request, std::shared_ptr<DeleteFilesProgressProtocol> receiver) {
        sent.push_back(request);
        for (const auto& [path, kind] : request) std::filesystem::remove(path);  // the helper's overwrite and unlink
        receiver->finished(true, request, 0);
    });
    const std::string file = platform::Locations::home() + "/Documents/secret.txt";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << "private";
    page->processURL({platform::URL::fileURLWithPath(file)});
    EXPECT_EQ(page->dropDescTextField->stringValue(), "secret.txt");
    shoot("FileManager-Landing-Dropped");

    // Refused at the question: nothing is sent and the file stays.
    auto& host = platform::ModalHost::shared();
    host.pressButton(1);
    page->shredBtn->performClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(FileManagerShredWindowController::windowController(), nullptr);  // shredded in place, no window

    host.pressButton(0);
    page->shredBtn->performClick();
    ASSERT_TRUE(pumpUntil([&] { return !page->shredder.shredFile(); }));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].count(file), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(page->dropDescTextField->stringValue(), ShredderController::dropHint);
    EXPECT_EQ(host.questions().back(), "Shred Successfully");

    // Crush File with nothing dropped opens the window; shredAction asks for an item first.
    page->shredAction();
    EXPECT_EQ(host.questions().back(), "Please Choose File Or Folder To Shred");

    // With nothing dropped, Crush File shows the shredder window; countWordAction makes a new one,
    // which Crush File shows from then on.
    page->shredBtn->performClick();
    const auto first = FileManagerShredWindowController::windowController();
    ASSERT_NE(first, nullptr);
    page->countWordAction();
    const auto second = FileManagerShredWindowController::windowController();
    EXPECT_NE(second, first);
    page->shredBtn->performClick();
    EXPECT_EQ(FileManagerShredWindowController::windowController(), second);
    first->window()->close();
}

}  // namespace
}  // namespace sweepora
