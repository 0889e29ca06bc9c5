/*
 * Builds the scan page's views and turns the callbacks of a lazily made ScanFlow into text, ring,
 * backdrop and row changes. Clicks go the other way, from the buttons to the flow, which answers
 * through the look and the reports. loadView must come first, as it fills the weak view pointers;
 * viewWillAppear then draws the texts and, on the first showing, the ring. A redraw takes its
 * state from the flow's look, so the page can be drawn again at any moment, during a scan too.
 */
#include "App/Screens/Clean/Scan/ScanPage.h"

#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "App/UI/Widgets/ScanAnimationView.h"
#include "Platform/AppKit/Animation.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{900, 530};
// The button is centred on the ring's vertical axis: 60 + 320 / 2 and 160 + 120 / 2 are both 220.
// The ring is 320 points wide, the size the radii in ScanRings are meant for.
const platform::Rect ringFrame{60, 100, 320, 320};
const platform::Rect buttonFrame{160, 175, 120, 40};

std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

std::shared_ptr<platform::TextField> label(platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    field->setWantsLayer(true);
    field->setEnabled(false);
    return field;
}

// The same text again, in a theme entry's look.
void restyle(platform::View* view, const std::string& key, platform::TextAlignment alignment) {
    if (auto* field = dynamic_cast<platform::TextField*>(view)) UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(key), alignment);
}

}  // namespace

// Made on first use rather than in a constructor: the callbacks need a weak pointer to the page,
// which exists only once a shared pointer owns it, and flowParameters is virtual, so a constructor
// would not reach a derived page's version. The page owns the flow, so the callbacks hold the page
// weakly; a strong pointer would form a cycle and neither would be freed. Each callback that needs
// the page does nothing once it is gone.
ScanFlow& ScanPage::flow() {
    if (!flow_) {
        std::weak_ptr<ScanPage> weak = sharedAs<ScanPage>();
        ScanFlow::Display display;
        display.lookChanged = [weak](ScanFlow::Look look) {
            if (const auto self = weak.lock()) self->lookChanged(look);
        };
        display.scanStarted = [weak] {
            if (const auto self = weak.lock()) {
                // Ring and path are cleared before the derived page's hook, which then resets its
                // own categories.
                self->startAnimation();
                if (const auto path = self->scanPath.lock()) path->setStringValue("");
                self->scanStarted();
            }
        };
        display.pathChanged = [weak](const std::string& text) {
            const auto self = weak.lock();
            const auto path = self ? self->scanPath.lock() : nullptr;
            if (!path) return;
            path->setStringValue(text);
            UIUtil::setTextAttribute(*path, UIInfo::nsMyUI("scanning_path_font"), platform::TextAlignment::center);
        };
        // The figure and the ring's fraction come as two separate values: the text is not worked
        // out from the ring, nor the ring from the text.
        display.percentChanged = [weak](int text, float ring) {
            const auto self = weak.lock();
            if (!self) return;
            if (const auto percent = self->scanPercent.lock()) {
                percent->setStringValue(std::to_string(text) + "%");
                UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("scanning_percent_font"), platform::TextAlignment::center);
            }
            if (self->animaCycle) self->animaCycle->start(ring, false);
        };
        display.categoryDone = [weak](int64_t index, int64_t size) {
            if (const auto self = weak.lock()) self->categoryDone(index, size);
        };
        display.scanEnded = [weak](int64_t total) {
            const auto self = weak.lock();
            if (!self) return;
            // Fills the ring whatever fraction was last reported, to agree with the "Complete"
            // written below.
            if (self->animaCycle) self->animaCycle->start(1.0f, false);
            if (const auto percent = self->scanPercent.lock()) {
                percent->setStringValue(local("Complete"));
                UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("scanning_percent_font"), platform::TextAlignment::center);
            }
            if (const auto path = self->scanPath.lock()) path->setStringValue("");
            self->scanEnded(total);
        };
        display.handOver = [weak] {
            if (const auto self = weak.lock()) self->handOver();
        };
        // Passed without a weak pointer because the function is static and touches no page.
        display.accessDenied = accessDenied;
        flow_ = ScanFlow::make(
            [weak] {
                const auto self = weak.lock();
                return self ? self->window() : nullptr;
            },
            std::move(display),
            [weak](const FeatureInfo& feature, const std::string& version, ScanReports reports,
                   platform::DispatchQueue queue) {
                // The launcher is looked up at each launch, so one set after the flow was made
                // still counts. With the page gone or the launcher empty the answer is false and
                // nothing is started.
                const auto self = weak.lock();
                return self && self->launcher && self->launcher(feature, version, std::move(reports), queue);
            },
            flowParameters());
    }
    return *flow_;
}

