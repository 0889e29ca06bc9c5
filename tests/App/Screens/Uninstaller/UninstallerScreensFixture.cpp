/*
 * Opens the uninstaller the way a user does, through the main window and the toolkit page, and
 * gives tests its window and pages. openUninstaller() must come first: it fills the window member
 * from which the page getters start, and they return null while it is empty.
 */
#include "tests/App/Screens/Uninstaller/UninstallerScreensFixture.h"

#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"
#include "App/Screens/Uninstaller/UninstallerScanOverViewController.h"
#include "App/Screens/Uninstaller/UninstallerScenes.h"
#include "App/Screens/Uninstaller/UninstallerWindowController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora::test {

namespace {

// Null for a missing parent, an index out of range or a child of another type, so lookups can be
// chained and checked once at the end.
template <typename Child>
std::shared_ptr<Child> childAt(const std::shared_ptr<platform::ViewController>& parent, std::size_t index) {
    return parent && parent->children().size() > index ? std::dynamic_pointer_cast<Child>(parent->children()[index])
                                                       : nullptr;
}

}  // namespace

UninstallerScreensFixture::UninstallerScreensFixture() { UninstallerScenes::registerAll(); }

UninstallerScreensFixture::~UninstallerScreensFixture() {
    // The list of open windows is the way to reach them, so they are closed before it is cleared.
    // Draining in between runs what closing has queued while the controllers are still listed.
    for (const auto& controller : UninstallerWindowController::openWindows())
        if (const auto shown = controller->window()) shown->close();
    drainMain();
    UninstallerWindowController::openWindows().clear();
}

std::shared_ptr<platform::Window> UninstallerScreensFixture::openUninstaller() {
    showMainWindow();
    selectModule(2);
    clickFeature(8);
    drainMain();
    const auto& windows = toolKitHome()->toolKitInitWindow;
    // A lookup with find() adds no entry, so a click that opened nothing ends in a null result.
    const auto found = windows.find(8);
    if (found == windows.end()) return nullptr;
    link_ = found->second;
    window = link_->windowController()->window();
    // Handling the window's events can queue more work on the main queue, so that is drained once
    // again afterwards.
    platform::QtBackend::processEvents();
    drainMain();
    return window;
}

std::shared_ptr<ToolKitBottomViewTabViewController> UninstallerScreensFixture::toolKitPages() const {
    // The pages hang under the second child of the window's content controller.
    return childAt<ToolKitBottomViewTabViewController>(window ? window->contentViewController() : nullptr, 1);
}

std::shared_ptr<UninstallerScanOverViewController> UninstallerScreensFixture::scanPage() const {
    return childAt<UninstallerScanOverViewController>(toolKitPages(), 9);
}

std::shared_ptr<UninstallerDetailViewController> UninstallerScreensFixture::resultPage() const {
    return childAt<UninstallerDetailViewController>(toolKitPages(), 10);
}

}  // namespace sweepora::test
