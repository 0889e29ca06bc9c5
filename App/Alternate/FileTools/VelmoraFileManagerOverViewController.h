#pragma once
#include <memory>

#include "App/Alternate/FileTools/FileToolsLayout.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/FileManager/ShredderController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/DestinationView.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class WatchBtnView;

// The file manager's first screen: one file or folder is chosen by a drop or from an open panel and
// previewed; "View Files" opens the viewer tab on it, "Shred Files" shreds it where it lies through
// the helper, once confirmed. The shred itself is the shared shredder's.
class VelmoraFileManagerOverViewController : public VelmoraToolkitSuperViewController,
                                             public ShredderDialogs,
                                             public DestinationViewDelegate,
                                             public SwitchLanguageProtocol {
public:
    static constexpr const char* viewerIdentifier = "VelmoraFileManagerWatchFileViewController";
    static constexpr const char* promptText = "Please add the file here .";

    FileToolsLayout::Head head;
    std::shared_ptr<DestinationView> dropView;
    std::shared_ptr<platform::ImageView> dropImageView;
    std::shared_ptr<platform::TextField> scanPath;
    std::shared_ptr<WatchBtnView> watchBtn, shredBtn;
    // The chosen item's preview, shown in place of `dropImageView`.
    std::shared_ptr<platform::ImageView> currentDropSubView;
    ShredderController shredder{*this};

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { setView(); }
    // A drop or a panel choice, taken once the event is over; the first item is chosen.
    void processURL(const std::vector<platform::URL>& urls) override;
    void update() override { updateChosen(); }
    void watchAction();
    void shredAction() { shredder.shredFilesAction(); }

private:
    void setView();
    // The preview, the path and the shred button from the chosen item.
    void updateChosen();
};

}  // namespace sweepora
