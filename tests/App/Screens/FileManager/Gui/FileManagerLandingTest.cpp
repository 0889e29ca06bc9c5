#include <gtest/gtest.h>

#include "App/Screens/FileManager/FileManagerOverViewViewController.h"
#include "App/Screens/FileManager/FileManagerScenes.h"
#include "App/Screens/FileManager/FileManagerShredViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {
namespace {

// The file manager's toolkit window, opened by its button on the ToolKit page.
class FileManagerLanding : public test::CleanWindowFixture {
protected:
    FileManagerLanding() { FileManagerScenes::registerAll(); }
    ~FileManagerLanding() override {
        if (const auto& shredder = FileManagerShredWindowController::windowController()) shredder->window()->close();
        FileManagerShredWindowController::windowController().reset();
    }

    void open() {
        showMainWindow();
        selectModule(2);
        clickFeature(12);
        drainMain();
        const auto& windows = toolKitHome()->toolKitInitWindow;
        const auto found = windows.find(12);
        ASSERT_NE(found, windows.end());
        window = found->second->windowController()->window();
        platform::QtBackend::processEvents();
        drainMain();
    }
    std::shared_ptr<ToolKitBottomViewTabViewController> pages() const {
        const auto content = window ? window->contentViewController() : nullptr;
        return content && content->children().size() > 1
                   ? std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(content->children()[1])
                   : nullptr;
    }
    std::shared_ptr<FileManagerOverViewViewController> landing() const {
        const auto tabs = pages();
        return tabs && tabs->children().size() > 8
                   ? std::dynamic_pointer_cast<FileManagerOverViewViewController>(tabs->children()[8])
                   : nullptr;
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

    // Crush File shows the shredder window, and the same one the second time.
    page->shredBtn->performClick();
    const auto shredder = FileManagerShredWindowController::windowController();
    ASSERT_NE(shredder, nullptr);
    EXPECT_TRUE(shredder->window()->isVisible());
    EXPECT_NE(std::dynamic_pointer_cast<FileManagerShredViewController>(shredder->window()->contentViewController()),
              nullptr);
    page->shredBtn->performClick();
    EXPECT_EQ(FileManagerShredWindowController::windowController(), shredder);

    // View Files slides to the viewer's tab and records the state.
    page->viewFileBtn->performClick();
    EXPECT_TRUE(pumpUntil([&] { return pages()->selectedTabViewItemIndex() == 11; }));
}

}  // namespace
}  // namespace sweepora
