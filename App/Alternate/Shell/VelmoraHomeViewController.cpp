/*
 * Lays out the home page and turns a click on one of its three module buttons into a move to the
 * main page. loadView builds the labels and the button grid and fills the weak view fields; each
 * appearance then styles the labels and binds the buttons to the entries of `modelInfo`. A
 * button's tag is its module's index, and handleEvent passes that index to the main page before
 * sliding there. The module index is thus the only thing the two pages share here.
 */
#include "App/Alternate/Shell/VelmoraHomeViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraBottomTabViewController.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainViewController.h"
#include "App/Model/AppModuleService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/FeatureButtonGrid.h"
#include "App/UI/Widgets/FeatureButtonStyle.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

// The cell draws the image 45 points in: a 194-point face centres the module image widened to 104.
constexpr platform::Size faceSize{194, 170};
// Used both for the grid's layout and for each button's style, so the two agree on how far the
// backdrop stands off the face.
constexpr double shadowInset = 13;
constexpr double spacing = 60;
constexpr platform::Size imageSide{faceSize.width - 90, faceSize.width - 90};

}  // namespace

void VelmoraHomeViewController::loadView() {
    const auto size = VelmoraLayout::pageSize;
    auto page = platform::View::make({{0, 0}, size});
    auto title = platform::TextField::label("");
    title->setFrame({40, size.height - 150, size.width - 80, 40});
    auto desc = platform::TextField::label("");
    desc->setFrame({40, size.height - 186, size.width - 80, 26});
    for (const auto& field : {title, desc}) {
        field->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
        page->addSubview(field);
    }
    titleTextField = title;
    descTextField = desc;

    FeatureButtonGrid<BtnBackgroundView> grid;
    // The row is centred in the space under the description: its lower edge is at 624 - 186 = 438,
    // so middleY is 219.
    grid.layout(*page, {.count = buttonCount,
                        .perRow = buttonCount,
                        .face = faceSize,
                        .inset = shadowInset,
                        .spacing = {spacing, 0},
                        .middleY = (size.height - 186) / 2,
                        .resizing = platform::viewMinXMargin | platform::viewMaxXMargin});
    // The three arrays run in the same order, Status, Clean, ToolKit, and slot i fills entry i of
    // each. That order decides which module a button opens, because setBtnView later numbers the
    // buttons by it.
    std::weak_ptr<MainBtnView>* buttons[] = {&StatusBtn, &CleanBtn, &ToolKitBtn};
    std::weak_ptr<BtnBackgroundView>* shadows[] = {&StatusBgView, &CleanBgView, &ToolKitBgView};
    std::weak_ptr<platform::View>* gradients[] = {&StatusBtnBgView, &CleanBtnBgView, &ToolKitBtnBgView};
    for (std::size_t i = 0; i < buttonCount; ++i) {
        *buttons[i] = grid.slots[i].button;
        *shadows[i] = grid.slots[i].backdrop;
        *gradients[i] = grid.slots[i].gradient;
    }
    // The page owns the views from here on; the fields filled above are weak and go empty with it.
    platform::ViewController::setView(page);
}

void VelmoraHomeViewController::viewWillAppear() {
    VelmoraSuperViewController::viewWillAppear();
    setView();
    setBtnView();
}

void VelmoraHomeViewController::viewDidAppear() {
    VelmoraSuperViewController::viewDidAppear();
    setDrakTopShadowView();
}

void VelmoraHomeViewController::setView() {
    const auto page = view();
    page->setWantsLayer(true);
    // The background is set before the labels are checked, so it is applied even when a label is
    // gone.
    page->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    const auto title = titleTextField.lock();
    const auto desc = descTextField.lock();
    if (!title || !desc) return;
    title->setStringValue(AlternateStyling::displayText("Click on the following functions"));
    desc->setStringValue(AlternateStyling::displayText("Choose one of below functions to have a quick start"));
    UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("bottom_title_font"), platform::TextAlignment::center);
    UIUtil::setTextAttribute(*desc, UIInfo::nsMyUI("bottom_desc_font"), platform::TextAlignment::center);
}

