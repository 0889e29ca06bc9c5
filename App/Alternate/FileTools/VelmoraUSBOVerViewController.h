#pragma once
#include <memory>

#include "App/Alternate/FileTools/FileToolsLayout.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
}

namespace sweepora {

class WatchBtnView;

// The NTFS tool's first screen: the feature's picture, title and description, and "Write", which
// opens a new volume window.
class VelmoraUSBOVerViewController : public VelmoraToolkitSuperViewController, public SwitchLanguageProtocol {
public:
    static constexpr const char* volumeWindowIdentifier = "VelmoraUSBWindowController";

    FileToolsLayout::Head head;
    std::shared_ptr<platform::ImageView> imageView;
    std::shared_ptr<WatchBtnView> writeBtn;

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { setView(); }
    void writeAction();

private:
    void setView();
};

}  // namespace sweepora
