#pragma once
#include <memory>
#include <optional>

#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Widgets/EnterCallBackTextField.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The driver install guide: links to the FUSE download and project pages, the command that
// installs Debian's ntfs-3g package, and the installed ntfs-3g program shown in the file manager.
class USBGuideViewController : public ToolKitSuperViewController {
public:
    std::shared_ptr<platform::TextField> titleLabel;
    std::shared_ptr<EnterCallBackTextField> downloadLine1, downloadLine2, autoInstallNTFS3G, showNTFSFolder;

    void loadView() override;
    void viewWillAppear() override;

    static void openWeb(const std::optional<platform::URL>& path);
    // Tells the command that installs the driver.
    static void autoInstallNTFS3GAction();
    // Shows the installed driver program in the file manager, or says it is not installed.
    static void openNTFSFolder();
};

}  // namespace sweepora
