#include "App/Screens/Hide/HideListCells.h"

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

namespace {

std::shared_ptr<platform::TextField> rowLabel() {
    auto label = platform::TextField::label("");
    label->drawsBackground = false;
    return label;
}

}  // namespace

HideCellView::HideCellView()
    : cellImageView(platform::ImageView::make()), cellTextField(rowLabel()), cellFileNumberTextField(rowLabel()),
      horizontalLine(std::make_shared<platform::Box>()) {}

void HideCellView::build() {
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{cellImageView, cellTextField,
                                                                          cellFileNumberTextField})
        addSubview(view);
}

void HideCellView::addLabelActionSent() const {
    if (addLabelAction) addLabelAction();
}

void HideCellView::fill(const HideLabelInfoRef& group) {
    cellTextField->setStringValue(group->label);
    cellFileNumberTextField->setStringValue(std::to_string(group->hideInfo.size()));
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{cellImageView, cellTextField,
                                                                          cellFileNumberTextField})
        view->setHidden(false);
    cellImageView->setImage(platform::Image::named("Hide_Label"));
    UIUtil::setTextAttribute(*cellTextField, UIInfo::nsMyUI("hide_tableview_title_font"), platform::TextAlignment::left);
    UIUtil::setTextAttribute(*cellFileNumberTextField, UIInfo::nsMyUI("hide_tableview_filenumber_font"),
                             platform::TextAlignment::center);
}

void HideCellView::layout() {
    const auto size = bounds().size;
    cellImageView->setFrame({16, (size.height - 24) / 2, 24, 24});
    cellTextField->setFrame({52, (size.height - 20) / 2, size.width - 52 - 60, 20});
    cellFileNumberTextField->setFrame({size.width - 56, (size.height - 20) / 2, 44, 20});
}

HideContectTableCellView::HideContectTableCellView()
    : titleTextField(rowLabel()), checkBtn(std::make_shared<CheckBtn>()), imageViews(platform::ImageView::make()) {
    checkBtn->setBordered(false);
    checkBtn->setAllowsMixedState(true);
}

void HideContectTableCellView::build() {
    addSubview(checkBtn);
    addSubview(imageViews);
    addSubview(titleTextField);
}

void HideContectTableCellView::fill(const HideInfoRef& entry) {
    checkBtn->setState(entry->state);
    imageViews->setImage(platform::Image::named("File"));
    titleTextField->setStringValue(entry->title);
    UIUtil::setTextAttribute(*titleTextField, UIInfo::nsMyUI("hide_content_tableview_title_font"),
                             platform::TextAlignment::left);
}

void HideContectTableCellView::layout() {
    const auto size = bounds().size;
    checkBtn->setFrame({12, (size.height - 18) / 2, 18, 18});
    imageViews->setFrame({40, (size.height - 24) / 2, 24, 24});
    titleTextField->setFrame({72, (size.height - 20) / 2, size.width - 84, 20});
}

}  // namespace sweepora
