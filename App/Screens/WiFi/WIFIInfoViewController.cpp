#include "App/Screens/WiFi/WIFIInfoViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/WiFi/Flow/WiFiReadings.h"
#include "App/Screens/WiFi/WIFIInfoDetailDD.h"
#include "App/Screens/WiFi/WIFISweepTableCellView.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/LanguageTexts.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

// The top band holds the title and, under it, a notice of up to five lines: the helper's reasons
// say how to install what is missing.
constexpr platform::Size contentSize{640, 500};
constexpr double bandHeight = 120;
constexpr const char* cellName = "WIFISweepTableCellView";
constexpr const char* noticeFont = "wifi_speedview_wifiinfo_textfield_font1";

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

}  // namespace

std::shared_ptr<WIFIInfoWindowController>& WIFIInfoWindowController::windowController() {
    static std::shared_ptr<WIFIInfoWindowController> published;
    return published;
}

void WIFIInfoWindowController::followAppearance(platform::WindowController& controller) {
    const auto shown = controller.window();
    shown->alphaValue = 0.98;
    AppearanceRestyle::observe(*shown, controller.weak_from_this(), [&controller] {
        const auto current = controller.window();
        AppearanceRestyle::switchTheme(*current);
        if (const auto page = current->contentViewController()) AppearanceRestyle::restylePage(*page, false);
    });
}

void WIFIInfoWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    const auto shown = window();
    followAppearance(*this);
    windowController() = std::static_pointer_cast<WIFIInfoWindowController>(shared_from_this());
    WindowStyle::makeTitleless(*shown);
}

void WIFIInfoViewController::loadView() {
    auto page = platform::View::make({{0, 0}, contentSize});
    const double bandBottom = contentSize.height - bandHeight;
    topCustomView = platform::View::make({0, bandBottom, contentSize.width, bandHeight});
    featureTextField = hidestyle::caption({20, contentSize.height - 36, 400, 28});
    noticeTextField = hidestyle::caption({20, bandBottom + 4, 600, bandHeight - 42});
    noticeTextField->maximumNumberOfLines = 0;
    noticeTextField->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    noticeTextField->setHidden(true);
    reloadIndicator = platform::ProgressIndicator::make({596, contentSize.height - 34, 24, 24});
    reloadIndicator->style = platform::ProgressIndicator::Style::spinning;
    reloadIndicator->isDisplayedWhenStopped = false;
    bottomView = platform::View::make({0, 0, contentSize.width, bandBottom});
    detailScrollView = platform::ScrollView::make({20, 12, WIFISweepTableCellView::width, 360});
    detailTableView = platform::TableView::make({0, 0, WIFISweepTableCellView::width, 360});
    detailTableView->addTableColumn(platform::TableColumn::make("Networks", WIFISweepTableCellView::width));
    WIFISweepTableCellView::registerIn(*detailTableView, cellName);
    detailScrollView->setDocumentView(detailTableView);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             topCustomView, featureTextField, noticeTextField, reloadIndicator, bottomView, detailScrollView})
        page->addSubview(view);
    platform::ViewController::setView(page);
}

void WIFIInfoViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
}

void WIFIInfoViewController::viewDidAppear() {
    ToolKitSuperViewController::viewDidAppear();
    initData();
    reloadTableView();
}

void WIFIInfoViewController::setKind(int kind) {
    if (kind == kind_) return;
    kind_ = kind;
    const auto window = isViewLoaded() ? view()->window() : nullptr;
    if (!window || !window->isVisible()) return;
    setView();
    initData();
    reloadTableView();
}

void WIFIInfoViewController::SwitchLanguage() {
    setView();
    reloadTableView();
}

void WIFIInfoViewController::setDrakTopShadowView() {
    setView();
    reloadTableView();
}