void VelmoraHomeViewController::setBtnView() {
    // This runs on every appearance and language change, so the lists are emptied first; otherwise
    // the buttons would pile up twice and the old entries would be bound again.
    btnDict.clear();
    btnBGDict.clear();
    btnBGShadowDict.clear();
    for (const auto& button : {StatusBtn, CleanBtn, ToolKitBtn})
        if (const auto strong = button.lock()) btnDict.push_back(strong);
    // btnBGDict takes the BtnBackgroundView of each slot and btnBGShadowDict the plain gradient
    // view, whichever way the names read.
    for (const auto& shadow : {StatusBgView, CleanBgView, ToolKitBgView})
        if (const auto strong = shadow.lock()) btnBGDict.push_back(strong);
    for (const auto& gradient : {StatusBtnBgView, CleanBtnBgView, ToolKitBtnBgView})
        if (const auto strong = gradient.lock()) btnBGShadowDict.push_back(strong);
    // The shortest list sets the limit: an empty `modelInfo` binds no button, and modules beyond
    // the third get none.
    const std::size_t count = std::min({modelInfo.size(), btnDict.size(), btnBGDict.size(), btnBGShadowDict.size()});
    const bool secondBrand = AppModuleService::fileName().find("SweeporaZelvar") != std::string::npos;
    // The controller holds the buttons in btnDict and each button holds its action, so a strong
    // capture would form a cycle that keeps the page alive.
    std::weak_ptr<VelmoraHomeViewController> weak = sharedAs<VelmoraHomeViewController>();
    for (std::size_t n = 0; n < count; ++n) {
        auto& button = *btnDict[n];
        // The module pictures are widened to fill the face beside the cell's fixed image origin.
        const FeatureButtonStyle style{.cell = std::make_shared<MainbtnCellView>(),
                                       .shadowInset = shadowInset,
                                       .diagonalHover = secondBrand,
                                       .momentaryChange = true,
                                       .imageSize = imageSide};
        // The index n travels with the button as its tag and comes back in handleEvent, so button
        // 1 asks for `modelInfo[1]`.
        style.apply(button, *btnBGShadowDict[n], *btnBGDict[n], static_cast<int64_t>(n), modelInfo[n]->image,
                    AlternateStyling::displayText(modelInfo[n]->title));
        button.setTarget(shared_from_this());
        button.action = [weak](platform::Control& sender) {
            if (const auto self = weak.lock()) self->handleEvent(sender);
        };
    }
}

void VelmoraHomeViewController::setDrakTopShadowView() {
    const auto page = view();
    // The strip is placed by the page's present frame rather than the layout constant: at a height
    // of 624 it covers 616 to 624.
    const auto size = page->frame().size;
    AlternateStyling::showShadowStrip(*page, darkTopShadowView, {0, size.height - 8, size.width, 8}, {0, 6});
}

// Does nothing unless the parent is the frame that holds both pages and the main page is already
// among its children.
void VelmoraHomeViewController::handleEvent(platform::Control& sender) {
    const auto frame = std::dynamic_pointer_cast<VelmoraBottomTabViewController>(parent());
    if (!frame) return;
    const auto& pages = frame->children();
    if (pages.size() <= VelmoraBottomTabViewController::mainPage) return;
    // The index is stored before the slide because the main page's viewWillAppear reads it to pick
    // the container tab and the sidebar row. A sender that is not a MainBtnView counts as module
    // 0.
    if (const auto main =
            std::dynamic_pointer_cast<VelmoraMainViewController>(pages[VelmoraBottomTabViewController::mainPage]))
        main->setCurrentCategoryIndex(dynamic_cast<MainBtnView*>(&sender) ? sender.tag() : 0);
    frame->slideTo(VelmoraBottomTabViewController::mainPage, platform::transitionSlideLeft);
}

void VelmoraHomeViewController::SwitchLanguage() {
    viewWillAppear();
    viewDidAppear();
}

}  // namespace sweepora
