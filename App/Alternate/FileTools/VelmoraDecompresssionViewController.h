#pragma once
#include <memory>

#include "App/Alternate/FileTools/FileToolsLayout.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Archive/ArchivePageController.h"
#include "App/Screens/Archive/DecompressionSignleViewDelete.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/DestinationView.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class WatchBtnView;

// The archive tool's first screen: an item dropped or picked is extracted in a new extraction
// window when its name says it is an archive, else packed here into a RAR archive beside it. What
// it does is the shared archive page controller's; this screen draws it.
class VelmoraDecompresssionViewController : public VelmoraToolkitSuperViewController,
                                            public ArchivePageViewProtocol,
                                            public DestinationViewDelegate,
                                            public DecompressionSignleViewDelete,
                                            public SwitchLanguageProtocol {
public:
    static constexpr const char* extractionWindowIdentifier = "VelmoraDecompressionWindowController";

    VelmoraDecompresssionViewController();

    FileToolsLayout::Head head;
    std::shared_ptr<DestinationView> destinationView;
    std::shared_ptr<platform::ImageView> destinationImageView;
    std::shared_ptr<platform::TextField> dropBottomLabel, DecompressionDescLabel, decompressionTextField;
    std::shared_ptr<platform::Button> choosePath;
    std::shared_ptr<WatchBtnView> unrarBtn;
    // The chosen item's icon, on the drop area's picture.
    std::shared_ptr<platform::ImageView> itemIcon;
    ArchivePageController archive;

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { setView(); }
    void processURL(const std::vector<platform::URL>& urls) override;
    void done(bool reuslt) override { archive.done(reuslt); }
    void update() override;
    void alert(const std::string& title, const std::string& text) override;
    void unRarAction();
    // An open panel for one file or folder, which becomes the item.
    void choosePathAction();

private:
    void setView();
};

}  // namespace sweepora
