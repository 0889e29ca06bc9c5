#include "App/Screens/WiFi/WIFIWindowEjectViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/WiFi/Flow/KnownNetworkList.h"
#include "App/Screens/WiFi/WIFIInfoViewController.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr platform::Size contentSize{400, 200};

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

}  // namespace

std::shared_ptr<WIFIWindowController>& WIFIWindowController::windowController() {
    static std::shared_ptr<WIFIWindowController> published;
    return published;
}

void WIFIWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    WIFIInfoWindowController::followAppearance(*this);
    windowController() = std::static_pointer_cast<WIFIWindowController>(shared_from_this());
}

std::string& WIFIWindowEjectViewController::ssid() {
    static std::string name;
    return name;
}

std::string& WIFIWindowEjectViewController::macAddress() {
    static std::string address;
    return address;
}

void WIFIWindowEjectViewController::open(const std::string& network, const std::string& address,
                                         const std::shared_ptr<NetworkJoinObserver>& opener) {
    ssid() = network;
    macAddress() = address;
    const auto controller = SceneLoader::instantiateAs<WIFIWindowController>("proToolKitModel", "WIFIWindowController");
    if (!controller) return;
    if (const auto sheet =
            std::dynamic_pointer_cast<WIFIWindowEjectViewController>(controller->window()->contentViewController()))
        sheet->reloadController = opener;
    controller->showWindow();
}

void WIFIWindowEjectViewController::loadView() {
    auto page = platform::View::make({{0, 0}, contentSize});
    titleTextField = hidestyle::caption({24, 140, 352, 30});
    enterPasswordTextField = platform::TextField::make({24, 96, 352, 28});
    enterPasswordTextField->isSecure = true;
    messageTextField = hidestyle::caption({24, 66, 352, 22});
    cancelBtnBg = platform::View::make({136, 16, 110, 36});
    cancelBtn = platform::Button::make({136, 16, 110, 36});
    okBtnBg = platform::View::make({266, 16, 110, 36});
    okBtn = platform::Button::make({266, 16, 110, 36});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             titleTextField, enterPasswordTextField, messageTextField, cancelBtnBg, cancelBtn, okBtnBg, okBtn})
        page->addSubview(view);
    const std::weak_ptr<WIFIWindowEjectViewController> weak = sharedAs<WIFIWindowEjectViewController>();
    okBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->okAction();
    };
    cancelBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->cancelAction();
    };
    enterPasswordTextField->action = okBtn->action;
    platform::ViewController::setView(page);
}

void WIFIWindowEjectViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setWindowWithoutTitle();
    setView();
}

void WIFIWindowEjectViewController::setWindowWithoutTitle() {
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
}

void WIFIWindowEjectViewController::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("wifi_speedview_bg_color"));
    titleTextField->setStringValue(local("Enter the password of") + " " + ssid());
    UIUtil::setTextAttribute(*titleTextField, UIInfo::nsMyUI("wifi_sweepview_subview_toptitle_font"),
                             platform::TextAlignment::left);
    enterPasswordTextField->placeholderString = local("WiFi Password");
    UIUtil::setTextAttribute(*messageTextField, UIInfo::nsMyUI("wifi_sweepview_tableview_title_font"),
                             platform::TextAlignment::left);
    hidestyle::passcodeField(*enterPasswordTextField);
    hidestyle::actionButton(*okBtnBg, *okBtn, local(joining_ ? "Joining" : "Join"), "clean_junkfile_btnbg_gradual",
                            "clean_scan_button_font");
    hidestyle::actionButton(*cancelBtnBg, *cancelBtn, local("Cancel"), "detail_detail_unselect_row_gradual",
                            "wifi_sweepview_tableview_title_font");
    okBtn->setEnabled(!joining_);
}

// The join runs off the main thread, since associating can take many seconds and the window would
// freeze. A failed join keeps the sheet open with its reason: closing it silently would read as a
// join that worked, and the typed password would be lost with it.
void WIFIWindowEjectViewController::okAction() {
    if (joining_) return;
    joining_ = true;
    messageTextField->setStringValue("");
    setView();
    const std::weak_ptr<WIFIWindowEjectViewController> weak = sharedAs<WIFIWindowEjectViewController>();
    KnownNetworkList::join(ssid(), enterPasswordTextField->stringValue(), macAddress(), [weak](const std::string& failure) {
        const auto self = weak.lock();
        if (!self) return;
        self->joining_ = false;
        if (failure.empty()) {
            if (self->reloadController) self->reloadController->joined();
            self->close();
            return;
        }
        self->messageTextField->setStringValue(local(failure));
        self->setView();
    });
}

void WIFIWindowEjectViewController::cancelAction() { close(); }

void WIFIWindowEjectViewController::close() {
    if (const auto window = view()->window()) window->close();
}

}  // namespace sweepora
