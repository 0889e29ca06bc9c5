/*
 * Builds both states of the passcode form once, then fills in the one that applies each time the
 * screen appears or the language changes. Input and checking belong to the shared form, which
 * loadView wires up after making the controls. An accepted passcode arrives in openHidePage, which
 * finds the container through the weak `controller`, hands the tab its kind and delegate, opens it
 * and closes the window. The same screen is shown again later, so the typed text is emptied
 * whenever it disappears.
 */
#include "App/Alternate/Hide/VelmoraHideSetPasscodeViewController.h"

#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"
#include "App/Alternate/Hide/VelmoraHiddenOverViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Service/Hide/HideService.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/LanguageTexts.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr double topHeight = 64;
constexpr double shadowHeight = 8;
// The key openHidePage falls back to in toolkitDetailTabDictIndex when the feature's own tag has
// no entry there.
constexpr int hideFeatureIndex = 5;
// Below the title bar: the state's panel, the confirm button at its foot.
const platform::Rect panelFrame{0, 0, VelmoraHideSetPasscodeViewController::screenSize.width,
                                VelmoraHideSetPasscodeViewController::screenSize.height - topHeight};
// A row: its caption right-aligned before the input and its eye toggle.
constexpr double captionWidth = 178;
// The input starts at 16 + 178 + 8 = 202 and ends at 402; the eye toggle then takes 410 to 442,
// which leaves 18 free at the right of the 460 wide screen.
constexpr double inputX = 16 + captionWidth + 8;
constexpr double inputWidth = 200;

// Places one row whose `y` is the foot of the input. The offsets centre the three heights on y +
// 15: the input is 30 high, the caption 20 high at y + 5, the toggle 24 high at y + 3. The
// controls may come with empty frames, since each gets its frame here.
void addRow(platform::View& panel, double y, const std::shared_ptr<platform::TextField>& caption,
            const std::shared_ptr<platform::TextField>& secure, const std::shared_ptr<platform::TextField>& clear,
            const std::shared_ptr<platform::Button>& eye) {
    caption->setFrame({16, y + 5, captionWidth, 20});
    secure->setFrame({inputX, y, inputWidth, 30});
    // The secure and the clear field lie exactly on each other, so showing one in place of the
    // other moves nothing.
    clear->setFrame(secure->frame());
    eye->setFrame({inputX + inputWidth + 8, y + 3, 32, 24});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{caption, secure, clear, eye})
        panel.addSubview(view);
}

}  // namespace

// Both the delegate and its feature may be absent; openHidePage passes the -1 on to getFeatureTag
// like any other value.
int VelmoraHideSetPasscodeViewController::finder() const {
    const auto delegate = windowDelegate();
    return delegate && delegate->featureInfo() ? static_cast<int>(delegate->featureInfo()->finder) : -1;
}