ScanFlow::Parameters ScanPage::flowParameters() const { return {}; }

void ScanPage::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    auto back = std::make_shared<HomeBackView>(platform::Rect{24, 478, 32, 32});
    auto title = label({70, 470, 560, 34});
    auto desc = label({70, 440, 760, 24});
    auto circle = platform::View::make(ringFrame);
    auto icon = platform::ImageView::make({ringFrame.midX() - 32, 235, 64, 64});
    auto backdrop = std::make_shared<ScanBtnBGView>(buttonFrame);
    auto button = std::make_shared<BtnView>(buttonFrame);
    auto path = label({20, 70, 400, 20});
    auto percent = label({20, 40, 400, 26});
    auto categories = platform::View::make({470, 130, 380, 260});
    auto rescan = platform::Button::make({560, 60, 130, 34});
    const auto board = Resizing::centredBoard(*page);
    // The order is the stacking order: the ring lies under the icon, and the backdrop under the
    // button whose title it sets off.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{back, title, desc, circle, icon, backdrop, button,
                                                                        path, percent, categories, rescan})
        board->addSubview(view);
    // The members are weak, the view tree being the owner, which is why each use locks its pointer
    // and checks it first.
    backBtn = back;
    titleLabel = title;
    descLabel = desc;
    scanCircleBgView = circle;
    scanCircleImageView = icon;
    scanBgView = backdrop;
    scanBtn = button;
    scanPath = path;
    scanPercent = percent;
    categoryCustomView = categories;
    rescanBtn = rescan;
    std::weak_ptr<ScanPage> weak = sharedAs<ScanPage>();
    button->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->scanAction();
    };
    rescan->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->rescanAction();
    };
    back->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    // Named with its class because this page's own setView, which takes no argument, hides the
    // inherited one.
    platform::ViewController::setView(page);
}

void ScanPage::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    setView();
    // The flag is cleared as it is read, so only the first appearance builds the ring here; later
    // ones keep the ring that stands. A direct call of updateView still rebuilds it.
    if (std::exchange(updateCircleView_, false)) updateView();
}

void ScanPage::viewDidAppear() {
    CleanSuperViewController::viewDidAppear();
    setDrakTopShadowView();
}

// Runs at each appearance and on a change of language, so each step has to bear repeating. Without
// a hosting feature the title, description and picture are set from empty names.
void ScanPage::setView() {
    const auto* feature = hostingFeature();
    if (const auto title = titleLabel.lock()) {
        title->setStringValue(local(feature ? feature->title : std::string()));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("scan_view_title_font"), platform::TextAlignment::left);
    }
    if (const auto desc = descLabel.lock()) {
        desc->setStringValue(local(feature ? feature->description : std::string()));
        UIUtil::setTextAttribute(*desc, UIInfo::nsMyUI("scan_view_description_font"), platform::TextAlignment::left);
    }
    if (const auto icon = scanCircleImageView.lock()) {
        icon->setImage(ScanRings::glyph(feature ? feature->image : std::string()));
        icon->setWantsLayer(true);
        icon->layer()->setBackgroundColor(platform::Color::clear());
    }
    if (const auto button = scanBtn.lock()) {
        // The cell is swapped only once; later calls find the right type and leave it alone.
        if (!std::dynamic_pointer_cast<CenterBtnCellView>(button->cell())) button->setCell(std::make_shared<CenterBtnCellView>());
        button->setBordered(false);
        button->setWantsLayer(true);
        button->layer()->setMasksToBounds(true);
        // Half the button's 40-point height, which rounds its ends fully.
        button->layer()->setCornerRadius(20);
    }
    if (const auto back = backBtn.lock()) {
        back->setWantsLayer(true);
        back->setBordered(false);
        back->setImage(platform::Image::named("Home"));
        back->toolTip = local("Back to Home");
    }
    const auto look = flow().look();
    // Drawn during a scan, the rows keep what the scan reports, not the scanned look, whose View and
    // Re-scan would do nothing until the scan ends.
    if (look != ScanFlow::Look::running && look != ScanFlow::Look::stopping) showCategories(look == ScanFlow::Look::finished);
    if (const auto percent = scanPercent.lock(); percent && look == ScanFlow::Look::finished) {
        percent->setStringValue(local("Complete"));  // in the language chosen since
        UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("scanning_percent_font"), platform::TextAlignment::center);
    }
    // By the look, not by whether the feature was ever scanned: a redraw during a scan (a change of
    // look, the page shown again) keeps "Stop", where "View" would offer results not there yet.
    lookChanged(look);
}

