/*
 * Builds the page common to the alternate skin's scan screens and connects it to a scan flow.
 * Clicks go to the flow, and the flow answers through callbacks that move the ring, the path, the
 * percent, the totals and the button titles, and that open the result screen at the end. loadView
 * has to come first, as it creates the views the rest reaches through weak pointers. setView can
 * run again at any time, also during a scan, and then restores the screen from the flow's state
 * and the feature.
 */
#include "App/Alternate/Clean/VelmoraScanScreen.h"

#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Model/AppModuleService.h"
#include "App/Model/SettingInfo.h"
#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Scan/ScanPage.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/ScanWingViews.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

constexpr double pageWidth = VelmoraLayout::containerSize.width, pageHeight = VelmoraLayout::containerSize.height;
constexpr double ringSide = 275;
// The ring covers y 130 to 405, which leaves 15 points below the category panel at 420.
const platform::Rect ringFrame{pageWidth / 2 - ringSide / 2, 130, ringSide, ringSide};

std::string shown(const std::string& key) { return SwitchLanguageService::getLocalString(SettingInfo::valueOf(key)); }

std::shared_ptr<platform::TextField> label(platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    field->setWantsLayer(true);
    field->setEnabled(false);
    return field;
}

}  // namespace

// The flow is made at the first call and kept, so flowParameters() is read just once and later
// changes to its answer have no effect. The callbacks hold the screen weakly: the screen owns the
// flow, and a strong capture would keep both alive for good.
ScanFlow& VelmoraScanScreen::flow() {
    if (flow_) return *flow_;
    std::weak_ptr<VelmoraScanScreen> weak = sharedAs<VelmoraScanScreen>();
    // Wraps a callback so that it runs with the live screen as its first argument and does nothing
    // once the screen is gone.
    const auto with = [weak](auto body) {
        return [weak, body](auto&&... arguments) {
            if (const auto self = weak.lock()) body(*self, arguments...);
        };
    };
    ScanFlow::Display display;
    display.lookChanged = with([](VelmoraScanScreen& self, ScanFlow::Look look) { self.titleScanButton(look, true); });
    display.scanStarted = with([](VelmoraScanScreen& self) {
        // The sum is cleared before the label is drawn, or View would still show the previous
        // scan's total.
        self.totalSize = 0;
        self.showTotal();
        self.ring().startAnimation();
        self.setScanView(true);
        self.scanStarted();
    });
    display.pathChanged = with([](VelmoraScanScreen& self, const std::string& text) { self.showPath(text); });
    display.percentChanged = with([](VelmoraScanScreen& self, int text, float) {
        const auto percent = self.scanPercent.lock();
        if (!percent) return;
        // With the word "Scan" and 42 this reads "Scan 42%".
        percent->setStringValue(self.scanWord() + " " + std::to_string(text) + "%");
        UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("scanning_category_font1"), platform::TextAlignment::center);
    });
    display.categoryDone =
        with([](VelmoraScanScreen& self, int64_t index, int64_t size) { self.categoryDone(index, size); });
    display.scanEnded = with([](VelmoraScanScreen& self, int64_t total) { self.scanEnded(total); });
    display.handOver = with([](VelmoraScanScreen& self) { self.convertView(); });
    display.accessDenied = ScanPage::accessDenied;
    display.waitingForEnd = with([](VelmoraScanScreen& self, bool waiting) {
        if (const auto button = self.viewBtn.lock()) button->setEnabled(!waiting);
    });
    flow_ = ScanFlow::make(
        [weak]() -> std::shared_ptr<CleanWindowControllerProtocol> {
            // The window is looked up at each call, so a delegate set after the flow was made is
            // still found.
            const auto self = weak.lock();
            return self ? self->hostingWindow() : nullptr;
        },
        std::move(display),
        [weak](const FeatureInfo& feature, const std::string& version, ScanReports reports, platform::DispatchQueue queue) {
            const auto self = weak.lock();
            // A screen that is gone or has no launcher answers false and starts nothing.
            return self && self->launcher && self->launcher(feature, version, std::move(reports), queue);
        },
        flowParameters());
    return *flow_;
}

