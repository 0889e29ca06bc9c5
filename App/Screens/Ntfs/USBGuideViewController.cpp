/*
 * Builds a page of four clickable text links about the NTFS driver and handles their clicks. The
 * views are laid out once in loadView, while texts, colours, handlers and link targets are filled
 * in at each appearance. Two links open web addresses read from the settings; the other two ignore
 * the URL they are handed and show an install command or the driver program's place on disk. The
 * handlers use no page state, so they can run without reaching back into the controller.
 */
#include "App/Screens/Ntfs/USBGuideViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Service/Ntfs/NtfsDrivers.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Foundation/ProgramPaths.h"

namespace sweepora {

using hidetext::local;

namespace {
// The description's font in a link's blue, lighter on a dark page so that it stays readable.
MyUI linkFont() {
    // Works on a copy, so the shared style keeps its own colour. Dark gives 115, 165, 255 and any
    // other model 0, 0, 255.
    auto font = UIInfo::nsMyUI("filemanager_view_desc_font");
    const bool dark = UIInfo::colorModel() == "Dark";
    font.red = dark ? 115 : 0;
    font.green = dark ? 165 : 0;
    font.blue = 255;
    return font;
}
}  // namespace

void USBGuideViewController::loadView() {
    auto page = platform::View::make({0, 0, 420, 260});
    titleLabel = hidestyle::caption({20, 200, 380, 30});
    downloadLine1 = std::make_shared<EnterCallBackTextField>(platform::Rect{40, 156, 340, 22});
    downloadLine2 = std::make_shared<EnterCallBackTextField>(platform::Rect{40, 122, 340, 22});
    autoInstallNTFS3G = std::make_shared<EnterCallBackTextField>(platform::Rect{40, 88, 340, 22});
    showNTFSFolder = std::make_shared<EnterCallBackTextField>(platform::Rect{40, 54, 340, 22});
    page->addSubview(titleLabel);
    for (const auto& link : {downloadLine1, downloadLine2, autoInstallNTFS3G, showNTFSFolder}) {
        link->isEditable = link->isSelectable = link->isBezeled = false;
        link->drawsBackground = false;
        page->addSubview(link);
    }
    // The qualified name picks the base class's setter directly, past any override or nearer
    // function of the same name.
    platform::ViewController::setView(page);
}

void USBGuideViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    // The view may have no window yet, in which case the styling is skipped.
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    titleLabel->setStringValue(local("Install the NTFS driver"));
    UIUtil::setTextAttribute(*titleLabel, UIInfo::nsMyUI("filemanager_view_title_font"), platform::TextAlignment::center);
    const std::tuple<std::shared_ptr<EnterCallBackTextField>, const char*,
                     std::function<void(const std::optional<platform::URL>&)>>
        links[] = {
            {downloadLine1, "Download FUSE", openWeb},
            {downloadLine2, "FUSE project page", openWeb},
            {autoInstallNTFS3G, "Install ntfs-3g", [](const auto&) { autoInstallNTFS3GAction(); }},
            {showNTFSFolder, "Show the ntfs-3g program", [](const auto&) { openNTFSFolder(); }},
        };
    // Runs again at each appearance, so a changed language or colour model shows up then;
    // assigning callBack replaces the earlier handler instead of adding a second.
    for (const auto& [link, text, handler] : links) {
        link->setStringValue(local(text));
        UIUtil::setTextAttribute(*link, linkFont(), platform::TextAlignment::left);
        link->callBack = handler;
    }
    downloadLine1->path = platform::URL::fromString(SettingInfo::valueOf("ntfs-fuse_download_link"));
    downloadLine2->path = platform::URL::fromString(SettingInfo::valueOf("ntfs-fuse_home_link"));
}

// A missing path or one that is not a web link makes the click do nothing, without a message.
void USBGuideViewController::openWeb(const std::optional<platform::URL>& path) {
    if (path && EnterCallBackTextField::isWebLink(*path)) platform::Workspace::openURL(path->absoluteString());
}

// Installs nothing itself: it only shows the command for the user to run.
void USBGuideViewController::autoInstallNTFS3GAction() {
    UIUtil::dialogAlert(local("To install the driver, run in a terminal:"),
                        std::string("sudo apt-get install ") + NtfsDrivers::packageName + " fuse3");
}

void USBGuideViewController::openNTFSFolder() {
    const auto program = platform::ProgramPaths::pathFor(NtfsDrivers::packageName);
    // Captures nothing, so the copy held by the callback below stays valid after this function
    // returns.
    const auto failed = [] {
        platform::Alert alert;
        alert.messageText = local("Install Fail");
        alert.icon = platform::Image::named("AppIcon");
        alert.addButton(local("OK"));
        alert.runModal();
    };
    // The empty test must come first, since the second test dereferences the path.
    if (!program || !NtfsDrivers::isDriverProgram(*program)) return failed();
    platform::Workspace::selectFile(*program, [failed](bool shown) {
        if (!shown) failed();
    });
}

}  // namespace sweepora