void VelmoraHideSetPasscodeViewController::loadView() {
    auto page = platform::View::make({{0, 0}, screenSize});
    // Frames count upward from the foot of the page: the title bar starts at 320 - 64 = 256, right
    // where the panels end.
    topView = platform::View::make({0, panelFrame.height(), screenSize.width, topHeight});
    topLabel = hidestyle::caption({16, 14, screenSize.width - 32, 30});
    topView->addSubview(topLabel);

    confirmBgView = platform::View::make(panelFrame);
    // Both state panels cover the same frame. setView writes texts and background just for the
    // state that showState reports.
    firstEnterPasscodeCustomView = platform::View::make(panelFrame);
    firstEnterDescLabel = hidestyle::caption({16, panelFrame.height() - 40, panelFrame.width() - 32, 24});
    firstEnterPasscodeCustomView->addSubview(firstEnterDescLabel);
    firstEnterPasscodeTextField = hidestyle::caption({});
    fisrtEnterSercurePasscodeLabel = passcodeTwin({}, true);
    firstEnterPasscodeLabel = passcodeTwin({}, false);
    firstEnterShowOrHideBtn = eyeButton({});
    // The two rows stand at 146 and 102. With inputs 30 high this leaves 14 between the top of the
    // lower one (132) and the foot of the upper.
    addRow(*firstEnterPasscodeCustomView, 146, firstEnterPasscodeTextField, fisrtEnterSercurePasscodeLabel,
           firstEnterPasscodeLabel, firstEnterShowOrHideBtn);
    fisrtReenterPasscodeTextField = hidestyle::caption({});
    firstReenterSercurePasscodeLabel = passcodeTwin({}, true);
    firstReenterPasscodeLabel = passcodeTwin({}, false);
    firstReenterShowOrHideBtn = eyeButton({});
    addRow(*firstEnterPasscodeCustomView, 102, fisrtReenterPasscodeTextField, firstReenterSercurePasscodeLabel,
           firstReenterPasscodeLabel, firstReenterShowOrHideBtn);

    defaultView = platform::View::make(panelFrame);
    defaultDescTextField = hidestyle::caption({16, panelFrame.height() - 40, panelFrame.width() - 32, 24});
    defaultView->addSubview(defaultDescTextField);
    defaultEnterPasswordTextFiled = hidestyle::caption({});
    defaultSecureTextField = passcodeTwin({}, true);
    defaultTextField = passcodeTwin({}, false);
    defaultShowOrHideBtn = eyeButton({});
    // The single row stands midway between the two rows of the other panel: (146 + 102) / 2 = 124.
    addRow(*defaultView, 124, defaultEnterPasswordTextFiled, defaultSecureTextField, defaultTextField,
           defaultShowOrHideBtn);

    // Centred at (460 - 160) / 2 = 150. The button belongs to the page and not to a panel, so both
    // states share it; it is added after the panels so that they do not cover it.
    confirmBtn = std::make_shared<BtnView>(platform::Rect{(screenSize.width - 160) / 2, 24, 160, 40});
    for (const auto& view : {confirmBgView, firstEnterPasscodeCustomView, defaultView, topView}) page->addSubview(view);
    page->addSubview(confirmBtn);
    // The qualified name is needed: this class's own setView(), which takes no argument, hides the
    // base's setter of the view.
    platform::ViewController::setView(page);
    // Comes last, when the fields, toggles and button of the form exist.
    wireForm(sharedAs<VelmoraHideSetPasscodeViewController>());
}

// The state is worked out anew at each showing, because a password set the last time turns the
// "Set Password" form into the "Enter Password" one for the same controller.
void VelmoraHideSetPasscodeViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setDrakTopShadowView();
    setView();
    setWindowWithoutTitle();
}

// The controller and its fields outlive the closing of the window, so without this a typed
// passcode would still stand there at the next showing.
void VelmoraHideSetPasscodeViewController::viewDidDisappear() {
    VelmoraToolkitSuperViewController::viewDidDisappear();
    emptyPasscodeFields();
}

// Repeats the steps of viewWillAppear without the base's part, as the texts are plain strings that
// must be set again in the new language.
void VelmoraHideSetPasscodeViewController::SwitchLanguage() {
    setDrakTopShadowView();
    setView();
    setWindowWithoutTitle();
}

// Puts the strip along the upper edge of the panel in use, the first-time panel while there is no
// vault. In a panel 256 high it starts at 256 - 8 = 248, directly under the title bar.
void VelmoraHideSetPasscodeViewController::setDrakTopShadowView() {
    auto& container = HideService::hadVault() ? *defaultView : *firstEnterPasscodeCustomView;
    const auto frame = container.frame();
    AlternateStyling::showShadowStrip(container, darkTopShadowView,
                                      {0, frame.height() - shadowHeight, frame.width(), shadowHeight}, {0, 6});
}

// Does nothing while the view stands in no window, so it can be called at any time after loadView.
void VelmoraHideSetPasscodeViewController::setWindowWithoutTitle() {
    const auto window = view()->window();
    if (!window) return;
    WindowStyle::makeTitleless(*window);
    LanguageTexts::title(*window, [] { return AlternateStyling::displayText("Hide Password"); });
}

