#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"

#include <cctype>

#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Shell/Base/PageStyling.h"
#include "App/Shell/Base/SelectAllRule.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{900, 530};
constexpr double leftWidth = 320;
const std::string categoryCell = "DetailCategoryCellView";
const std::string detailCell = "DetailDetailCellView";

std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

std::shared_ptr<platform::TextField> label(platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    return field;
}

void applyRule(const std::vector<int64_t>& states, platform::Button& box, platform::TextField& text) {
    const auto rule = SelectAllRule::over(states);
    box.setState(rule.boxState);
    text.setStringValue(rule.labelText());
}

template <typename View>
std::shared_ptr<View> make(std::shared_ptr<platform::View> parent, platform::Rect frame) {
    auto view = std::make_shared<View>(frame);
    parent->addSubview(view);
    return view;
}

}  // namespace

CleanSession& SystemJunkDetailViewController::session() {
    if (!session_) {
        std::weak_ptr<SystemJunkDetailViewController> weak = sharedAs<SystemJunkDetailViewController>();
        CleanSession::Display display;
        display.confirm = [] { return UIUtil::dialogOKCancel(local("Confirmation"), local("Are you sure to delete the selected files?")); };
        display.busyChanged = [weak](bool busy) {
            if (const auto self = weak.lock()) self->setBusy(busy);
        };
        display.progressChanged = [weak](double value) {
            const auto self = weak.lock();
            if (const auto bar = self ? self->cleanProgrss.lock() : nullptr) bar->setDoubleValue(value);
        };
        display.finished = [weak](int64_t cleaned) {
            if (const auto self = weak.lock()) self->cleanFinished(cleaned);
        };
        session_ = CleanSession::make(
            [weak] {
                const auto self = weak.lock();
                return self ? self->hostingWindow() : nullptr;
            },
            std::move(display));
    }
    return *session_;
}

void SystemJunkDetailViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    std::weak_ptr<SystemJunkDetailViewController> weak = sharedAs<SystemJunkDetailViewController>();
    auto act = [weak](void (SystemJunkDetailViewController::*action)()) {
        return [weak, action](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*action)();
        };
    };

    // Left: the categories.
    auto leftTop = make<platform::View>(page, {0, 470, leftWidth, 60});
    auto leftBox = CheckBtn::box({16, 20, 18, 18});
    leftTop->addSubview(leftBox);
    leftBox->action = act(&SystemJunkDetailViewController::leftCategoryAction);
    auto leftLabel = label({40, 19, 200, 20});
    leftTop->addSubview(leftLabel);
    auto categories = platform::ScrollView::make({0, 0, leftWidth, 470});
    page->addSubview(categories);
    auto table = platform::TableView::make({0, 0, leftWidth, 470});
    table->addTableColumn(platform::TableColumn::make("category", leftWidth));
    table->intercellSpacing = {0, 0};
    DetailCategoryCellView::registerIn(*table, categoryCell);
    categories->setDocumentView(table);
    categories->setHasVerticalScroller(true);
    categories->drawsBackground = false;

    // Right: the header, the items and the clean.
    const double rightWidth = pageSize.width - leftWidth;
    auto rightTop = make<platform::View>(page, {leftWidth, 420, rightWidth, 110});
    auto back = make<platform::Button>(rightTop, {16, 70, 28, 28});
    back->setBordered(false);
    back->action = act(&SystemJunkDetailViewController::backAction);
    auto home = make<HomeBackView>(rightTop, {50, 70, 28, 28});
    home->action = act(&SystemJunkDetailViewController::backHomeAction);
    auto feature = label({88, 72, 230, 24});
    auto name = label({16, 40, 300, 24});
    auto desc = label({16, 14, 540, 22});
    for (const auto& field : {feature, name, desc}) rightTop->addSubview(field);
    auto search = make<platform::SearchField>(rightTop, {330, 72, 150, 24});
    search->sendsWholeSearchString = true;
    search->action = act(&SystemJunkDetailViewController::searchKeyAction);
    auto sort = platform::PopUpButton::make({486, 72, 84, 24});
    rightTop->addSubview(sort);
    for (const auto& [title, tag] : std::vector<std::pair<std::string, int>>{
             {"Name", 1}, {"Size", 2}, {"Date", 3}, {"Ascending", 5}, {"Descending", 6}}) {
        sort->addItem(title);
        sort->item(sort->numberOfItems() - 1)->tag = tag;
    }
    sort->item(0)->state = platform::stateOn;
    sort->item(3)->state = platform::stateOn;
    sort->action = act(&SystemJunkDetailViewController::sortByAction);
    auto rightBox = CheckBtn::box({330, 42, 18, 18});
    rightTop->addSubview(rightBox);
    rightBox->action = act(&SystemJunkDetailViewController::rightDetailAction);
    auto rightLabel = label({354, 41, 200, 20});
    rightTop->addSubview(rightLabel);

    auto details = platform::ScrollView::make({leftWidth, 64, rightWidth, 356});
    page->addSubview(details);
    auto outline = std::make_shared<OutlineView>(platform::Rect{0, 0, rightWidth, 356});
    outline->addTableColumn(platform::TableColumn::make("detail", rightWidth - 20));
    outline->intercellSpacing = {0, 0};
    outline->indentationPerLevel = 20;
    DetailDetailCellView::registerIn(*outline, detailCell);
    details->setDocumentView(outline);
    details->setHasVerticalScroller(true);

    auto rightBottom = make<platform::View>(page, {leftWidth, 0, rightWidth, 64});
    auto line = make<platform::Box>(rightBottom, {16, 62, rightWidth - 32, 1});
    line->boxType = platform::Box::Type::separator;
    auto progress = make<platform::ProgressIndicator>(rightBottom, {16, 56, rightWidth - 32, 8});
    progress->isIndeterminate = false;
    progress->minValue = 0;
    progress->maxValue = 1;
    auto size = label({140, 20, 260, 22});
    rightBottom->addSubview(size);
    auto cleanBg = make<platform::View>(rightBottom, {420, 12, 140, 38});
    auto clean = make<platform::Button>(rightBottom, {420, 12, 140, 38});
    clean->setBordered(false);
    clean->action = act(&SystemJunkDetailViewController::cleanAction);

    categoryTableView = table;
    categoryScrollView = categories;
    detailOutlineView = outline;
    detailScrollView = details;
    leftTopCustomView = leftTop;
    rightTopCustomView = rightTop;
    rightBottomCustomView = rightBottom;
    leftCategoryBtn = leftBox;
    leftCategorySelectTextField = leftLabel;
    rightDetailBtn = rightBox;
    rightDetailSelectTextField = rightLabel;
    cleanSizeTextField = size;
    cleanBtnBg = cleanBg;
    cleanBtn = clean;
    homeBtn = home;
    backBtn = back;
    searchField = search;
    sortBtn = sort;
    featureTextField = feature;
    detailNameTextField = name;
    detailDescTextField = desc;
    cleanProgrss = progress;
    rightHorizationLine = line;
    platform::ViewController::setView(page);
}

void SystemJunkDetailViewController::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    setView();
    initData();
}

void SystemJunkDetailViewController::viewDidAppear() {
    CleanSuperViewController::viewDidAppear();
    refreshSelectionSize();
}

std::vector<CategoryInfo> SystemJunkDetailViewController::windowCategories() const {
    const auto window = hostingWindow();
    return window && window->featureInfo() ? window->featureInfo()->categoryInfo : std::vector<CategoryInfo>{};
}

