#include "App/Screens/Ntfs/USBOverViewViewController.h"

#include "App/Model/AppModuleService.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Service/Ntfs/NtfsDrivers.h"
#include "App/UI/Widgets/EnterCallBackTextField.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/Workspace.h"

namespace sweepora {

using hidetext::local;

USBOverViewViewController::USBOverViewViewController() : driversReady(NtfsDrivers::ready) {}

void USBOverViewViewController::watchAction() {
    if (driversReady()) {
        // Without a feature the routing key is "Detail", which no tab has: nothing moves.
        const auto shown = feature();
        ToolKitHosting::slide(*this, shown ? shown->title : std::string(), statusEnum::detail,
                              platform::transitionSlideLeft);
        return;
    }
    platform::Alert alert;
    alert.alertStyle = platform::Alert::Style::warning;
    alert.messageText = local("Fail");
    // Linux has no OSXFUSE: what is missing is the distribution's ntfs-3g package and FUSE.
    alert.informativeText = local("Please install the ntfs-3g package and FUSE");
    alert.addButton(local("Guide"))->setKeyEquivalent("");
    alert.addButton(local("OK"))->setKeyEquivalent("\r");
    if (alert.runModal() != platform::alertFirstButtonReturn) return;
    const auto link =
        platform::URL::fromString(SettingInfo::valueOf(AppModuleService::companyName() + "ntfs-guide_link"));
    // Only a web address is opened: a settings value naming a local file would have it run.
    if (link && EnterCallBackTextField::isWebLink(*link)) platform::Workspace::openURL(link->absoluteString());
}

void USBOverViewViewController::showVolumes() { USBWindows::showVolumes(); }

}  // namespace sweepora