void WIFIInfoViewController::setView() {
    topCustomView->setWantsLayer(true);
    topCustomView->layer()->setBackgroundColor(UIInfo::nsColor("wifi_sweepview_subwindow_top_bg_color"));
    bottomView->setWantsLayer(true);
    bottomView->setLayer(UIUtil::getLayer(bottomView->bounds(),
                                          UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual"),
                                          {0, 0.5, 1}, {0, 1}, {0, 0}));
    detailTableView->backgroundColor = platform::Color::clear();
    detailScrollView->drawsBackground = false;
    const std::string title = local(kind_ == 0 ? "Nearby WiFi" : "History WiFi");
    if (const auto window = view()->window())
        LanguageTexts::title(*window, [kind = kind_] { return local(kind == 0 ? "Nearby WiFi" : "History WiFi"); });
    featureTextField->setStringValue(title);
    UIUtil::setTextAttribute(*featureTextField, UIInfo::nsMyUI("wifi_sweepview_subview_toptitle_font"),
                             platform::TextAlignment::left);
    UIUtil::setTextAttribute(*noticeTextField, UIInfo::nsMyUI(noticeFont), platform::TextAlignment::left);
}

void WIFIInfoViewController::initData() {
    reloadIndicator->setHidden(false);
    reloadIndicator->startAnimation();
    const std::weak_ptr<WIFIInfoViewController> weak = sharedAs<WIFIInfoViewController>();
    list_->load(mode(), [weak](const std::string& failure) {
        if (const auto self = weak.lock()) self->loaded(failure);
    });
    // The joined network marks its row; reading it may block.
    platform::DispatchQueue::global().async([weak] {
        auto name = WiFiReadings::shared()->networkName();
        platform::DispatchQueue::main().async([weak, name = std::move(name)] {
            const auto self = weak.lock();
            if (!self) return;
            self->joinedNetwork_ = name;
            self->reloadTableView();
        });
    });
}

void WIFIInfoViewController::loaded(const std::string& failure) {
    reloadIndicator->stopAnimation();
    reloadIndicator->setHidden(true);
    noticeTextField->setStringValue(failure.empty() ? "" : local(failure));
    noticeTextField->setHidden(failure.empty());
    UIUtil::setTextAttribute(*noticeTextField, UIInfo::nsMyUI(noticeFont), platform::TextAlignment::left);
    reloadTableView();
}

void WIFIInfoViewController::reloadTableView() {
    if (!detailDD) detailDD = WIFIInfoDetailDD::attach(*detailTableView, sharedAs<WIFIInfoViewController>(), cellName);
    detailDD->joinedNetwork = joinedNetwork_;
    detailDD->reloadCategory(list_->rows(mode()));
    detailTableView->reloadData();
}

void WIFIInfoViewController::updatePasswordAction(int row) {
    const std::weak_ptr<WIFIInfoViewController> weak = sharedAs<WIFIInfoViewController>();
    list_->updatePassword(mode(), row, [weak](bool found) {
        const auto self = weak.lock();
        if (!found)
            UIUtil::dialogAlert(local("Update Error"), local("The system keeps no password for this network."));
        else if (self)
            self->reloadTableView();
    });
}

void WIFIInfoViewController::showPasswordAction(int row, int state) {
    const std::weak_ptr<WIFIInfoViewController> weak = sharedAs<WIFIInfoViewController>();
    list_->showPassword(mode(), row, state == 1, [weak](bool shown) {
        const auto self = weak.lock();
        if (!shown) {
            UIUtil::dialogAlert(local("Error"), local("Get WiFi password failed"));
            if (self) self->reloadTableView();  // the switch goes back off
        } else if (self) {
            self->reloadTableView();
        }
    });
}

// Joining from the list is refused. The list is drawn again so that the switch goes back off: on,
// it would claim a network joined.
void WIFIInfoViewController::connectToWiFiAction(int, int) {
    UIUtil::dialogAlert(local("Error"), local("This feature cannot be used above macOS 10.14"));
    reloadTableView();
}

void WIFIInfoViewController::joined() {
    initData();
    reloadTableView();
}

}  // namespace sweepora
