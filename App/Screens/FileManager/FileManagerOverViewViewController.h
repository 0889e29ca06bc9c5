#pragma once
#include <memory>

#include "App/Screens/FileManager/ShredderController.h"
#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "App/UI/Widgets/DestinationView.h"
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
// shredder window. An item dropped on the picture is shredded in place instead: Crush File then
// shreds it, once confirmed.
class FileManagerOverViewViewController : public ToolKitLandingPage, public ShredderDialogs, public DestinationViewDelegate {
public:
    std::shared_ptr<BtnView>& viewFileBtn = leftBtn;
    std::shared_ptr<BtnView>& shredBtn = rightBtn;
    std::shared_ptr<DestinationView> destinationView;
    // The item dropped, or the drop hint.
    std::shared_ptr<platform::TextField> dropDescTextField;
    ShredderController shredder{*this};

    void loadView() override;
    void viewWillAppear() override;
    void processURL(const std::vector<platform::URL>& urls) override { shredder.processURL(urls); }
    void update() override;
    void SwitchLanguage() override { update(); }
    // Crush File: the one shredder window, made on first use.
    void watchShredView();
    // A new shredder window, which Crush File shows from then on.
    void countWordAction();
    // Shreds the dropped item in place.
    void shredAction() { shredder.shredFilesAction(); }

protected:
    Texts texts() const override {
        return {"File Manager", "File details, digests and shredding", "file_manager", "View Files", "Crush File"};
    }
    void leftAction() override;
    void rightAction() override;

private:
    // The dropped item and the job's state, over the page's look.
    void showChosen();
};

}  // namespace sweepora
