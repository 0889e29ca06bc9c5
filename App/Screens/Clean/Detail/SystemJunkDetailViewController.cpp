#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"

#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Shell/Base/PageStyling.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

std::shared_ptr<platform::TextField> label(platform::View& parent, platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    parent.addSubview(field);
    return field;
}

template <typename View>
std::shared_ptr<View> make(platform::View& parent, platform::Rect frame) {
    auto view = std::make_shared<View>(frame);
    parent.addSubview(view);
    return view;
}

}  // namespace

void SystemJunkDetailViewController::addControls(platform::View& rightTop, platform::View& rightBottom) {
    std::weak_ptr<SystemJunkDetailViewController> weak = sharedAs<SystemJunkDetailViewController>();
    auto back = make<platform::Button>(rightTop, {16, 70, 28, 28});
    back->setBordered(false);
    auto home = make<HomeBackView>(rightTop, {50, 70, 28, 28});
    home->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backHomeAction();
    };
    featureTextField = label(rightTop, {88, 72, 230, 24});
    if (namesCategory()) {
        detailNameTextField = label(rightTop, {16, 40, 300, 24});
        detailDescTextField = label(rightTop, {16, 14, 540, 22});
    }
    if (const auto leftTop = leftTopCustomView.lock()) {
        const double width = leftTop->frame().size.width;
        logoImageView = make<platform::ImageView>(*leftTop, {width - 48, 14, 32, 32});
    }

    const double width = rightBottom.frame().size.width;
    auto line = make<platform::Box>(rightBottom, {16, 62, width - 32, 1});
    line->boxType = platform::Box::Type::separator;
    auto progress = make<platform::ProgressIndicator>(rightBottom, {16, 56, width - 32, 8});
    progress->isIndeterminate = false;
    progress->minValue = 0;
    progress->maxValue = 1;
    const auto cleanBackdrop = make<platform::View>(rightBottom, {420, 12, 140, 38});
    line->autoresizingMask = progress->autoresizingMask = platform::viewWidthSizable;
    cleanBackdrop->autoresizingMask = platform::viewMinXMargin;
    cleanBtnBg = cleanBackdrop;

    backBtn = back;
    homeBtn = home;
    cleanProgrss = progress;
    rightHorizationLine = line;
}

void SystemJunkDetailViewController::viewDidAppear() {
    JunkDetailViewController::viewDidAppear();
    refreshSelectionSize();
}

void SystemJunkDetailViewController::viewDidDisappear() {
    // Shown again, the screen may list another scan's result: the last clean's figure would stand
    // over it.
    cleaned_.reset();
    JunkDetailViewController::viewDidDisappear();
}

void SystemJunkDetailViewController::setView() {
    // Only a search that leaves no category keeps the screen as it was: a result with no category at
    // all is restyled still, or a theme or language change would leave the old colours and texts on it.
    // The size line is said again even then, in the words of the language now chosen.
    if (namesCategory() && categoryTableDD && categoryTableDD->filterCategories.empty() &&
        !categoryTableDD->keyword.empty()) {
        refreshSelectionSize();
        return;
    }
    auto paint = [](const std::weak_ptr<platform::View>& weak, const std::string& key) {
        if (const auto view = weak.lock()) {
            view->setWantsLayer(true);
            view->layer()->setBackgroundColor(UIInfo::nsColor(key));
        }
    };
    paint(rightBottomCustomView, "clean_junkfile_detail_right_table_color");
    paint(rightTopCustomView, "clean_junkfile_detail_right_table_color");
    paint(leftTopCustomView, "clean_junkfile_detail_left_table_color");
    if (const auto scroll = categoryScrollView.lock()) {
        scroll->setWantsLayer(true);
        scroll->setLayer(UIUtil::getLayer(scroll->bounds(), UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual"),
                                          {0, 0.5, 1}, {0, 0}, {0, 1}));
    }
    if (const auto table = categoryTableView.lock()) table->backgroundColor = platform::Color::clear();
    if (const auto scroll = detailScrollView.lock()) {
        scroll->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
        scroll->setWantsLayer(true);
        scroll->layer()->setBackgroundColor(platform::Color::clear());
    }
    if (const auto outline = detailOutlineView.lock()) outline->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(platform::Color::clear());
    if (const auto back = backBtn.lock()) {
        back->setImage(platform::Image::named("Back"));
        back->toolTip = local("Back");
    }
    if (const auto home = homeBtn.lock()) {
        home->setImage(platform::Image::named("Home"));
        home->toolTip = local("Back to Home");
    }
    if (const auto clean = cleanBtn.lock()) UIUtil::setBtnAttribute(*clean, local("Clean"), UIInfo::nsMyUI("clean_junkfile_clean_font"));
    if (const auto background = cleanBtnBg.lock()) {
        background->setWantsLayer(true);
        auto face = UIUtil::getLayer(background->bounds(), UIInfo::nsGradualColor("clean_junkfile_btnbgbg_gradual"), {0, 1},
                                     {0, 0}, {1, 0});
        face->setMasksToBounds(true);
        face->setCornerRadius(15);
        background->setLayer(face);
    }
    // A clean still running when the screen is drawn again keeps its bar in sight.
    if (const auto bar = cleanProgrss.lock()) bar->setHidden(!session().isBusy());
    if (const auto line = rightHorizationLine.lock()) line->setHidden(session().isBusy());
    showHeader();
    if (const auto search = searchField.lock()) PageStyling::setSearchTitle(*search);
    if (const auto sort = sortBtn.lock()) {
        PageStyling::setSortTitle(*sort, popUpItemName);
        PageStyling::setPopup(*sort);
        sort->showSelection();  // styling the items blanked the face
    }
    if (const auto logo = logoImageView.lock()) logo->setImage(platform::Image::named("logo"));
    selectionChanged();
}

