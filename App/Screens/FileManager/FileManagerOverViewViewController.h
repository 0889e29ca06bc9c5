#pragma once
#include <memory>

#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The shredder window: made once per process and shown again through `windowController`.
class FileManagerShredWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<FileManagerShredWindowController>& windowController();
    void windowDidLoad() override;
};

// The file manager's first page: View Files slides to the file viewer, Crush File shows the
// shredder window.
class FileManagerOverViewViewController : public ToolKitLandingPage {
public:
    std::shared_ptr<BtnView>& viewFileBtn = leftBtn;
    std::shared_ptr<BtnView>& shredBtn = rightBtn;

    // Crush File: the one shredder window, made on first use.
    void watchShredView();

protected:
    Texts texts() const override {
        return {"File Manager", "File details, digests and shredding", "file_manager", "View Files", "Crush File"};
    }
    void leftAction() override;
    void rightAction() override { watchShredView(); }
};

}  // namespace sweepora