std::string VelmoraScanScreen::scanWord() const { return SwitchLanguageService::getLocalString("Scan"); }

// Looks at flow_ directly, since a const query should not create the flow; a screen without one
// counts as not scanned.
bool VelmoraScanScreen::scanned() const { return flow_ && flow_->look() != ScanFlow::Look::ready; }

bool VelmoraScanScreen::showsBytes() const {
    if (scanned()) return true;
    const auto* feature = hostingFeature();
    return feature && !feature->categoryInfo.empty();
}

ScanRingAnimator& VelmoraScanScreen::ring() {
    // The animator keeps the weak pointer it is given here, so the first call has to come after
    // loadView has set rotationView.
    if (!ring_) ring_ = ScanRingAnimator::make(rotationView);
    return *ring_;
}

int64_t VelmoraScanScreen::finder() const {
    const auto* feature = hostingFeature();
    // -1 stands for no feature.
    return feature ? feature->finder : -1;
}

// Views are made and put into the page first and only then stored in the weak members, so that the
// page owns them when the locals go.
void VelmoraScanScreen::loadView() {
    const double w = pageWidth, h = pageHeight;
    auto page = platform::View::make({0, 0, w, h});
    auto area = platform::View::make({0, 0, w, h - 100});
    const auto [back, backLabel] = AlternateStyling::addBackButton(*page);
    auto title = label({90, h - 70, w - 180, 34});
    auto desc = label({60, h - 98, w - 120, 22});
    title->autoresizingMask = desc->autoresizingMask = Resizing::acrossTop;
    auto categories = platform::View::make({20, 420, w - 40, 92});
    auto turning = platform::View::make(ringFrame);
    auto left = std::make_shared<LeftScanView>(platform::Rect{0, 0, 137, 274});
    // The two halves sit side by side in the ring, 137 wide each with half a point between them,
    // and turn with it as its subviews.
    auto right = std::make_shared<RightScanView>(platform::Rect{137.5, 0, 137, 274});
    turning->addSubview(left);
    turning->addSubview(right);
    auto image = platform::ImageView::make({w / 2 - 48, ringFrame.midY() - 30, 96, 96});
    // The ring's middle is at y 267.5, so the image starts at 237.5 and the percent's top edge is
    // at 227.5, 10 points below it.
    auto percent = label({w / 2 - 120, ringFrame.midY() - 66, 240, 26});
    auto path = label({w / 2 - 220, 96, 440, 20});
    auto backdrop = std::make_shared<ScanBtnBGView>(platform::Rect{w / 2 - 170, 36, 160, 40});
    // Scan ends 10 points left of the page's middle and View starts 10 points right of it. The
    // backdrop has Scan's frame and is added before it, so it lies behind.
    auto scan = std::make_shared<BtnView>(platform::Rect{w / 2 - 170, 36, 160, 40});
    auto view = std::make_shared<WatchBtnView>(platform::Rect{w / 2 + 10, 36, 160, 40});
    path->setHidden(true);
    percent->setHidden(true);
    page->addSubview(title);
    page->addSubview(desc);
    const auto board = Resizing::centredBoard(*page);
    for (const auto& shownView : std::vector<std::shared_ptr<platform::View>>{area, categories, turning, image, percent,
                                                                              path, backdrop, scan, view})
        board->addSubview(shownView);
    scanView = area;
    backBtn = back;
    backTitle = backLabel;
    titleLabel = title;
    descLabel = desc;
    categoryCustomView = categories;
    rotationView = turning;
    leftScanAnimationView = left;
    rightScanAnimationView = right;
    imageView = image;
    scanPercent = percent;
    scanPath = path;
    scanBgView = backdrop;
    scanBtn = scan;
    viewBtn = view;
    std::weak_ptr<VelmoraScanScreen> weak = sharedAs<VelmoraScanScreen>();
    back->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    platform::ViewController::setView(page);
}

