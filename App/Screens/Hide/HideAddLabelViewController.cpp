#include "App/Screens/Hide/HideAddLabelViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {
constexpr platform::Size sheetSize{380, 360};
}

void HideAddLabelViewController::loadView() {
    auto sheet = platform::View::make({{0, 0}, sheetSize});
    labelTableView = platform::TableView::make({0, 0, 340, 200});
    labelTableView->addTableColumn(platform::TableColumn::make("Label", 340));
    auto scroll = platform::ScrollView::make({20, 140, 340, 200});
    scroll->drawsBackground = false;
    scroll->setDocumentView(labelTableView);
    titleTextField = hidestyle::caption({20, 100, 340, 22});
    labelTextField = platform::TextField::make({20, 66, 340, 28});
    addBtn = std::make_shared<BtnView>(platform::Rect{130, 16, 120, 36});
    addBtn->setCell(std::make_shared<CenterBtnCellView>());
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{scroll, titleTextField, labelTextField, addBtn})
        sheet->addSubview(view);
    labelDD = std::make_shared<HideLabelCategoryDD>(std::vector<HideLabelInfoRef>{}, nullptr);
    labelTableView->setDataSource(labelDD);
    labelTableView->setDelegate(labelDD);
    const std::weak_ptr<HideAddLabelViewController> weak = sharedAs<HideAddLabelViewController>();
    addBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->addAction();
    };
    platform::ViewController::setView(sheet);
}

void HideAddLabelViewController::viewWillAppear() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    labelTableView->backgroundColor = platform::Color::clear();
    titleTextField->setStringValue(hidetext::local("Add Label Name:"));
    UIUtil::setTextAttribute(*titleTextField, UIInfo::nsMyUI("hide_tableview_title_font"), platform::TextAlignment::left);
    hidestyle::passcodeField(*labelTextField);
    addBtn->setWantsLayer(true);
    addBtn->layer()->setCornerRadius(10);
    addBtn->layer()->setMasksToBounds(true);
    addBtn->layer()->setBackgroundColor(platform::Color::yellowColor());
    if (const auto cell = std::dynamic_pointer_cast<CenterBtnCellView>(addBtn->cell()))
        cell->backgroundColor = platform::Color::rgba(116 / 255.0, 24 / 255.0, 116 / 255.0);
    addBtn->setAttributedTitle(UIUtil::getStringAttribute(hidetext::local("OK"), UIInfo::nsMyUI("clean_watch_click_button_font"),
                                                          platform::TextAlignment::center));
    addBtn->setEnabled(true);
    reloadLabels();
}

void HideAddLabelViewController::reloadLabels() {
    labelDD->reloadData(hideServie ? hideServie->labelInfos : std::vector<HideLabelInfoRef>{});
    labelTableView->reloadData();
}

void HideAddLabelViewController::addAction() {
    if (!hideServie) return;
    const auto label = labelTextField->stringValue();
    // The list as it stands now: a step of the hidden items may have saved it since it was shown. On
    // the main thread, a vault held by another process is not waited for: the add says so.
    const HideService::Step step(std::chrono::milliseconds(0));
    hideServie->reloadData();
    const auto result = hideServie->kind == HideKind::Hide
                            ? HideService::addLabelToHideLabel(hideServie->plistDictonary, label)
                            : HideService::addEncryptToHideLabel(hideServie->plistDictonary, label);
    if (!result.ok) {
        titleTextField->setStringValue(hidetext::local("Add Fail!") + result.message);
        return;
    }
    hideServie->reloadData();
    reloadLabels();
    if (const auto window = HideWindowController::windowController()) window->close();
}

HideHeadCellView::HideHeadCellView(platform::Rect frame) : View(frame) {}

void HideHeadCellView::awakeFromNib() {
    setFrameSize({bounds().width(), height});
    setWantsLayer(true);
    layer()->setBackgroundColor(platform::Color::yellowColor());
}

}  // namespace sweepora
