#pragma once
#include <memory>

#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

namespace sweepora {

class ToolKitRootViewController;

// Top bar of a toolkit window: the toolkit module's title on a button with the logo, on a white
// background in the light look and a diagonal gradient in the dark one.
class ToolKitTopViewController : public ToolKitSuperViewController, public SwitchLanguageProtocol {
public:
    std::weak_ptr<platform::Button> logoBtn;
    std::weak_ptr<platform::TextField> productName;
    std::weak_ptr<platform::Button> modelBtn;
    // The parent root view, taken at the first appearance.
    std::shared_ptr<ToolKitRootViewController> rootViewController() const { return rootViewController_.lock(); }

    void loadView() override;
    void viewWillAppear() override;
    void setTopBtn();
    void updateWindowStyleView();
    void SwitchLanguage() override { setTopBtn(); }

private:
    std::weak_ptr<ToolKitRootViewController> rootViewController_;
};

}  // namespace sweepora