void VelmoraScanScreen::viewWillAppear() {
    VelmoraCleanSuperViewController::viewWillAppear();
    setView();
}

void VelmoraScanScreen::setView() {
    const auto title = titleLabel.lock();
    const auto desc = descLabel.lock();
    const auto image = imageView.lock();
    const auto turning = rotationView.lock();
    const auto backdrop = scanBgView.lock();
    const auto path = scanPath.lock();
    const auto back = backBtn.lock();
    const auto scan = scanBtn.lock();
    const auto view = viewBtn.lock();
    const auto backLabel = backTitle.lock();
    // One missing view ends the whole layout, since the styling below takes all of them by
    // reference.
    if (!title || !desc || !image || !turning || !backdrop || !path || !back || !scan || !view || !backLabel) return;
    // The ring's state and the path text are read before the common styling, which hides the ring
    // and empties the path.
    const bool scanning = ring().turning();
    const std::string shownPath = path->stringValue();
    VelmoraCleanSuperViewController::setView(
        {*title, *desc, *image, *turning, *this->view(), *backdrop, *path, *back, *scan, *view, *backLabel});
    // A screen shown again while its scan runs keeps the ring, the path and the percent in sight: with
    // the ring faded out and the path emptied it would look idle while the scan goes on.
    if (scanning) {
        turning->setAlphaValue(1);
        showPath(shownPath);
    }
    if (const auto percent = scanPercent.lock())
        UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("scanning_category_font1"), platform::TextAlignment::center);
    showCategories();
    std::weak_ptr<VelmoraScanScreen> weak = sharedAs<VelmoraScanScreen>();
    // The actions are assigned at each layout, after the styling has prepared the buttons.
    scan->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->scanAction();
    };
    view->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->cleanBtnAction();
    };
    // Taken from the flow again, so that a screen shown while the scan is still ending keeps View
    // off.
    view->setEnabled(!flow().waitingForEnd());
    if (AppModuleService::fileName().find("SweeporaZelvar") != std::string::npos) {
        const auto first = platform::Color::rgba(196 / 255.0, 210 / 255.0, 247 / 255.0, 0.6);
        const auto second = platform::Color::rgba(236 / 255.0, 239 / 255.0, 247 / 255.0, 0.6);
        // The plain pointers stay valid after the locks are released, because the ring view still
        // holds both wings; one that has expired comes through as null and is skipped.
        for (ScanWingView* wing : {static_cast<ScanWingView*>(leftScanAnimationView.lock().get()),
                                   static_cast<ScanWingView*>(rightScanAnimationView.lock().get())})
            if (wing) {
                wing->gradientColor = first;
                wing->gradientColor2 = second;
            }
    }
    const auto look = flow().look();
    if (look == ScanFlow::Look::finished) {
        const auto* feature = hostingFeature();
        // Summed anew from the feature, which the result screen shares and may have changed since
        // the scan. In the other states totalSize is left alone, so a running scan keeps its sum.
        totalSize = feature ? CleanSelection::foundSize(feature->categoryInfo) : 0;
    }
    titleScanButton(look, false);
    showTotal();
}

void VelmoraScanScreen::showPath(const std::string& text) {
    const auto path = scanPath.lock();
    if (!path) return;
    path->setStringValue(text);
    // The attributes are applied after each new text, as the percent label does too.
    UIUtil::setTextAttribute(*path, UIInfo::nsMyUI("scanning_percent_font"), platform::TextAlignment::center);
}

void VelmoraScanScreen::setScanView(bool isScan) {
    if (const auto path = scanPath.lock()) path->setHidden(!isScan);
    if (const auto percent = scanPercent.lock()) percent->setHidden(!isScan);
}

