#pragma once
#include <memory>

#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/ExtractionController.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The extraction window's page: the progress view, and the password view of a protected RAR
// archive. It works on the archive and reports to the receiver that were set when it was made.
class DecompressionSignleViewController : public ToolKitSuperViewController,
                                          public ExtractionViewProtocol,
                                          public ArchiveSheet {
public:
    DecompressionSignleViewController();

    std::shared_ptr<platform::View> enterPasscodeView;
    std::shared_ptr<platform::ProgressIndicator> progressIndicator;
    std::shared_ptr<platform::Button> doneBtn;
    std::shared_ptr<platform::TextField> passcodeTitleField, passwordTextField, passcodeDescTextField;
    std::shared_ptr<platform::View> defaultView;
    std::shared_ptr<platform::TextField> defaultpasswordTextField;
    std::shared_ptr<platform::ProgressIndicator> defaultProgressIndicator;
    ExtractionController extraction;

    void loadView() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void doneAction() { extraction.doneAction(passwordTextField->stringValue()); }

    void setView(bool isPassword) override;
    void setProgress(double fraction) override { progressIndicator->setDoubleValue(fraction); }
    bool confirm(const std::string& title, const std::string& text) override;
    void closeWindow() override;
    void restyle() override;
};

}  // namespace sweepora