void ScanPage::SwitchLanguage() {
    const auto look = flow().look();
    // Texts are left alone only when both hold: the page asks for it and a scan is running or
    // stopping. By default pages do not ask, so they are redrawn at once.
    if (!keepsTextsWhileScanning() || (look != ScanFlow::Look::running && look != ScanFlow::Look::stopping)) setView();
}

// Maps the flow's state to both buttons and the backdrop. Finished gives "View" with "Re-scan";
// running and stopping give "Stop" alone; ready gives "Scan" alone, or "View" with "Scan" on a
// page that views without a scan. In that last case the backdrop still has its set-up look, since
// nothing has been scanned.
void ScanPage::lookChanged(ScanFlow::Look look) {
    const bool finished = look == ScanFlow::Look::finished;
    const bool scanning = look == ScanFlow::Look::running || look == ScanFlow::Look::stopping;
    // A page that views without a scan offers its first scan beside the button.
    const bool first = look == ScanFlow::Look::ready && flow().parameters().viewsWithoutScan;
    setButtonTitle(finished || first ? "View" : scanning ? "Stop" : "Scan");
    setBackdrop(finished ? ScanRings::Backdrop::done : scanning ? ScanRings::Backdrop::scanning : ScanRings::Backdrop::setUp);
    if (const auto rescan = rescanBtn.lock()) {
        rescan->setHidden(!finished && !first);
        if (finished || first)
            UIUtil::setBtnAttribute(*rescan, local(first ? "Scan" : "Re-scan"), UIInfo::nsMyUI("clean_rescan_font"));
    }
}

void ScanPage::setButtonTitle(const std::string& title) {
    const auto button = scanBtn.lock();
    if (!button) return;
    button->setAttributedTitle(UIUtil::getStringAttribute(local(title), UIInfo::nsMyUI("clean_scan_button_font"),
                                                          platform::TextAlignment::center));
}

void ScanPage::setBackdrop(ScanRings::Backdrop look) {
    const auto backdrop = scanBgView.lock();
    if (!backdrop) return;
    backdrop->setWantsLayer(true);
    // A new layer is built each time, so the gradient also follows a theme changed since the last
    // look. It is laid out in the backdrop's own bounds, not in its frame on the board.
    backdrop->setLayer(ScanRings::backdrop(look, backdrop->bounds()));
}

void ScanPage::updateView() {
    if (const auto circle = scanCircleBgView.lock()) {
        // Building empties the host and gives a new progress ring, so the old pointer has to be
        // replaced here; otherwise later progress would go to a ring no longer on screen.
        animaCycle = ScanRings::build(*circle);
        // A rebuilt ring keeps the fraction of the running or finished scan: emptied, it would show
        // no progress beside the percentage of a scan under way or done.
        const auto look = flow().look();
        if (look != ScanFlow::Look::ready) animaCycle->showAtOnce(flow().ringFraction());
    }
    for (const auto& [key, views] : cateArray) {
        // An entry can be empty: showRow creates it before it knows whether there is a panel to
        // hold the views.
        if (views.size() != 3) continue;
        views[0]->setWantsLayer(true);
        views[0]->layer()->setBackgroundColor(UIInfo::nsColor("clean_scan_feature_table_color"));
        restyle(views[1].get(), "scanning_category_font", platform::TextAlignment::left);
        // Right-aligned, as the row was built: centred, a size would jump across its column at every
        // change of appearance until the next report set it back.
        restyle(views[2].get(), "scanning_category_size_font", platform::TextAlignment::right);
    }
    if (const auto percent = scanPercent.lock())
        UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("scanning_percent_font"), platform::TextAlignment::center);
}