void VelmoraScanScreen::scanAction() {
    // Only a finished scan goes to rescan. In the other states the flow gets the same call,
    // whether the button reads Scan or Stop.
    if (flow().look() == ScanFlow::Look::finished) return flow().rescanAction();
    flow().scanAction();
}

void VelmoraScanScreen::cleanBtnAction() { flow().viewAction(); }

void VelmoraScanScreen::categoryDone(int64_t, int64_t size) {
    // Empty categories add nothing and cause no redraw: reports of 300, 0 and 200 bytes give 500
    // after two redraws.
    if (size <= 0) return;
    totalSize += size;
    showTotal();
}

void VelmoraScanScreen::scanEnded(int64_t total) {
    // The flow's final total replaces the sum built up from the category reports, so the label
    // ends on the flow's figure.
    totalSize = total;
    ring().stopAnimation();
    setScanView(false);
    showTotal();
}

void VelmoraScanScreen::titleScanButton(ScanFlow::Look look, bool moved) {
    const auto scan = scanBtn.lock();
    if (!scan) return;
    // By the scan's state, not by whether the feature was ever scanned: a screen shown again while its
    // scan runs would otherwise read Rescan on a button that stops the scan.
    const char* title = look == ScanFlow::Look::ready ? "Scan" : look == ScanFlow::Look::finished ? "Rescan" : "Stop";
    // A title set because the look changed goes through movedTitle(); one set by a layout, or a
    // return to Scan, takes the plain text.
    const bool named = moved && look != ScanFlow::Look::ready;
    setButtonTitle(*scan, named ? movedTitle(title) : shown(title), "clean_scan_button_font");
}

std::string VelmoraScanScreen::movedTitle(const std::string& key) const { return shown(key); }

void VelmoraScanScreen::showTotal() {
    const auto view = viewBtn.lock();
    if (!view) return;
    // The same answer picks both text and font, so the longer title with the size in brackets gets
    // the font meant for it.
    const bool counted = showsBytes();
    setButtonTitle(*view, counted ? shown("View") + "(" + ByteCount::fileText(totalSize) + ")" : shown("View"),
                   counted ? "clean_watch_button_font" : "clean_scan_button_font");
}

void VelmoraScanScreen::setButtonTitle(BtnView& button, const std::string& text, const std::string& font) {
    button.setAttributedTitle(UIUtil::getStringAttribute(text, UIInfo::nsMyUI(font), platform::TextAlignment::center));
}

std::optional<VelmoraScanScreen::ResultScreen> VelmoraScanScreen::resultScreen() const {
    const auto* feature = hostingFeature();
    if (!feature) return std::nullopt;
    const auto& results = VelmoraMainTabViewController::cleanDetailTabDictIndex;
    // The finder number is the key to the table of result screens; a finder without an entry has
    // none, and convertView then does nothing.
    const auto identifier = results.find(static_cast<int>(feature->finder));
    if (identifier == results.end()) return std::nullopt;
    return ResultScreen{VelmoraRouter::Storyboard::clean, identifier->second};
}

void VelmoraScanScreen::convertView() {
    // Everything is checked before the router is called, so a screen outside the container opens
    // nothing.
    const auto container = VelmoraRouter::containerOf(*this);
    const auto* feature = hostingFeature();
    const auto result = resultScreen();
    if (!container || !feature || !result) return;
    // The result screen works on this screen's feature.
    const auto window = hostingWindow();
    VelmoraRouter::open(*container, result->storyboard, result->identifier, feature->title,
                        [window](const std::shared_ptr<platform::ViewController>& screen) {
                            const auto result = std::dynamic_pointer_cast<VelmoraCleanSuperViewController>(screen);
                            // A delegate already set is kept, so a result screen that has one is
                            // not moved to another feature. A screen of another base class opens
                            // without this step.
                            if (result && !result->windowDelegate()) result->setWindowDelegate(window);
                        });
}

}  // namespace sweepora
