/*
 * Lets the user pick the folder for the duplicate and similar-picture finders and styles the
 * button that asks for it. The answer arrives in the sheet's handler after choose has returned,
 * and goes straight to the service of the given kind; nothing is kept here.
 */
#include "App/Screens/Clean/Scan/ScanFolderChoice.h"

#include <filesystem>

#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/SimilarService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::ScanFolderChoice {

bool offered(FeatureKind kind) { return kind == FeatureKind::Similar || kind == FeatureKind::Duplicate; }

void setTitle(platform::Button& button) {
    const std::string title = SwitchLanguageService::getLocalString("Select Scan Path");
    // The tool tip keeps the whole title readable where the button shows it shrunk.
    button.toolTip = title;
    UIUtil::setBtnAttribute(button, title, UIInfo::nsMyUI("clean_rescan_font"));
    // A longer translation shrinks to the button rather than being cut at both ends.
    button.setAttributedTitle(UIUtil::fittedToWidth(button.attributedTitle(), button.frame().width() - 16));
}

void choose(const std::shared_ptr<platform::Window>& window, FeatureKind kind) {
    if (!offered(kind)) return;
    auto panel = platform::OpenPanel::make();
    panel->allowsMultipleSelection = false;
    panel->canChooseFiles = false;
    panel->canChooseDirectories = true;
    panel->directoryURL = platform::URL::fileURLWithPath(std::filesystem::current_path().string());
    // The handler holds the panel so that its URL can still be read when the sheet ends.
    panel->beginSheetModal(window, [panel, kind](long response) {
        // The folder is taken as the panel names it.
        if (response != platform::modalResponseOK || !panel->url()) return;
        const std::string folder = panel->url()->path();
        if (folder.empty()) return;
        if (kind == FeatureKind::Duplicate) DuplicateService::setScanPath(folder);
        if (kind == FeatureKind::Similar) SimilarService::setPath(folder);
    });
}

}  // namespace sweepora::ScanFolderChoice
