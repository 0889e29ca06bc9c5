/*
 * Exercises the file manager's landing page and the viewer it opens: choosing an item, previewing
 * it, filling the information tables, keeping the history and shredding. A choice goes to the
 * landing page through processURL; watchBtn then shows the viewer, whose table sources are filled
 * later, so the tests drain or pump the main queue before they read values. WatchFileReceiver and
 * the viewer's history are reached through static calls, not through one page. The language is
 * shared as well, so tests that change it set English again at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "App/Alternate/FileTools/VelmoraFileManagerOverViewController.h"
#include "App/Alternate/FileTools/VelmoraFileManagerWatchFileViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/DraggingInfo.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/App/Alternate/FileTools/FileToolsFixture.h"
#include "tests/Platform/Imaging/PaintedImage.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

// Given to openFeature in SetUp, where the page found must be the file manager's landing page.
constexpr int fileManagerPosition = 4;

class FileManagerScreensTest : public test::FileToolsFixture {
protected:
    void SetUp() override {
        landing = std::dynamic_pointer_cast<VelmoraFileManagerOverViewController>(openFeature(fileManagerPosition));
        ASSERT_NE(landing, nullptr);
    }
    // Chooses the paths as a drop on the landing page would and then lets queued work run, so the
    // preview is in place when it returns.
    void choose(const std::vector<std::string>& paths) {
        landing->processURL(urls(paths));
        drainMain();
    }
    // Null while another kind of page is selected, so a test can tell from it whether the viewer
    // was opened.
    std::shared_ptr<VelmoraFileManagerWatchFileViewController> viewer() const {
        return std::dynamic_pointer_cast<VelmoraFileManagerWatchFileViewController>(shown());
    }

    std::shared_ptr<VelmoraFileManagerOverViewController> landing;
};

// Both skins' information tables are one source: this skin translates the row titles and the
// placeholder, the other shows them as they stand; a long value is cut, whole in its tool tip.
TEST_F(FileManagerScreensTest, TheSharedInfoTablesWordTheirTitlesBySkin) {
    // The language outlasts this test, so it is set back at the end. The checks in between are
    // EXPECTs, which do not leave the test before that line.
    SwitchLanguageService::changeLanguage("ja");
    // The slash and 50 letters make 51 characters, one more than a row shows, so the cut leaves
    // the slash, 49 letters and the three dots.
    const std::string longPath = "/" + std::string(50, 'p');
    // Builds a fresh table over the given source and returns the title, value and tool tip of one
    // row. A row without a cell gives a marker text, so the comparison fails with a readable
    // message instead of using a null pointer.
    const auto row = [&](const std::shared_ptr<FileManagerInfoTableViewDD>& list, int index) {
        auto table = platform::TableView::make();
        const auto scroll = FileManagerInfoTables::scrolled({0, 0, 420, 200}, table);
        table->setDataSource(list);
        table->setDelegate(list);
        table->reloadData();
        const auto cell = table->viewAt(0, index, true);
        if (!cell) return std::tuple{std::string("(no cell)"), std::string(), std::string()};
        const auto title = FileManagerInfoTables::cellField(*cell, 1), value = FileManagerInfoTables::cellField(*cell, 2);
        return std::tuple{title->stringValue(), value->stringValue(), value->toolTip};
    };
    // One skin's pair of sources with the words expected from it.
    struct Case {
        std::shared_ptr<FileManagerInfoTableViewDD> base, additional;
        std::string pathTitle, placeholder;
    };
    // The first case expects plain English although the language is Japanese; the second takes its
    // words from the language service, which is asked after the change.
    for (const auto& [base, additional, pathTitle, placeholder] :
         {Case{std::make_shared<FileManagerBaseInfoTableViewDD>(), std::make_shared<FileManagerAdditionalInfoTableViewDD>(),
               "Path:", "calculating"},
          Case{std::make_shared<VelmoraFileManagerBaseInfoTableViewDD>(),
               std::make_shared<VelmoraFileManagerAdditionalInfoTableViewDD>(),
               SwitchLanguageService::getLocalString("Path") + ":", SwitchLanguageService::getLocalString("calculating")}}) {
        // Row 2 is the path, counted from 0 in the order Created, Last Modified, Path, Size.
        base->show(platform::URL::fileURLWithPath(longPath), {{"Path", longPath}});
        EXPECT_EQ(row(base, 2), std::tuple(pathTitle, longPath.substr(0, 50) + "...", longPath));
        // Puts the table in the state it has before any value is known, where each value should be
        // the placeholder.
        additional->emptyReloadData();
        EXPECT_EQ(std::get<1>(row(additional, 0)), placeholder);
    }
    // If the translation equalled the key, the two cases would expect the same title and the test
    // could not tell the skins apart.
    EXPECT_NE(SwitchLanguageService::getLocalString("Path"), "Path");
    SwitchLanguageService::changeLanguage("en");
}

TEST_F(FileManagerScreensTest, WithNothingChosenEachButtonSaysSoAndNothingOpens) {
    EXPECT_EQ(landing->windowDelegate(), landing);
    landing->watchBtn->performClick();
    landing->shredBtn->performClick();
    // One alert for each button, in the order clicked: the shred button has wording of its own.
    EXPECT_EQ(alerts(),
              (std::vector<std::string>{"Please Choose File Or Folder", "Please Choose File Or Folder Shred"}));
    EXPECT_EQ(tabs->selectedViewController(), landing);
    EXPECT_EQ(landing->scanPath->stringValue(), "Please add the file here .");
}

TEST_F(FileManagerScreensTest, TheFirstDroppedItemIsPreviewedWithItsPathCutAt40Units) {
    // The name alone has 40 characters, so with its folder in front the path is longer than the
    // limit wherever the temporary folder lies.
    const auto name = std::string(40, 'n');
    const auto file = write(name, "x");
    // Two items are dropped, and the checks below expect the first to be taken both for the
    // preview and for shredding.
    choose({file, write("second", "y")});
    EXPECT_EQ(landing->shredder.shredFile(), file);
    EXPECT_EQ(landing->scanPath->stringValue(), file.substr(0, 40) + "...");
    EXPECT_EQ(landing->scanPath->toolTip, file);
    ASSERT_NE(landing->currentDropSubView, nullptr);
    EXPECT_EQ(landing->currentDropSubView->superview(), landing->dropImageView->superview())
        << "in the picture's place";
    EXPECT_EQ(landing->currentDropSubView->frame(), landing->dropImageView->frame());
    EXPECT_TRUE(landing->dropImageView->isHidden());
    shoot("FileManager-Chosen");
}

// A chosen SVG is drawn by its elements, however many: the preview shows the file's icon instead.
TEST_F(FileManagerScreensTest, AChosenSvgShowsItsIconNotItsDrawing) {
    const auto file = write("drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
    choose({file});
    ASSERT_NE(landing->currentDropSubView, nullptr);
    const auto shown = landing->currentDropSubView->image();
    // Kind and path must both match to count as the file's drawing, so an icon that is itself an
    // SVG from another path is accepted.
    EXPECT_FALSE(shown && shown->kind() == platform::Image::Kind::svg && shown->path() == file);
}

// A chosen PNG shows its own picture, decoded at the preview's size off the main thread: a picture
// from outside is never decoded at a paint.
TEST_F(FileManagerScreensTest, AChosenPngShowsItsPictureDecodedOffTheMainThread) {
    const auto file = (dir / "red.png").string();
    // Every pixel has the same red of 200, so a single byte is enough to recognise the picture
    // later.
    ASSERT_TRUE(platform::ImageWriter::write(
        file, imagingtest::paint(40, 30, [](int, int) { return imagingtest::Colour{200, 0, 0, 255}; }),
        platform::ImageWriter::Format::png));
    choose({file});
    ASSERT_NE(landing->currentDropSubView, nullptr);
    // Asks the view again at each call, because the image is replaced when the decoding ends.
    const auto shown = [&] { return landing->currentDropSubView->image(); };
    EXPECT_FALSE(shown() && shown()->kind() == platform::Image::Kind::png) << "decoded where it is drawn";
    // The width of 40 is that of the painted picture, which tells it from an icon shown in the
    // meantime.
    ASSERT_TRUE(pumpUntil([&] { return shown() && shown()->kind() == platform::Image::Kind::bitmap && shown()->pixelWidth() == 40; }));
    // The first byte of the first pixel is its red value, the 200 that was painted.
    EXPECT_EQ(shown()->pixels()[0], 200);
}

// A file dragged over the information or the history, not only the preview, lights the drop area
// and is shown once dropped.
TEST_F(FileManagerScreensTest, EveryPartOfTheViewerTakesADrop) {
    choose({write("first.txt", "1")});
    landing->watchBtn->performClick();
    drainMain();
    const auto shown = viewer();
    ASSERT_NE(shown, nullptr);
    // The drag goes in through the window, as a real one does, so the test covers the way from the
    // table under the pointer to the drop area.
    auto& window = *shown->view()->window();
    // Both tables are cast to View so that the two pairs have one type and can stand in one list.
    for (const auto& [name, part] : {std::pair{"history", std::static_pointer_cast<platform::View>(shown->historyTableView)},
                                     std::pair{"information", std::static_pointer_cast<platform::View>(shown->baseTableView)}}) {
        // A file of its own for each part, history.txt and then information.txt, so the path
        // checked at the end cannot be left from the round before.
        const std::string file = write(std::string(name) + ".txt", "x");
        platform::DraggingInfo drag;
        drag.draggingPasteboard->setFileNames({file});
        drag.draggingLocation = platform::EventSimulator::centre(*part);
        EXPECT_EQ(window.draggingEntered(drag), platform::dragOperationCopy) << name;
        // The highlight must be on while the drag is over the part and off again once the item is
        // dropped.
        EXPECT_TRUE(shown->dropView->isReceivingDrag()) << name;
        EXPECT_TRUE(window.performDragOperation(drag)) << name;
        EXPECT_FALSE(shown->dropView->isReceivingDrag()) << name;
        drainMain();
        EXPECT_EQ(WatchFileReceiver::currentPath()->path(), file) << name;
    }
}

TEST_F(FileManagerScreensTest, ViewingOpensOneViewerThatFillsTheTablesAndKeepsEachItemOnceInTheHistory) {
    // Two lines and 14 bytes; the line count and the size checked below come from this text.
    const auto first = write("first.txt", "one two\nthree\n");
    const auto second = write("second.txt", "2");
    choose({first});
    landing->watchBtn->performClick();
    drainMain();
    const auto shown = viewer();
    ASSERT_NE(shown, nullptr);
    // The viewer leaves the window's events to the landing page and does not answer them itself.
    EXPECT_EQ(shown->windowDelegate(), landing);
    // The source is tested for null first, as it may not be there yet; the SHA512 entry appears
    // when the digests are done.
    ASSERT_TRUE(pumpUntil([&] { return shown->additionalDD && shown->additionalDD->infoDict.count("SHA512"); }));
    ASSERT_TRUE(pumpUntil([&] { return shown->baseDD->infoDict.at("Path") == first; }));
    EXPECT_EQ(shown->baseDD->keys(), (std::vector<std::string>{"Created", "Last Modified", "Path", "Size"}));
    // These are the rows of a text file; a folder, further down, gets a different set.
    EXPECT_EQ(shown->additionalDD->keys(),
              (std::vector<std::string>{"File Characters", "File Lines", "File Words", "MD5", "SHA512"}));
    EXPECT_EQ(shown->additionalDD->infoDict.at("File Lines"), "2");
    EXPECT_EQ(shown->nameLabel->stringValue(), "first.txt");
    // The three tables stand without captions of their own.
    std::vector<std::string> texts;
    // A std::function, because a lambda held by auto could not call itself by name to go down
    // through the subviews.
    std::function<void(const platform::View&)> collect = [&](const platform::View& view) {
        for (const auto& sub : view.subviews()) {
            if (const auto field = std::dynamic_pointer_cast<platform::TextField>(sub)) texts.push_back(field->stringValue());
            collect(*sub);
        }
    };
    collect(*shown->view());
    for (const char* caption : {"Base Information", "Additional Information", "History"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), caption), 0) << caption;
    shoot("FileViewer");

    shown->backAction();
    EXPECT_EQ(tabs->selectedViewController(), landing);
    choose({second});
    landing->watchBtn->performClick();
    // The viewer is made once and used again, so its tables and sources are the same objects as
    // before.
    EXPECT_EQ(viewer(), shown);
    // The viewer is still the selected page, as no backAction went before. The click therefore
    // does not show it anew, and the heading checked below stays at second.txt.
    choose({first});
    landing->watchBtn->performClick();
    const auto& history = VelmoraFileManagerWatchFileViewController::historyURL();
    // Three viewings, first, second and first again, leave two entries, because an item already in
    // the history is not added twice.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].path(), first);
    EXPECT_EQ(shown->historyDD->URLs.size(), 2u);

    // A history row shows its item; the history keeps its order. The heading keeps the name it was
    // given when the screen was last shown until it is shown again or its language changes.
    EXPECT_EQ(shown->nameLabel->stringValue(), "second.txt");
    // Calls the table's delegate directly, as the table would for a click on its second row.
    shown->historyDD->shouldSelectRow(*shown->historyTableView, 1);
    EXPECT_EQ(WatchFileReceiver::currentPath()->path(), second);
    EXPECT_EQ(history[1].path(), second);
    // The current path changes at once, but the tables are filled later and have to be waited for.
    ASSERT_TRUE(pumpUntil([&] { return shown->baseDD->infoDict.at("Path") == second; }));
    EXPECT_EQ(shown->nameLabel->stringValue(), "second.txt");
    // The information rows are read, not chosen: a click there selects nothing; one on a history row
    // shows its item.
    for (const auto& table : {shown->baseTableView, shown->additionalTableView}) {
        platform::EventSimulator::click(*table->viewAt(0, 0, true));
        // -1 means that no row is selected.
        EXPECT_EQ(table->selectedRow(), -1);
    }
    platform::EventSimulator::click(*shown->historyTableView->viewAt(0, 0, true));
    EXPECT_EQ(WatchFileReceiver::currentPath()->path(), first);
    ASSERT_TRUE(pumpUntil([&] { return shown->baseDD->infoDict.at("Path") == first; }));
    // Moves away from the first item again, so the folder dropped next does not follow the item
    // that is chosen after it.
    shown->historyDD->shouldSelectRow(*shown->historyTableView, 1);
    ASSERT_TRUE(pumpUntil([&] { return shown->baseDD->infoDict.at("Path") == second; }));

    // A folder dropped shows its MD5 and its sub-paths, and no other digest; the heading stays too.
    std::filesystem::create_directories(dir / "folder");
    write("folder/inside.txt", "in");
    // Given to the viewer itself, not to the landing page, as a drop on the open viewer would be.
    shown->processURL({platform::URL::fileURLWithPath((dir / "folder").string())});
    ASSERT_TRUE(pumpUntil([&] { return shown->additionalDD->filled(); }));
    EXPECT_EQ(shown->additionalDD->keys(), (std::vector<std::string>{"MD5", "SubPath"}));
    EXPECT_EQ(shown->nameLabel->stringValue(), "second.txt");
    shown->historyDD->shouldSelectRow(*shown->historyTableView, 0);
    ASSERT_TRUE(pumpUntil([&] { return shown->baseDD->infoDict.at("Path") == first; }));

    // A change of language names the item shown; the rows keep their words until the tables are next
    // filled, as by a history choice, which says the size in the new language.
    EXPECT_EQ(shown->baseDD->infoDict.at("Size"), "14 bytes");
    SwitchLanguageService::changeLanguage("ja");
    shown->SwitchLanguage();
    EXPECT_EQ(shown->nameLabel->stringValue(), "first.txt");
    // Any refill that the change of language had queued would run here, and the size would then no
    // longer be in English.
    drainMain();
    EXPECT_EQ(shown->baseDD->infoDict.at("Size"), "14 bytes");
    const std::string japanese = "14 " + SwitchLanguageService::getLocalString("bytes");
    // Were the two texts equal, the wait below would be over before any refill and would show
    // nothing.
    EXPECT_NE(japanese, "14 bytes");
    // The item already shown is chosen once more: the choice alone is enough to fill the tables
    // again.
    shown->historyDD->shouldSelectRow(*shown->historyTableView, 0);
    // EXPECT, not ASSERT, so that English is set again even when the wait fails.
    EXPECT_TRUE(pumpUntil([&] { return shown->baseDD->infoDict.at("Size") == japanese; }))
        << shown->baseDD->infoDict.at("Size");
    SwitchLanguageService::changeLanguage("en");
    shown->SwitchLanguage();
}

// A larger window: the way back keeps its corner, the title the page's middle; the viewer gives the
// room to the preview and the additional table, the information keeping its width at the right.
TEST_F(FileManagerScreensTest, AResizedPageKeepsItsHeadAtTheTopAndTheInformationAtTheRight) {
    choose({write("resized.txt", "r")});
    landing->watchBtn->performClick();
    drainMain();
    const auto shown = viewer();
    ASSERT_NE(shown, nullptr);
    // Coordinates run upwards from the bottom, so the distance to the top is the parent's height
    // less the view's upper edge. In a parent 200 taller, that edge must rise by 200 for the
    // distance to stay the same.
    const auto fromTop = [](const platform::View& view) {
        return view.superview()->bounds().height() - view.frame().maxY();
    };
    const auto fromRight = [](const platform::View& view) {
        return view.superview()->bounds().width() - view.frame().maxX();
    };
    const double wider = 300, taller = 200;
    const auto grow = [&](platform::ViewController& page) {
        // Adds to the present size, so the amounts of 300 and 200 hold whatever size the page had.
        page.view()->setFrameSize({page.view()->frame().width() + wider, page.view()->frame().height() + taller});
    };

    // Measured before the page grows, to be compared with the same distances afterwards.
    const double backFromTop = fromTop(*landing->head.backBtn), titleFromTop = fromTop(*landing->head.titleLabel);
    // Edges are compared in the page's own coordinates, so the sums below hold even if the buttons
    // have different parents.
    const auto inPage = [&](const platform::View& view) {
        return view.convertRectTo(view.bounds(), landing->view().get());
    };
    const double gap = inPage(*landing->shredBtn).minX() - inPage(*landing->watchBtn).maxX();
    grow(*landing);
    EXPECT_EQ(fromTop(*landing->head.backBtn), backFromTop);
    EXPECT_EQ(fromTop(*landing->head.titleLabel), titleFromTop);
    EXPECT_EQ(landing->head.titleLabel->frame().midX(), landing->view()->bounds().midX());
    EXPECT_EQ(inPage(*landing->shredBtn).minX() - inPage(*landing->watchBtn).maxX(), gap)
        << "the buttons keep together";
    // The middle between the left edge of the first button and the right edge of the second is the
    // middle of the pair, which must stay that of the page.
    EXPECT_EQ((inPage(*landing->watchBtn).minX() + inPage(*landing->shredBtn).maxX()) / 2,
              landing->view()->bounds().midX());

    // These are copies of the frames, so they keep the old measures when the viewer grows.
    const auto preview = shown->leftCustomContentView->frame();
    const auto additional = shown->additionalTableView->enclosingScrollView()->frame();
    const auto history = shown->historyTableView->enclosingScrollView()->frame();
    const double nameFromTop = fromTop(*shown->nameLabel), nameFromRight = fromRight(*shown->nameLabel);
    grow(*shown);
    // The preview takes the whole gain, 300 in width and 200 in height.
    EXPECT_EQ(shown->leftCustomContentView->frame().size,
              (platform::Size{preview.width() + wider, preview.height() + taller}));
    EXPECT_EQ(fromTop(*shown->nameLabel), nameFromTop);
    EXPECT_EQ(fromRight(*shown->nameLabel), nameFromRight);
    EXPECT_EQ(shown->additionalTableView->enclosingScrollView()->frame().height(), additional.height() + taller);
    // The history moves right by the 300 gained and keeps its height above the bottom edge.
    EXPECT_EQ(shown->historyTableView->enclosingScrollView()->frame().origin,
              (platform::Point{history.minX() + wider, history.minY()}));
}

TEST_F(FileManagerScreensTest, AFillForAnItemNoLongerShownIsDroppedAndAnUnreadableItemShowsNoValues) {
    const auto big = (dir / "big").string();
    // 64 << 20 is 67,108,864 bytes, enough for the digests to be still in work when the next item
    // arrives. The stream is a temporary, closed at the end of this statement, so the file is
    // complete before it is chosen.
    std::ofstream(big, std::ios::binary) << std::string(64 << 20, 'b');
    choose({big});
    landing->watchBtn->performClick();
    drainMain();
    const auto shown = viewer();
    ASSERT_NE(shown, nullptr);
    const auto missing = platform::URL::fileURLWithPath((dir / "gone").string());
    // Takes over from the big file while that one is still being read; the path was never created,
    // so nothing can be read from it.
    shown->processURL({missing});
    // Both fills end; only the newer item's answer may stand.
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(1500));
    // The condition of the wait never holds, so its full 1500 ms have passed and a late answer for
    // the big file has had time to arrive.
    EXPECT_EQ(shown->baseDD->currentURL, missing);
    // The rows stay in place with empty values, so neither the big file's values nor a placeholder
    // is left.
    for (const auto& [key, value] : shown->baseDD->infoDict) EXPECT_EQ(value, "") << key;
    EXPECT_EQ(shown->additionalDD->infoDict.at("MD5"), "");
}

TEST_F(FileManagerScreensTest, AConfirmedShredSendsTheFileAndASuccessClearsTheChoice) {
    std::vector<Folders> requests;
    std::shared_ptr<DeleteFilesProgressProtocol> receiver;
    // Takes the place of the real sender: it notes the request and keeps the receiver, so no file
    // is deleted here and the test itself decides when the shredding ends.
    landing->shredder.setSender([&](const Folders& request, std::shared_ptr<DeleteFilesProgressProtocol> to) {
        requests.push_back(request);
        receiver = std::move(to);
    });
    const auto file = write("secret", "s");
    choose({file});
    // The answer must be set before the click, which asks for confirmation. The sender must not be
    // called after a Cancel.
    platform::ModalHost::shared().pressButton(1);  // Cancel
    landing->shredBtn->performClick();
    EXPECT_TRUE(requests.empty());
    platform::ModalHost::shared().pressButton(0);
    landing->shredBtn->performClick();
    // The sender is called some time after the confirmation, and the receiver it stores shows that
    // the request has arrived.
    ASSERT_TRUE(pumpUntil([&] { return receiver != nullptr; }));
    ASSERT_EQ(requests.size(), 1u);
    // A request is keyed by path, so the first key is the chosen file.
    EXPECT_EQ(requests[0].begin()->first, file);
    // The button stays off until the receiver is told of the end, so a second shred cannot be
    // started meanwhile.
    EXPECT_FALSE(landing->shredBtn->isEnabled());

    fs::remove(file);
    receiver->finished(true, requests[0], 0);
    ASSERT_TRUE(pumpUntil([&] { return landing->shredBtn->isEnabled(); }));
    // Only the last alert is compared, as the list also holds the confirmations asked for before
    // it.
    EXPECT_EQ(alerts().back(), "Shred Success");
    // A success leaves the page as it was before a choice: no file to shred, no preview and the
    // first hint.
    EXPECT_FALSE(landing->shredder.shredFile());
    EXPECT_EQ(landing->currentDropSubView, nullptr);
    EXPECT_EQ(landing->scanPath->stringValue(), "Please add the file here .");
}

}  // namespace
}  // namespace sweepora