void ScanPage::startAnimation() {
    // There is no ring until updateView has run once.
    if (animaCycle) animaCycle->start(0, true);
    const auto icon = scanCircleImageView.lock();
    if (!icon || !icon->layer()) return;
    // The icon shrinks to nine tenths and moves aside, down and to the left, over two seconds, and
    // stays there until the next scan starts.
    icon->layer()->removeAllAnimations();
    const platform::Rect frame = icon->frame();
    const auto step = [](const char* keyPath, double from, double to) { return easedMove(keyPath, from, to, 2.0); };
    constexpr double shrunk = 0.9;
    icon->layer()->addAnimation(step("transform.scale", 1.0, shrunk), "scal-animation");
    // A view's layer stands on the view's corner and shrinks towards it: the corner moves to 7 points
    // right of the icon's left edge and 40 below its middle, so the icon stays above the button. Our
    // layers scale about their middle, so the move takes back what that shifts the corner by.
    const double towardsCorner = (1 - shrunk) / 2;
    // For the 64-point icon, towardsCorner is 0.05 and x is 7 - 3.2 = 3.8. Scaling about the
    // middle already brings the left edge in by 3.2, so it ends 7 points from where it was.
    const double x = 7 - towardsCorner * frame.width();
    // Likewise 32 - 40 - 3.2 = -11.2; with the 3.2 from scaling, the lower edge ends 8 points
    // below its old place.
    const double y = frame.midY() - 40 - frame.minY() - towardsCorner * frame.height();
    // Each move has its own key, because adding an animation under a key already in use replaces
    // the earlier one.
    icon->layer()->addAnimation(step("transform.translation.x", 0.0, x), "scal-animation.x");
    icon->layer()->addAnimation(step("transform.translation.y", 0.0, y), "scal-animation.y");
}

platform::Animation ScanPage::easedMove(const char* keyPath, double from, double to, double seconds) {
    platform::Animation move;
    move.keyPath = keyPath;
    move.fromValue = from;
    move.toValue = to;
    move.duration = seconds;
    move.repeatCount = 1;
    // This and the forwards fill go together: without them the layer would jump back to its
    // unanimated state when the time is up.
    move.isRemovedOnCompletion = false;
    move.fillMode = platform::FillMode::forwards;
    move.timingFunction = platform::TimingFunction::easeInEaseOut;
    return move;
}

void ScanPage::setDrakTopShadowView() { CleanSuperViewController::setDrakTopShadowView(darkTopShadowView); }

// One button serves as "Scan", "Stop" and "View", so the page passes the click on and leaves the
// choice to the flow.
void ScanPage::scanAction() { flow().scanAction(); }

void ScanPage::rescanAction() { flow().rescanAction(); }

void ScanPage::backAction() { backToMainWindow(view()->window()); }

// Does nothing unless the page sits directly in the tab controller that also holds the result
// page.
void ScanPage::handOver() {
    if (const auto tabs = std::dynamic_pointer_cast<CleanBottomTabViewController>(parent()))
        tabs->show(statusEnum::detail, platform::transitionSlideLeft);
}

void ScanPage::accessDenied(const std::string& folder) {
    UIUtil::dialogAlert(
        local("Folder Cannot Be Read"),
        SwitchLanguageService::getLocalString(
            "The folder %@ cannot be read, so it was not scanned. Give your user read access to it, then scan again.",
            folder));
}

// Rows are built on demand and then reused. The origin counts only when a row is built, so a later
// call with another origin changes the texts but does not move the row.
void ScanPage::showRow(int64_t key, platform::Point origin, const std::string& title, int64_t size) {
    auto& row = cateArray[key];
    // Also true for the empty entry the line above has just made. If the panel is gone that entry
    // stays empty, and the next call tries again.
    if (row.size() != 3) {
        const auto panel = categoryCustomView.lock();
        if (!panel) return;
        auto dot = platform::ImageView::make({origin.x, origin.y + 8, 7, 7});
        dot->setWantsLayer(true);
        dot->layer()->setBackgroundColor(UIInfo::nsColor("clean_scan_feature_table_color"));
        dot->layer()->setMasksToBounds(true);
        dot->layer()->setCornerRadius(4);
        auto name = label({origin.x + 16, origin.y, 160, 20});
        // The name ends at 16 + 160 = 176, so the size column starting at 181 leaves a gap of 5
        // points.
        auto bytes = label({origin.x + 181, origin.y, 90, 20});
        panel->addSubview(dot);
        panel->addSubview(name);
        panel->addSubview(bytes);
        row = {dot, name, bytes};
    }
    for (const auto& view : row) view->setHidden(false);
    auto* name = dynamic_cast<platform::TextField*>(row[1].get());
    auto* bytes = dynamic_cast<platform::TextField*>(row[2].get());
    if (name) {
        name->setStringValue(local(title));
        UIUtil::setTextAttribute(*name, UIInfo::nsMyUI("scanning_category_font"), platform::TextAlignment::left);
    }
    if (!bytes) return;
    // Zero is a real result and is shown as a size; only a negative value blanks the column.
    bytes->setStringValue(size < 0 ? std::string() : ByteCount::fileText(size));
    if (size >= 0) UIUtil::setTextAttribute(*bytes, UIInfo::nsMyUI("scanning_category_size_font"), platform::TextAlignment::right);
}

}  // namespace sweepora