const CategoryInfo* SystemJunkDetailViewController::currentCategory() const {
    if (!categoryTableDD || currentCategoryIndex_ < 0) return nullptr;
    const auto& shown = categoryTableDD->filterCategories;
    return static_cast<std::size_t>(currentCategoryIndex_) < shown.size() ? &shown[static_cast<std::size_t>(currentCategoryIndex_)]
                                                                          : nullptr;
}

void SystemJunkDetailViewController::setView() {
    if (categoryTableDD && categoryTableDD->filterCategories.empty() && !categoryTableDD->keyword.empty()) return;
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
        scroll->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    }
    if (const auto outline = detailOutlineView.lock()) outline->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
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
    if (const auto bar = cleanProgrss.lock()) bar->setHidden(!session().isBusy());
    if (const auto line = rightHorizationLine.lock()) line->setHidden(session().isBusy());
    showHeader();
    if (const auto search = searchField.lock()) PageStyling::setSearchTitle(*search);
    if (const auto sort = sortBtn.lock()) PageStyling::setSortTitle(*sort, popUpItemName);
    if (const auto text = rightDetailSelectTextField.lock())
        UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    if (const auto text = leftCategorySelectTextField.lock())
        UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    refreshSelectionSize();
}

void SystemJunkDetailViewController::showHeader() {
    const auto* feature = hostingFeature();
    const CategoryInfo* category = currentCategory();
    if (!category && !categoryTableDD && feature && currentCategoryIndex_ >= 0 &&
        static_cast<std::size_t>(currentCategoryIndex_) < feature->categoryInfo.size())
        category = &feature->categoryInfo[static_cast<std::size_t>(currentCategoryIndex_)];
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

void SystemJunkDetailViewController::initData() {
    setWindowDelegate(hostingWindow());
    reloadCategoryTableView();
    reloadDetailOutlineView();
    refreshLeftBox();
    refreshRightBox();
}

void SystemJunkDetailViewController::reloadCategoryTableView() {
    const auto table = categoryTableView.lock();
    if (!table) return;
    if (!categoryTableDD) {
        std::weak_ptr<SystemJunkDetailViewController> weak = sharedAs<SystemJunkDetailViewController>();
        categoryTableDD = std::make_shared<DetailCategoryDD>(windowCategories(), categoryCell, weak);
        categoryTableDD->categoryClickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->categoryChosen(row);
        };
        categoryTableDD->checkClickEvent = [weak](CheckBtn& box, int row) {
            if (const auto self = weak.lock()) self->leftCategoryClickAction(box, row);
        };
        table->setDelegate(categoryTableDD);
        table->setDataSource(categoryTableDD);
    }
    const int remembered = currentCategoryIndex_;
    categoryTableDD->ticksEnabled = !session().isBusy();
    categoryTableDD->reloadCategory(windowCategories());
    table->reloadData();
    const int shown = static_cast<int>(categoryTableDD->filterCategories.size());
    if (remembered < 0 || remembered >= shown) return;
    categoryTableDD->shouldSelectRow(*table, remembered);
    table->selectRowIndexes({remembered}, false);
}

void SystemJunkDetailViewController::categoryChosen(int row) {
    currentCategoryIndex_ = row;
    reloadDetailOutlineView();
    refreshRightBox();
    showHeader();
}

void SystemJunkDetailViewController::reloadDetailOutlineView() {
    const auto* category = currentCategory();
    if (!category) {
        reloadDetailOutlineViewFromDetail({});
        return;
    }
    const auto outline = detailOutlineView.lock();
    if (!outline) return;
    if (!detailOutlineDD) {
        std::weak_ptr<SystemJunkDetailViewController> weak = sharedAs<SystemJunkDetailViewController>();
        detailOutlineDD = std::make_shared<DetailDetailDD>(category->details, detailCell);
        detailOutlineDD->checkClickEvent = [weak](CheckBtn& box, DetailInfo& node, DetailInfo* parent) {
            if (const auto self = weak.lock()) self->rightDetailClickAction(box, node, parent);
        };
        outline->setDelegate(detailOutlineDD);
        outline->setDataSource(detailOutlineDD);
    }
    detailOutlineDD->ticksEnabled = !session().isBusy();
    detailOutlineDD->reloadDetails(category->details);
    outline->reloadData();
}

