#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class NewBackBtnView;
class WatchBtnView;

// The WiFi analyser's first screen: the feature's title, description and picture, the joined
// network's name, and Analyzer, which opens the analyser once and shows it again after.
class VelmoraWiFiOverViewController : public VelmoraToolkitSuperViewController, public SwitchLanguageProtocol {
public:
    std::shared_ptr<platform::TextField> backTitle, titleLabel, descLabel, currentWifiLabel;
    std::shared_ptr<platform::ImageView> imageView;
    std::shared_ptr<WatchBtnView> analyzerBtn;
    std::shared_ptr<NewBackBtnView> backBtn;

    // The feature's number; -1 without a feature.
    int finder() const;

    void loadView() override;
    void viewWillAppear() override;
    void setView();
    void analysisAction();
    void SwitchLanguage() override { setView(); }

private:
    void showNetworkName(const std::string& name);
    // A name read for an earlier setView() is dropped.
    unsigned generation_ = 0;
};

}  // namespace sweepora
