#pragma once
#include <functional>

#include "App/Screens/Hide/ToolKitLandingPage.h"

namespace sweepora {

// The NTFS tool's first page: Write checks that FUSE and the NTFS-3G driver are installed and
// slides to the disk browser, or says what is missing and offers the guide; Eject shows the window
// of mounted removable volumes.
class USBOverViewViewController : public ToolKitLandingPage {
public:
    std::shared_ptr<BtnView>& viewFileBtn = leftBtn;
    std::shared_ptr<BtnView>& ejectBtn = rightBtn;
    // Whether the tool can write; the installed drivers unless a test says otherwise.
    std::function<bool()> driversReady;

    USBOverViewViewController();
    // Write: the driver check.
    void watchAction();
    // Eject: the mounted-volume window.
    void showVolumes();

protected:
    // The feature's title and description; none, with the drop picture, outside a feature window.
    Texts texts() const override {
        const auto shown = feature();
        Texts words{shown ? shown->title : std::string(), "", "ntfs", "Write", "Eject"};
        words.translatesHomeTip = false;
        words.noFeatureImage = "destination";
        return words;
    }
    void leftAction() override { watchAction(); }
    void rightAction() override { showVolumes(); }
};

}  // namespace sweepora
