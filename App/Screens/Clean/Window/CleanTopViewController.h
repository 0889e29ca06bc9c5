#pragma once
#include <memory>

#include "App/Shell/Base/CleanSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

// Top bar of a clean window: the logo and the feature's title, on white in the light look and on
// the top gradient in the dark one.
class CleanTopViewController : public CleanSuperViewController, public SwitchLanguageProtocol {
public:
    std::weak_ptr<platform::ImageView> logoImageView;
    std::weak_ptr<platform::TextField> featureTitle;

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { viewWillAppear(); }
};

}  // namespace sweepora
