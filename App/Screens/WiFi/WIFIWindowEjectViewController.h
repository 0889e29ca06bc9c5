#pragma once
#include <memory>
#include <string>

#include "App/Screens/WiFi/NetworkJoinObserver.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The join sheet's window; the one loaded last is kept in `windowController`.
class WIFIWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<WIFIWindowController>& windowController();
    void windowDidLoad() override;
};

// The join sheet: the password of one network, typed and passed on exactly as typed. After a join
// that activated a connection the network joins the cache (never its password), the opener lists
// again and the sheet closes; a failed join says why and stays for another try.
class WIFIWindowEjectViewController : public ToolKitSuperViewController, public SwitchLanguageProtocol {
public:
    // The network to join, set by the opener before the window loads.
    static std::string& ssid();
    static std::string& macAddress();

    std::shared_ptr<platform::TextField> titleTextField, enterPasswordTextField, messageTextField;
    std::shared_ptr<platform::Button> okBtn, cancelBtn;
    std::shared_ptr<platform::View> okBtnBg, cancelBtnBg;
    std::shared_ptr<NetworkJoinObserver> reloadController;

    // Opens a new sheet for the network, with `opener` to list again after a join.
    static void open(const std::string& ssid, const std::string& macAddress,
                     const std::shared_ptr<NetworkJoinObserver>& opener);

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { setView(); }
    void setWindowWithoutTitle();
    void okAction();
    void cancelAction();
    bool joining() const { return joining_; }

private:
    void setView();
    void close();
    bool joining_ = false;
};

}  // namespace sweepora
