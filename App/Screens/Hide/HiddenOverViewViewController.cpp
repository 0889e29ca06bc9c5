#include "App/Screens/Hide/HiddenOverViewViewController.h"

#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {
constexpr platform::Size pageSize{900, 540};
}

void HiddenOverViewViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    logoImageView = platform::ImageView::make({386, 330, 128, 128});
    titleTextField = hidestyle::caption({150, 280, 600, 34});
    descTextField = hidestyle::caption({150, 246, 600, 24});
    hideBtnBg = platform::View::make({250, 150, 180, 44});
    hideBtn = std::make_shared<BtnView>(platform::Rect{250, 150, 180, 44});
    encryptBtnBg = platform::View::make({470, 150, 180, 44});
    encryptBtn = std::make_shared<BtnView>(platform::Rect{470, 150, 180, 44});
    backBtn = std::make_shared<HomeBackView>(platform::Rect{16, 492, 32, 32});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{logoImageView, titleTextField, descTextField,
                                                                          hideBtnBg, hideBtn, encryptBtnBg, encryptBtn, backBtn})
        page->addSubview(view);
    const std::weak_ptr<HiddenOverViewViewController> weak = sharedAs<HiddenOverViewViewController>();
    hideBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->openPasscodeWindow(0);
    };
    encryptBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->openPasscodeWindow(1);
    };
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    platform::ViewController::setView(page);
}

void HiddenOverViewViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
}

void HiddenOverViewViewController::viewDidAppear() {
    ToolKitSuperViewController::viewDidAppear();
    const auto window = view()->window();
    if (!window || windowClosing_) return;
    windowClosing_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Window::willCloseNotification, window.get(), [](const platform::Notification&) {
            HideService::removeTempPath();
            HideService::clearPassword();
        });
}

void HiddenOverViewViewController::setView() {
    const auto container = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(parent());
    const auto root = container ? container->rootViewController() : nullptr;
    const auto window = root ? root->windowDelegate() : nullptr;
    const auto feature = window ? window->featureInfo() : std::nullopt;
    titleTextField->setStringValue(hidetext::local("Hide And Encrypt"));
    descTextField->setStringValue(
        hidetext::local(feature ? feature->description : std::string("Hide and encrypt files behind a passcode")));
    UIUtil::setTextAttribute(*titleTextField, UIInfo::nsMyUI("filemanager_view_title_font"), platform::TextAlignment::center);
    UIUtil::setTextAttribute(*descTextField, UIInfo::nsMyUI("filemanager_view_desc_font"), platform::TextAlignment::center);
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    logoImageView->setImage(platform::Image::named(feature && platform::Image::named("l" + feature->image)
                                                       ? "l" + feature->image
                                                       : std::string("hide")));
    hidestyle::actionButton(*hideBtnBg, *hideBtn, hidetext::local("Hide"), "clean_junkfile_btnbg_gradual",
                            "clean_scan_button_font");
    hidestyle::actionButton(*encryptBtnBg, *encryptBtn, hidetext::local("Encrypt"), "clean_junkfile_btnbg_gradual",
                            "clean_scan_button_font");
    backBtn->setBordered(false);
    backBtn->setImage(platform::Image::named("Home"));
    backBtn->toolTip = hidetext::local("Back to Home");
}

void HiddenOverViewViewController::backAction() { backToMainWindow(view()->window()); }

void HiddenOverViewViewController::openPasscodeWindow(int kind) {
    HideSetPasscodeViewController::kind = kind;
    auto controller = HideSetPasscodeWindowController::windowController();
    if (!controller)
        controller = SceneLoader::instantiateAs<HideSetPasscodeWindowController>("proToolKitModel",
                                                                                 "HideSetPasscodeWindowController");
    if (!controller) return;
    if (const auto screen = std::dynamic_pointer_cast<HideSetPasscodeViewController>(controller->window()->contentViewController()))
        screen->controller = sharedAs<HiddenOverViewViewController>();
    // A sheet on the hider's window: it cannot fall behind it.
    if (const auto window = view()->window())
        window->beginSheet(controller->window(), {});
    else
        controller->showWindow();
}

}  // namespace sweepora
