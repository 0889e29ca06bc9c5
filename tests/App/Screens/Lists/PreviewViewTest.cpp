#include <gtest/gtest.h>

#include <chrono>

#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/Thumbnails.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/App/UI/Support/HeldIcon.h"
#include "tests/App/UI/Support/UiFixture.h"
#include "tests/Platform/Imaging/MinimalPdf.h"
#include "tests/Platform/Imaging/PaintedImage.h"

namespace sweepora {
namespace {

using Shows = MyQLPreviewView::Shows;

class PreviewView : public ::testing::Test {
protected:
    PreviewView() {
        ui.useShippedResources();
        Thumbnails::clear();
    }
    // The icons and contents still being read end before the test does: a read left on the pool
    // would meet the toolkit torn down at the process's exit.
    ~PreviewView() override {
        EXPECT_TRUE(platform::DispatchQueue::finishWork(std::chrono::seconds(60))) << "work outlasted the test";
    }
    std::shared_ptr<MyQLPreviewView> makeView() const {
        return std::make_shared<MyQLPreviewView>(platform::Rect{0, 0, 200, 150});
    }
    static void choose(MyQLPreviewView& view, const std::string& path) {
        view.setPreviewItem({.previewItemURL = platform::URL::fileURLWithPath(path), .previewItemTitle = {}});
    }
    static bool pumpUntil(const std::function<bool()>& done) {
        return platform::DispatchQueue::pumpMainUntil(done, std::chrono::seconds(20));
    }
    test::UiFixture ui;
    testsupport::TempDir dir;
};

TEST_F(PreviewView, ShowsAPicturesADocumentsPageTheStartOfTextAndOtherwiseTheIcon) {
    const std::string picture = dir / "red.png";
    ASSERT_TRUE(platform::ImageWriter::write(picture,
                                             imagingtest::paint(40, 30,
                                                                [](int, int) {
                                                                    return imagingtest::Colour{200, 0, 0, 255};
                                                                }),
                                             platform::ImageWriter::Format::png));
    struct Case {
        std::string path;
        Shows shows;
        std::string text;
    };
    const Case cases[] = {
        {dir.write("notes.txt", "buy milk\n牛乳を買う\n"), Shows::text, "buy milk\n牛乳を買う\n"},
        {dir.write("program.bin", std::string("\x7f"
                                              "ELF\0\0\0\1",
                                              8)),
         Shows::icon, ""},
        {dir.write("page.pdf", imagingtest::minimalPdf()), Shows::picture, ""},
        {picture, Shows::picture, ""},
        {dir.mkdir("folder"), Shows::icon, ""},
    };
    const auto view = makeView();
    for (const auto& c : cases) {
        choose(*view, c.path);
        EXPECT_TRUE(pumpUntil([&] { return view->shows() != Shows::reading; })) << c.path;
        EXPECT_EQ(view->shows(), c.shows) << c.path;
        EXPECT_EQ(view->shownText(), c.text) << c.path;
    }
    view->endPage();
    EXPECT_EQ(view->shows(), Shows::nothing);
}

TEST_F(PreviewView, AnItemsIconComesAsItIsDrawnAndOnlyWhileItIsShown) {
    const auto view = makeView();
    const auto picture = [&]() -> std::shared_ptr<platform::ImageView> {
        for (const auto& subview : view->subviews())
            if (auto image = std::dynamic_pointer_cast<platform::ImageView>(subview)) return image;
        return nullptr;
    };
    testsupport::HeldIcon held;
    testsupport::expectIconsAsTheyCome(
        held, [&](const std::string& path) { choose(*view, path); }, picture, "File", dir.write("plain.txt", "words"));
}

// A text's page is as wide as the view shows it and no taller than its text needs: the view made
// larger and then smaller again leaves nothing to scroll to and no line wrapped at the old width.
TEST_F(PreviewView, TheTextPageFollowsTheViewWhenItIsResized) {
    const auto view = makeView();
    choose(*view, dir.write("short.txt", "buy milk\n"));
    ASSERT_TRUE(pumpUntil([&] { return view->shows() == Shows::text; }));
    std::shared_ptr<platform::ScrollView> page;
    for (const auto& subview : view->subviews())
        if (auto scroll = std::dynamic_pointer_cast<platform::ScrollView>(subview)) page = scroll;
    ASSERT_NE(page, nullptr);
    for (const platform::Size size : {platform::Size{420, 320}, platform::Size{200, 150}}) {
        view->setFrameSize(size);
        view->layoutSubtreeIfNeeded();
        EXPECT_EQ(page->documentView()->frame().size, page->contentSize()) << size.width;
    }
}

// The picture reader tells its waiters in the order they asked: the first view starts reading the
// text, the probe then chooses a folder in it, and the second view's read of the same text comes
// after the first one's, so once it shows the text the first view's read has come back too.
TEST_F(PreviewView, ContentsThatArriveAfterAnotherItemWasChosenAreDropped) {
    const std::string text = dir.write("letter.txt", "dear bank\n");
    const std::string folder = dir.mkdir("elsewhere");
    const auto first = makeView();
    const auto second = makeView();
    choose(*first, text);
    Thumbnails::request(text, first->bounds().size, 2, [&](std::shared_ptr<platform::Image>) { choose(*first, folder); });
    choose(*second, text);
    ASSERT_TRUE(pumpUntil([&] { return second->shows() == Shows::text; }));
    EXPECT_EQ(first->shows(), Shows::icon);
    EXPECT_EQ(first->previewItem()->previewItemURL->path(), folder);
}

}  // namespace
}  // namespace sweepora
