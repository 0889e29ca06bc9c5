#include "App/Screens/Archive/ArchiveWindows.h"

#include <set>

#include "App/Screens/Archive/DecompressionSignleViewDelete.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

std::set<std::shared_ptr<ArchiveWindowController>>& openWindows() {
    static std::set<std::shared_ptr<ArchiveWindowController>> open;
    return open;
}

}  // namespace

std::weak_ptr<DecompressionSignleViewDelete>& extractionReceiver() {
    static std::weak_ptr<DecompressionSignleViewDelete> receiver;
    return receiver;
}

namespace {

// The archive as the page that opens the next extraction window showed it.
std::optional<platform::ShownArchive>& shownByPage() {
    static std::optional<platform::ShownArchive> shown;
    return shown;
}

}  // namespace

std::optional<platform::ShownArchive> extractionArchive() {
    const auto& path = ExternalWindows::decompressionFiles();
    if (!path) return std::nullopt;
    if (shownByPage() && shownByPage()->path == *path) return shownByPage();
    return platform::ShownArchive::at(*path);
}

void ArchiveWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    window()->alphaValue = 0.98;
    const auto self = sharedAs<ArchiveWindowController>();
    window()->setDelegate(self);
    openWindows().insert(self);
    const std::weak_ptr<ArchiveWindowController> weak = self;
    AppearanceRestyle::observe(*window(), self, [weak] {
        const auto controller = weak.lock();
        if (!controller) return;
        AppearanceRestyle::switchTheme(*controller->window());
        if (auto* sheet = dynamic_cast<ArchiveSheet*>(controller->window()->contentViewController().get()))
            sheet->restyle();
    });
}

void ArchiveWindowController::windowWillClose(platform::Window&) {
    const auto self = sharedAs<ArchiveWindowController>();
    openWindows().erase(self);
    // A page may close its window from inside its own call (while the window is being shown):
    // the last hold goes only after that call has returned.
    platform::DispatchQueue::main().async([self] {});
}

std::size_t ArchiveWindowController::openCount() { return openWindows().size(); }

void ArchiveWindowController::blendTitleBar() {
    const auto shown = window();
    shown->titleVisible = false;
    shown->isMovableByWindowBackground = true;
    shown->titlebarAppearsTransparent = true;
    shown->setStyleMask(shown->styleMask() | platform::windowStyleFullSizeContentView);
}

std::shared_ptr<DecompressionWindowController>& DecompressionWindowController::windowController() {
    static std::shared_ptr<DecompressionWindowController> last;
    return last;
}

void DecompressionWindowController::windowDidLoad() {
    ArchiveWindowController::windowDidLoad();
    windowController() = sharedAs<DecompressionWindowController>();
    window()->setTitle("Decompression");
    blendTitleBar();
}

std::shared_ptr<CompressWindowContoller>& CompressWindowContoller::windowController() {
    static std::shared_ptr<CompressWindowContoller> last;
    return last;
}

void CompressWindowContoller::windowDidLoad() {
    ArchiveWindowController::windowDidLoad();
    windowController() = sharedAs<CompressWindowContoller>();
    window()->setTitle("Compress Folder");
}

bool showArchiveWindow(const std::string& identifier, const std::string& storyboard) {
    const auto controller = SceneLoader::instantiateAs<platform::WindowController>(storyboard, identifier);
    if (!controller) return false;
    controller->showWindow();
    return true;
}

ArchivePageController::ExtractionOpener extractionWindowOpener(std::string identifier, std::string storyboard) {
    return [identifier = std::move(identifier), storyboard = std::move(storyboard)](
               const platform::ShownArchive& archive, std::weak_ptr<DecompressionSignleViewDelete> receiver) {
        ExternalWindows::decompressionFiles() = archive.path;
        shownByPage() = archive;
        extractionReceiver() = std::move(receiver);
        const bool shown = showArchiveWindow(identifier, storyboard);
        // The window took them; one opened later from elsewhere reports to nobody, and takes its
        // archive as it finds it.
        extractionReceiver().reset();
        shownByPage().reset();
        return shown;
    };
}

}  // namespace sweepora