void SystemJunkDetailViewController::showHeader() {
    const auto* feature = hostingFeature();
    const CategoryInfo* category = currentCategory();
    const int index = currentCategoryIndex();
    if (!category && !categoryTableDD && feature && index >= 0 && static_cast<std::size_t>(index) < feature->categoryInfo.size())
        category = &feature->categoryInfo[static_cast<std::size_t>(index)];
    auto set = [](const std::weak_ptr<platform::TextField>& weak, const std::string& text, const std::string& key) {
        if (const auto field = weak.lock()) {
            field->setStringValue(local(text));
            UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(key), platform::TextAlignment::left);
        }
    };
    set(featureTextField, feature ? feature->title : std::string(), "clean_detail_feature_font");
    set(detailNameTextField, category ? category->title : std::string(), "clean_detail_feature_name_font");
    set(detailDescTextField, category ? category->description : std::string(), "clean_detail_feature_desc_font");
}

void SystemJunkDetailViewController::selectionChanged() {
    cleaned_.reset();
    refreshSelectionSize();
}

void SystemJunkDetailViewController::refreshSelectionSize() {
    const auto field = cleanSizeTextField.lock();
    if (!field) return;
    // What a clean took stays said until the next tick, showing or restyling of the screen.
    const std::string cleanedWord = translatesCleanedTitle() ? local(cleanedTitle()) : cleanedTitle();
    field->setStringValue(cleaned_ ? cleanedWord + " " + ByteCount::fileText(*cleaned_)
                                   : local("Selection") + " " + ByteCount::fileText(rules().selectedSize(windowCategories())));
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("detail_detail_size_textfiled_font"), platform::TextAlignment::right);
}

void SystemJunkDetailViewController::setBusy(bool busy) {
    if (const auto line = rightHorizationLine.lock()) line->setHidden(busy);
    JunkDetailViewController::setBusy(busy);
}

void SystemJunkDetailViewController::showCleaned(int64_t cleaned) {
    cleaned_ = cleaned;
    if (const auto field = cleanSizeTextField.lock()) field->setHidden(false);
    refreshSelectionSize();
}

void SystemJunkDetailViewController::updateView() {
    // The scan page of the feature sits in another tab: it is told too.
    const auto tabs = std::dynamic_pointer_cast<CleanBottomTabViewController>(parent());
    const auto window = hostingWindow();
    if (!tabs || !window || !window->featureInfo()) return;
    const auto tab = tabIndex(window->featureInfo()->title, statusEnum::scan);
    if (auto* page = tab ? dynamic_cast<DarkBottomProtocol*>(tabs->child(*tab).get()) : nullptr) page->updateView();
}

void SystemJunkDetailViewController::SwitchLanguage() {
    setView();
    initData();
}

void SystemJunkDetailViewController::backHomeAction() { backToMainWindow(view()->window()); }

}  // namespace sweepora