void SystemJunkDetailViewController::reloadDetailOutlineViewFromDetail(const std::vector<DetailInfoPtr>& details) {
    if (detailOutlineDD) detailOutlineDD->reloadDetails(details);
    if (const auto outline = detailOutlineView.lock()) outline->reloadData();
}

void SystemJunkDetailViewController::refreshLeftBox() {
    const auto box = leftCategoryBtn.lock();
    const auto text = leftCategorySelectTextField.lock();
    if (box && text) applyRule(CleanSelection::categoryStates(windowCategories()), *box, *text);
}

void SystemJunkDetailViewController::refreshRightBox() {
    const auto box = rightDetailBtn.lock();
    const auto text = rightDetailSelectTextField.lock();
    if (!box || !text) return;
    const auto* shown = currentCategory();
    const auto categories = windowCategories();
    // The hidden items count too: the category of the full list, found by its finder.
    const bool known = shown && shown->finder >= 0 && static_cast<std::size_t>(shown->finder) < categories.size();
    applyRule(known ? CleanSelection::itemStates(categories[static_cast<std::size_t>(shown->finder)]) : std::vector<int64_t>{},
              *box, *text);
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

void SystemJunkDetailViewController::refreshSelectionSize() {
    const auto field = cleanSizeTextField.lock();
    if (!field) return;
    field->setStringValue(local("Selection") + " " + ByteCount::fileText(CleanSelection::selectedSize(windowCategories())));
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("detail_detail_size_textfiled_font"), platform::TextAlignment::right);
}

void SystemJunkDetailViewController::leftCategoryClickAction(CheckBtn& box, int row) {
    const auto window = hostingWindow();
    if (!window || session().isBusy() || !categoryTableDD) return;
    const auto& shown = categoryTableDD->filterCategories;
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size()) return;
    box.setState(CleanSelection::normalised(box.state()));
    currentCategoryIndex_ = row;
    CleanSelection::tickCategory(*window, shown[static_cast<std::size_t>(row)].finder, box.state());
    refreshLeftBox();
    reloadCategoryTableView();
    refreshRightBox();
    refreshSelectionSize();
}

void SystemJunkDetailViewController::rightDetailClickAction(CheckBtn& box, DetailInfo& node, DetailInfo* parent) {
    const auto window = hostingWindow();
    const auto* category = currentCategory();
    if (!window || !category || session().isBusy()) return;
    box.setState(CleanSelection::normalised(box.state()));
    CleanSelection::tickRow(*window, category->finder, node, parent, box.state());
    refreshRightBox();
    refreshLeftBox();
    reloadCategoryTableView();
    refreshSelectionSize();
}

void SystemJunkDetailViewController::leftCategoryAction() {
    const auto window = hostingWindow();
    const auto box = leftCategoryBtn.lock();
    if (!window || !box || session().isBusy()) return;
    box->setState(CleanSelection::normalised(box->state()));
    for (const auto& category : windowCategories()) CleanSelection::tickCategory(*window, category.finder, box->state());
    reloadCategoryTableView();
    refreshLeftBox();
    refreshRightBox();
    refreshSelectionSize();
}

void SystemJunkDetailViewController::rightDetailAction() {
    const auto window = hostingWindow();
    const auto box = rightDetailBtn.lock();
    const auto* category = currentCategory();
    if (!window || !box || session().isBusy()) return;
    box->setState(CleanSelection::normalised(box->state()));
    if (category) CleanSelection::tickAllItems(*window, category->finder, box->state());
    reloadCategoryTableView();
    refreshLeftBox();
    refreshRightBox();
    refreshSelectionSize();
}

