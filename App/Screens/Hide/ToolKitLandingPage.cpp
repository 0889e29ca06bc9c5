/*
 * Lays out the page once in loadView, at fixed frames on a 900 by 540 page, and fills it in
 * setView, which runs at each appearance and again on a language switch. The subclass supplies
 * wording and fallback pictures through texts() and the two button actions. The description and
 * the large picture come from the feature of the surrounding window, looked up afresh on each
 * fill. A page outside such a window still fills itself from the fallbacks.
 */
#include "App/Screens/Hide/ToolKitLandingPage.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora {

namespace {
// Both the page's frame and the centring of a lone button are worked out from this size.
constexpr platform::Size pageSize{900, 540};
using hidetext::local;

// A button of the page and its backdrop, both rounded by 20 over the theme's gradient.
void landingButton(platform::View& backdrop, platform::Button& button, const std::string& title) {
    constexpr double radius = 20;
    hidestyle::actionButton(backdrop, button, title, "clean_junkfile_btnbg_gradual", "clean_scan_button_font");
    backdrop.layer()->setCornerRadius(radius);
    // The layer is asked for before the lines below use it. Masking clips the button's own drawing
    // to the rounded corners.
    button.setWantsLayer(true);
    button.layer()->setMasksToBounds(true);
    button.layer()->setCornerRadius(radius);
    // The button covers its backdrop exactly, so its border and cell fill are cleared to let the
    // backdrop show through.
    button.layer()->setBorderWidth(0);
    button.layer()->setBorderColor(platform::Color::clear());
    if (const auto cell = button.cell()) cell->backgroundColor = platform::Color::clear();
}
}  // namespace

void ToolKitLandingPage::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    logoImageView = platform::ImageView::make({386, 330, 128, 128});
    titleTextField = hidestyle::caption({150, 280, 600, 34});
    descTextField = hidestyle::caption({150, 246, 600, 24});
    leftBtnBg = platform::View::make({250, 150, 180, 44});
    leftBtn = std::make_shared<BtnView>(platform::Rect{250, 150, 180, 44});
    rightBtnBg = platform::View::make({470, 150, 180, 44});
    rightBtn = std::make_shared<BtnView>(platform::Rect{470, 150, 180, 44});
    backBtn = std::make_shared<HomeBackView>(platform::Rect{16, 492, 32, 32});
    const auto board = Resizing::centredBoard(*page);
    // Each backdrop stands before its button, so the button is added later and lies on top of it.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             logoImageView, titleTextField, descTextField, leftBtnBg, leftBtn, rightBtnBg, rightBtn, backBtn})
        board->addSubview(view);
    // The page owns the buttons and the buttons own these handlers. A strong pointer here would
    // close a cycle and keep the page alive for good.
    const std::weak_ptr<ToolKitLandingPage> weak = sharedAs<ToolKitLandingPage>();
    leftBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->leftAction();
    };
    rightBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->rightAction();
    };
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    // The class's own setView() takes no argument and hides the base's, so the base has to be
    // named to hand over the view.
    platform::ViewController::setView(page);
}

void ToolKitLandingPage::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
}

// Climbs from the page's direct parent to the tab controller, its root, the window delegate and
// the feature. A missing link, or a parent of another kind, ends the climb with no feature.
std::optional<FeatureInfo> ToolKitLandingPage::featureOf(const platform::ViewController& page) {
    const auto container = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(page.parent());
    const auto root = container ? container->rootViewController() : nullptr;
    const auto window = root ? root->windowDelegate() : nullptr;
    return window ? window->featureInfo() : std::nullopt;
}

// Needs the views made by loadView. It may run many times, and each run sets texts, styles and
// picture again.
void ToolKitLandingPage::setView() {
    const auto shown = feature();
    const auto words = texts();
    titleTextField->setStringValue(local(words.title));
    descTextField->setStringValue(local(shown ? shown->description : words.fallbackDescription));
    UIUtil::setTextAttribute(*titleTextField, UIInfo::nsMyUI(words.titleFont), platform::TextAlignment::left);
    UIUtil::setTextAttribute(*descTextField, UIInfo::nsMyUI(words.descFont), platform::TextAlignment::left);
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    // The bundle holds no large "l" pictures of the features: the page's own picture stands in, so
    // that the page never shows an empty frame where its picture belongs.
    std::string picture = words.fallbackImage;
    // Without a feature, `noFeatureImage` wins if it is set. With a feature whose image is "x",
    // "lx" is taken if the bundle has it. In the remaining cases `fallbackImage` stays.
    if (!shown && !words.noFeatureImage.empty())
        picture = words.noFeatureImage;
    else if (shown && platform::Image::named("l" + shown->image))
        picture = "l" + shown->image;
    logoImageView->setImage(platform::Image::named(picture));
    landingButton(*leftBtnBg, *leftBtn, local(words.left));
    const bool single = words.right.empty();
    rightBtnBg->setHidden(single);
    rightBtn->setHidden(single);
    if (single) {
        // For the 180 point button this gives (900 - 180) / 2 = 360, so it spans 360 to 540.
        const double centred = (pageSize.width - leftBtn->frame().width()) / 2;
        // The two pointers have different types, and a braced list in a loop needs one element
        // type, hence the conversions.
        for (const auto& view : {std::shared_ptr<platform::View>(leftBtnBg), std::shared_ptr<platform::View>(leftBtn)})
            view->setFrame({centred, view->frame().minY(), view->frame().width(), view->frame().height()});
    } else {
        landingButton(*rightBtnBg, *rightBtn, local(words.right));
    }
    backBtn->setBordered(false);
    backBtn->setImage(platform::Image::named("Home"));
    backBtn->toolTip = words.translatesHomeTip ? local("Back to Home") : "Back to Home";
}

void ToolKitLandingPage::backAction() { backToMainWindow(view()->window()); }

}  // namespace sweepora
