#pragma once
#include <memory>
#include <vector>

#include "App/Screens/Archive/ArchivePageController.h"
#include "App/Screens/Archive/DecompressionSignleViewDelete.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace platform {
class GradientLayer;
}

namespace sweepora {

// Marks the item icons the archive page lays into its drop area, so that a reset finds them.
class DecompressionImageView : public platform::ImageView {
public:
    using ImageView::ImageView;
};

// The archive tool's page: a drop area for one item, the output path and the action button.
// What it does is the ArchivePageController's; the page draws it.
class DecompressionViewController : public ToolKitSuperViewController,
                                    public ArchivePageViewProtocol,
                                    public DestinationViewDelegate,
                                    public SwitchLanguageProtocol,
                                    public DecompressionSignleViewDelete {
public:
    DecompressionViewController();

    std::shared_ptr<platform::View> dropCustomView;
    std::shared_ptr<platform::ImageView> dropEdgeImageView;
    std::shared_ptr<platform::TextField> destinationDescTextField;
    std::shared_ptr<platform::ImageView> destinationImageView;
    std::shared_ptr<DestinationView> destinationView;
    std::shared_ptr<platform::TextField> titleLabel, descLabel;
    std::shared_ptr<platform::Button> choosePath;
    std::shared_ptr<platform::TextField> decompressionTextField;
    std::shared_ptr<platform::TextField> DecompressionDescLabel;
    std::shared_ptr<ScanBtnBGView> archiveBtnBgView;
    std::shared_ptr<BtnView> archiveBtn;
    std::shared_ptr<HomeBackView> backBtn;
    std::shared_ptr<platform::View> darkTopShadowView;
    std::shared_ptr<platform::GradientLayer> archiveBGLayer;
    ArchivePageController archive;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void SwitchLanguage() override { setView(); }
    void setView();
    void setDescLabel();
    void unRarAction();
    void choosePathAction();

    void processURL(const std::vector<platform::URL>& urls) override;
    void done(bool reuslt) override { archive.done(reuslt); }
    void update() override;
    void alert(const std::string& title, const std::string& text) override;

    // The item icons in the drop area, oldest first.
    std::vector<std::shared_ptr<DecompressionImageView>> itemIcons() const;

private:
    void removeItemIcons();
};

}  // namespace sweepora