void SystemJunkDetailViewController::searchKeyAction() {
    const auto search = searchField.lock();
    if (!search || !categoryTableDD) return;
    const std::string keyword = search->stringValue();
    if (const auto box = rightDetailBtn.lock()) box->setEnabled(keyword.empty());
    categoryTableDD->filterCategory(keyword);
    if (detailOutlineDD) detailOutlineDD->filterDetails(keyword);
    currentCategoryIndex_ = categoryTableDD->filterCategories.empty() ? -1 : 0;
    reloadCategoryTableView();
    reloadDetailOutlineView();
    refreshRightBox();
    showHeader();
}

void SystemJunkDetailViewController::sortByAction() {
    const auto sort = sortBtn.lock();
    const auto chosen = sort ? sort->selectedItem() : nullptr;
    if (!chosen || !detailOutlineDD) return;
    auto keyOf = [&](const platform::MenuItem& item) {
        const auto found = popUpItemName.find(item.title);
        std::string key = found == popUpItemName.end() ? item.title : found->second;
        for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return key;
    };
    // Tags up to 4 are sort keys, above 4 directions; the list keeps the other half of the choice.
    if (chosen->tag > 4)
        detailOutlineDD->sortData(keyOf(*chosen), detailOutlineDD->sortBy);
    else
        detailOutlineDD->sortData(detailOutlineDD->sortDirection, keyOf(*chosen));
    for (std::size_t i = 0; i < sort->numberOfItems(); ++i) {
        const auto item = sort->item(i);
        const auto key = keyOf(*item);
        item->state = key == detailOutlineDD->sortBy || key == detailOutlineDD->sortDirection ? platform::stateOn
                                                                                               : platform::stateOff;
    }
    if (const auto outline = detailOutlineView.lock()) outline->reloadData();
}

void SystemJunkDetailViewController::cleanAction() { session().clean(); }

void SystemJunkDetailViewController::setBusy(bool busy) {
    if (const auto clean = cleanBtn.lock()) clean->setEnabled(!busy);
    for (const auto& box : {leftCategoryBtn.lock(), rightDetailBtn.lock()})
        if (box) box->setEnabled(!busy);
    if (const auto bar = cleanProgrss.lock()) {
        bar->setHidden(!busy);
        if (busy) bar->setDoubleValue(0);
    }
    if (const auto line = rightHorizationLine.lock()) line->setHidden(busy);
    reloadCategoryTableView();
    reloadDetailOutlineView();
}

void SystemJunkDetailViewController::cleanFinished(int64_t cleaned) {
    if (const auto field = cleanSizeTextField.lock()) {
        field->setHidden(false);
        field->setStringValue(local("Cleaned") + " " + ByteCount::fileText(cleaned));
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("detail_detail_size_textfiled_font"), platform::TextAlignment::right);
    }
    refreshLeftBox();
    if (categoryTableDD) categoryTableDD->reloadCategory(windowCategories());
    const int shown = categoryTableDD ? static_cast<int>(categoryTableDD->filterCategories.size()) : 0;
    if (shown > 0) {
        if (currentCategoryIndex_ < 0 || currentCategoryIndex_ >= shown) currentCategoryIndex_ = 0;
        reloadCategoryTableView();
        reloadDetailOutlineView();
        refreshRightBox();
    } else {
        if (const auto table = categoryTableView.lock()) table->reloadData();
        currentCategoryIndex_ = -1;
        reloadDetailOutlineViewFromDetail({});
        if (detailOutlineDD) detailOutlineDD->filterDetails("");
        refreshRightBox();
    }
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

void SystemJunkDetailViewController::backAction() {
    if (const auto tabs = std::dynamic_pointer_cast<CleanBottomTabViewController>(parent()))
        tabs->show(statusEnum::scan, platform::transitionSlideRight);
}

void SystemJunkDetailViewController::backHomeAction() { backToMainWindow(view()->window()); }

}  // namespace sweepora
