#pragma once
#include <memory>

#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/CompressController.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The compress window's sheet: the prompt, an optional password and the button. It packs the item
// of the service request that opened it.
class CompressSingleViewViewController : public ToolKitSuperViewController, public CompressViewProtocol, public ArchiveSheet {
public:
    CompressSingleViewViewController();

    std::shared_ptr<platform::ProgressIndicator> progressIndicator;
    std::shared_ptr<platform::Button> doneBtn;
    std::shared_ptr<platform::TextField> passcodeTitleField, passwordTextField;
    CompressController compress;

    void loadView() override;
    void viewDidAppear() override;
    void doneAction() { compress.createRAR(passwordTextField->stringValue()); }

    void setBusy(bool busy) override;
    void alert(const std::string& title, const std::string& text) override;
    void closeWindow() override;
    void restyle() override;
};

}  // namespace sweepora