// Can be repeated freely: it makes no controls, it just writes texts, fonts and backgrounds again.
// One reading of showState decides the heading, the panel and its captions, so these cannot
// disagree within a call.
void VelmoraHideSetPasscodeViewController::setView() {
    topView->setWantsLayer(true);
    topView->layer()->setBackgroundColor(UIInfo::nsColor("hide_top_view_color"));
    const auto captionFont = UIInfo::nsMyUI("hide_enterPasswordTopCUstomViewTextFiled_font");
    const bool setting = showState();
    topLabel->setStringValue(AlternateStyling::displayText(setting ? "Set Password" : "Enter Password"));
    UIUtil::setTextAttribute(*topLabel, captionFont, platform::TextAlignment::center);
    auto& panel = setting ? *firstEnterPasscodeCustomView : *defaultView;
    panel.setWantsLayer(true);
    // Each call gives the panel a new gradient layer. Its size comes from confirmBgView, which has
    // the same frame as both panels.
    panel.setLayer(UIUtil::getLayer(
        confirmBgView->frame(), UIInfo::nsGradualColor("hide_setpascode_topview_bg_gradual"), {0, 1}, {0, 0}, {1, 0}));
    if (setting) {
        firstEnterDescLabel->setStringValue(
            AlternateStyling::displayText("Please set a password to protect your privacy."));
        UIUtil::setTextAttribute(*firstEnterDescLabel, UIInfo::nsMyUI("hide_enterPasswordTopCUstomViewTextFiled_font-1"),
                                 platform::TextAlignment::center);
        firstEnterPasscodeTextField->setStringValue(AlternateStyling::displayText("Enter Password :"));
        UIUtil::setTextAttribute(*firstEnterPasscodeTextField, captionFont, platform::TextAlignment::right);
        fisrtReenterPasscodeTextField->setStringValue(AlternateStyling::displayText("Confirm Password :"));
        UIUtil::setTextAttribute(*fisrtReenterPasscodeTextField, captionFont, platform::TextAlignment::right);
    } else {
        defaultDescTextField->setStringValue(AlternateStyling::displayText("Please enter your password."));
        UIUtil::setTextAttribute(*defaultDescTextField, UIInfo::nsMyUI("hide_descTopCustomViewTextField_font"),
                                 platform::TextAlignment::center);
        defaultEnterPasswordTextFiled->setStringValue(AlternateStyling::displayText("Enter Password :"));
        UIUtil::setTextAttribute(*defaultEnterPasswordTextFiled, captionFont, platform::TextAlignment::right);
    }
    // Stands outside the branch because the one button serves both states.
    AlternateStyling::setActionButton(*confirmBtn, AlternateStyling::displayText("Confirm"), shared_from_this());
}

// The overview is held weakly and may be gone or stand in no container; then no tab is opened and
// the window just closes.
void VelmoraHideSetPasscodeViewController::openHidePage() {
    const auto overview = controller.lock();
    const auto container = overview ? VelmoraRouter::containerOf(*overview) : nullptr;
    if (container) {
        const auto delegate = windowDelegate();
        const auto title = delegate && delegate->featureInfo() ? delegate->featureInfo()->title : std::string();
        // The feature's tag picks the identifier of the tab. A tag without an entry falls back to
        // hideFeatureIndex, whose entry must exist, since at() throws otherwise.
        const auto found = VelmoraMainTabViewController::toolkitDetailTabDictIndex.find(getFeatureTag(finder()));
        const auto& identifier = found != VelmoraMainTabViewController::toolkitDetailTabDictIndex.end()
                                     ? found->second
                                     : VelmoraMainTabViewController::toolkitDetailTabDictIndex.at(hideFeatureIndex);
        // The kind and the delegate are the tab's before it shows: it lists on appearing.
        const auto prepare = [&delegate](const std::shared_ptr<platform::ViewController>& opened) {
            // A screen of another type gives null here and is left as it is.
            const auto screen = std::dynamic_pointer_cast<VelmoraHiddenHideViewController>(opened);
            if (!screen) return;
            // A delegate the tab already has is kept, while the kind is set anew at each opening:
            // 0 gives Hide, any other value Encrypt.
            if (!screen->windowDelegate()) screen->setWindowDelegate(delegate);
            screen->setCurrentKind(kind == 0 ? HideKind::Hide : HideKind::Encrypt);
        };
        const auto& registry = VelmoraMainTabViewController::tabDictIndex();
        // A tab already registered under this title and identifier is prepared here, ahead of
        // open, so that it has the new kind when it comes to the front. The registry's value is
        // the tab's position among the container's children, and at() throws if that position does
        // not exist.
        if (const auto shown = registry.find(VelmoraRouter::screenKey(title, identifier)); shown != registry.end())
            prepare(container->children().at(static_cast<std::size_t>(shown->second)));
        VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, identifier, title, prepare);
    }
    if (const auto window = view()->window()) window->close();
}

}  // namespace sweepora
