/*
 * Builds the passcode page by hand, shows the panel that fits the vault's state and, once a
 * passcode is accepted, slides the tab container behind the window to the hidden items. `loadView`
 * makes both panels and wires them; `setView` then styles only the one `showState` picks.
 * `setView` runs at each appearance and again on a theme or language change, so it must stay
 * repeatable. The typed text lives in the fields until the screen disappears.
 */
#include "App/Screens/Hide/HideSetPasscodeViewController.h"

#include "App/Screens/Hide/HiddenOverViewViewController.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ViewSlide.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr platform::Size screenSize{460, 300};
// Both state panels share this frame. It spans y 90 to 300, the top of the page, which leaves the
// lower 90 points to the confirm button.
const platform::Rect stateFrame{0, 90, 460, 210};

}  // namespace

// Every part of both states is created here, whichever one is shown later, because `showState` can
// change its answer between two appearances of the same screen.
void HideSetPasscodeViewController::loadView() {
    auto page = platform::View::make({{0, 0}, screenSize});
    firstEnterPasscodeCustomView = platform::View::make(stateFrame);
    firstEnterPasscodeTextField = hidestyle::caption({40, 150, 380, 20});
    // The secure and clear twins share one frame, so swapping them moves nothing. The eye is
    // centred on them: 116 + 30 / 2 and 119 + 24 / 2 are both 131. Its right edge, 388 + 32 = 420,
    // meets the caption's, 40 + 380.
    fisrtEnterSercurePasscodeLabel = passcodeTwin({40, 116, 340, 30}, true);
    firstEnterPasscodeLabel = passcodeTwin({40, 116, 340, 30}, false);
    firstEnterShowOrHideBtn = eyeButton({388, 119, 32, 24});
    fisrtReenterPasscodeTextField = hidestyle::caption({40, 74, 380, 20});
    firstReenterSercurePasscodeLabel = passcodeTwin({40, 40, 340, 30}, true);
    firstReenterPasscodeLabel = passcodeTwin({40, 40, 340, 30}, false);
    firstReenterShowOrHideBtn = eyeButton({388, 43, 32, 24});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             firstEnterPasscodeTextField, fisrtEnterSercurePasscodeLabel, firstEnterPasscodeLabel, firstEnterShowOrHideBtn,
             fisrtReenterPasscodeTextField, firstReenterSercurePasscodeLabel, firstReenterPasscodeLabel,
             firstReenterShowOrHideBtn})
        firstEnterPasscodeCustomView->addSubview(view);

    defaultView = platform::View::make(stateFrame);
    defaultDescTextField = hidestyle::caption({40, 150, 380, 24});
    defaultEnterPasswordTextFiled = hidestyle::caption({40, 100, 380, 20});
    defaultSecureTextField = passcodeTwin({40, 64, 340, 30}, true);
    defaultTextField = passcodeTwin({40, 64, 340, 30}, false);
    defaultShowOrHideBtn = eyeButton({388, 67, 32, 24});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             defaultDescTextField, defaultEnterPasswordTextFiled, defaultSecureTextField, defaultTextField, defaultShowOrHideBtn})
        defaultView->addSubview(view);

    // The gradient view and the button have the same frame. The button is added to the page last,
    // so it lies above its background and its title stays visible.
    confirmBgView = platform::View::make({150, 30, 160, 40});
    confirmBtn = std::make_shared<BtnView>(platform::Rect{150, 30, 160, 40});
    for (const auto& view : {firstEnterPasscodeCustomView, defaultView, confirmBgView}) page->addSubview(view);
    page->addSubview(confirmBtn);

    platform::ViewController::setView(page);
    // Comes last because the wiring reaches into the toggles, inputs and button made above; they
    // have to exist by then.
    wireForm(sharedAs<HideSetPasscodeViewController>());
}

void HideSetPasscodeViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
    setWindowWithoutTitle();
}

// Closing the window wipes the inputs whether or not a passcode was confirmed, so a screen shown
// again starts empty.
void HideSetPasscodeViewController::viewDidDisappear() {
    ToolKitSuperViewController::viewDidDisappear();
    emptyPasscodeFields();
}

void HideSetPasscodeViewController::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    // Asked anew on each call: once the vault exists, the next appearance takes the other branch
    // and shows the single input.
    const bool setting = showState();
    auto& container = setting ? *firstEnterPasscodeCustomView : *defaultView;
    container.setWantsLayer(true);
    // A new gradient layer is made each time, so its colours follow the current theme and its size
    // the panel's present bounds.
    container.setLayer(UIUtil::getLayer(container.bounds(), UIInfo::nsGradualColor("hide_setpascode_topview_bg_gradual"),
                                        {0, 1}, {0, 0}, {1, 0}));
    const auto captionFont = UIInfo::nsMyUI("hide_enterPasswordTopCUstomViewTextFiled_font");
    if (setting) {
        firstEnterPasscodeTextField->setStringValue(hidetext::local("Enter Password :"));
        fisrtReenterPasscodeTextField->setStringValue(hidetext::local("Confirm Password :"));
        UIUtil::setTextAttribute(*firstEnterPasscodeTextField, captionFont, platform::TextAlignment::left);
        UIUtil::setTextAttribute(*fisrtReenterPasscodeTextField, captionFont, platform::TextAlignment::left);
    } else {
        defaultDescTextField->setStringValue(hidetext::local("Please enter your password."));
        UIUtil::setTextAttribute(*defaultDescTextField, UIInfo::nsMyUI("hide_descTopCustomViewTextField_font"),
                                 platform::TextAlignment::center);
        defaultEnterPasswordTextFiled->setStringValue(hidetext::local("Enter Password :"));
        UIUtil::setTextAttribute(*defaultEnterPasswordTextFiled, captionFont, platform::TextAlignment::left);
    }
    hidestyle::actionButton(*confirmBgView, *confirmBtn, hidetext::local("Confirm"), "clean_junkfile_btnbg_gradual",
                            "clean_scan_button_font");
}

void HideSetPasscodeViewController::setWindowWithoutTitle() {
    const auto window = view()->window();
    // A view that isn't in a window has no title bar to hide.
    if (!window) return;
    window->titleVisible = false;
    window->titlebarAppearsTransparent = true;
}

// The path to the page runs from the overview to its parent tab container, then to the root's
// window delegate for the feature title. Any missing link skips the slide, but the passcode window
// still closes.
void HideSetPasscodeViewController::openHidePage() {
    const auto overview = controller.lock();
    const auto container = overview ? std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(overview->parent())
                                    : nullptr;
    if (container) {
        const auto root = container->rootViewController();
        const auto window = root ? root->windowDelegate() : nullptr;
        const auto title = window && window->featureInfo() ? window->featureInfo()->title : std::string();
        // The tab is looked up by feature title and page, and without a match the container stays
        // on its current tab.
        if (const auto to = tabIndex(title, statusEnum::hideHideView))
            container->HideTransition(container->selectedTabViewItemIndex(), *to, platform::transitionSlideLeft,
                                      kind == 0 ? HideKind::Hide : HideKind::Encrypt);
    }
    // Outside the branch above, so the window also closes when the overview has gone in the
    // meantime.
    if (const auto window = view()->window()) window->close();
}

}  // namespace sweepora
