#pragma once
#include <memory>

#include "App/Screens/FileManager/ShredderController.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The shredder window's page: a drop area for one file or folder and the Crush button. What it does
// is the ShredderController's; the page only draws it.
class FileManagerShredViewController : public ToolKitSuperViewController,
                                       public ShredderDialogs,
                                       public DestinationViewDelegate {
public:
    FileManagerShredViewController() : shredder(*this) {}

    std::shared_ptr<platform::View> leftCustomView, rightCustomView;
    std::shared_ptr<DestinationView> destinationView;
    std::shared_ptr<platform::ImageView> dropImageView;
    std::shared_ptr<platform::TextField> dropDescTextField, titleTextField, descTextField, shredStatusTextField;
    std::shared_ptr<platform::View> shredBtnBgView;
    std::shared_ptr<BtnView> shredBtn;
    std::shared_ptr<HomeBackView> homeBtn;
    ShredderController shredder;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void setView();

    void processURL(const std::vector<platform::URL>& urls) override { shredder.processURL(urls); }
    void update() override;
};

}  // namespace sweepora
