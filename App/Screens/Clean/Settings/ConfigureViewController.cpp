/*
 * Builds the content of the two finder settings windows and writes what the user picks into the
 * finders' static settings. loadView lays out a heading panel and a bottom panel and asks the
 * subclass for its control through addControls; viewWillAppear then sets colours and translated
 * texts and, through prepareControls, the control's look. The duplicate page keeps its entry as
 * plain text until Confirm or Return parses it, while the similar page stores at each choice. The
 * controller holds its views weakly and the view tree keeps them alive, so each use locks first
 * and skips a view that is gone.
 */
#include "App/Screens/Clean/Settings/ConfigureViewController.h"

#include <variant>

#include "App/Model/SettingInfo.h"
#include "App/Screens/Clean/Flow/FinderSettings.h"
#include "App/Service/Finders/DuplicateService.h"
#include "App/Service/Finders/SimilarService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr platform::Size windowSize{440, 240};
// Splits the page at y = 240 - 70 = 170, counted upward from its lower edge: the heading panel
// lies above that line, the bottom panel below it.
constexpr double topHeight = 70;

// The English wording in this file is itself the key: SettingInfo::valueOf resolves it, and the
// language service looks up the result. Rewording a text therefore also changes which entry is
// looked up.
std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(SettingInfo::valueOf(key)); }

// The offered thresholds: from nearly identical pictures to loosely similar ones.
constexpr int smallestThreshold = 1;
// Both ends are offered, so the popup holds 12 items and an item's index is its value minus
// smallestThreshold; addControls relies on that relation.
constexpr int largestThreshold = 12;

// The label stays empty until viewWillAppear sets its text. `parent` holds it from here on, so
// callers may keep just a weak pointer. With more than one line it wraps at words.
std::shared_ptr<platform::TextField> label(platform::View& parent, platform::Rect frame, int lines) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    field->maximumNumberOfLines = lines;
    if (lines > 1) field->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    parent.addSubview(field);
    return field;
}

}  // namespace

// The subclass's control is added from here and not from the base constructor, where a virtual
// call could not reach the subclass yet. addControls also needs a shared pointer to the
// controller, which does not exist during construction.
void ConfigureViewController::loadView() {
    auto page = platform::View::make({{0, 0}, windowSize});
    auto top = platform::View::make({0, windowSize.height - topHeight, windowSize.width, topHeight});
    page->addSubview(top);
    auto bottom = platform::View::make({0, 0, windowSize.width, windowSize.height - topHeight});
    page->addSubview(bottom);
    topTitleTextField = label(*top, {20, 14, windowSize.width - 40, 26}, 1);
    bottomDescTextField = label(*bottom, {30, 98, windowSize.width - 60, 48}, 3);
    topView = top;
    bottomView = bottom;
    addControls(*bottom);
    // Escape closes the window, as it closes a settings panel: a button without size takes the key.
    auto closer = platform::Button::make();
    closer->setKeyEquivalent("\x1b");
    // The action captures nothing and finds the window through the sender, so the button keeps
    // neither the controller nor the window alive.
    closer->action = [](platform::Control& control) {
        if (const auto window = control.window()) window->performClose();
    };
    page->addSubview(closer);
    setView(page);
}

// Runs before each showing and again on a language switch or appearance change, so every step must
// bear repeating: colours, layers and texts are set anew rather than added. The one step that must
// not repeat, the language observation, is guarded at the end.
void ConfigureViewController::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    prepareControls();
    if (const auto top = topView.lock()) {
        top->setWantsLayer(true);
        top->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_left_table_color"));
    }
    if (const auto bottom = bottomView.lock()) {
        bottom->setWantsLayer(true);
        // The panel sits at the page's origin, so its frame equals its bounds, (0, 0, 440, 170),
        // and can size the layer; the Confirm background, which lies at (296, 42), passes its
        // bounds instead. The three colour stops run from (0, 1) to (0, 0), top to bottom.
        bottom->setLayer(UIUtil::getLayer(bottom->frame(),
                                          UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual"),
                                          {0, 0.5, 1}, {0, 1}, {0, 0}));
    }
    if (const auto title = topTitleTextField.lock()) {
        title->setStringValue(local(title_));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("configure_desc_font"), platform::TextAlignment::center);
    }
    if (const auto description = bottomDescTextField.lock()) {
        description->setStringValue(local(description_));
        UIUtil::setTextAttribute(*description, UIInfo::nsMyUI("configure_desc_font"), platform::TextAlignment::left);
    }
    // SwitchLanguage leads back into this method, so without the count check every language switch
    // would call observe again.
    if (language_.count() == 0) language_.observe(sharedAs<platform::ViewController>());
}

// Both strings are kept as keys and translated in viewWillAppear, so a language switch needs no
// new controller.
DuplicateConfigureViewController::DuplicateConfigureViewController()
    : ConfigureViewController("Duplicate Finder Configuration",
                              "File in ***kb smaller than the below value will be automatically skipped.") {}

void DuplicateConfigureViewController::addControls(platform::View& bottom) {
    auto entry = platform::TextField::make({30, 46, 250, 30});
    bottom.addSubview(entry);
    // This view is the visible face of Confirm: it has the button's exact frame and is added
    // first, so it lies underneath the borderless button. prepareControls gives it its gradient.
    auto background = platform::View::make({296, 42, 114, 38});
    bottom.addSubview(background);
    auto confirm = std::make_shared<platform::Button>(platform::Rect{296, 42, 114, 38});
    confirm->setBordered(false);
    // The controller owns the page and the page owns the button, so a strong capture in the action
    // would close a cycle and keep the controller alive for good.
    std::weak_ptr<DuplicateConfigureViewController> weak = sharedAs<DuplicateConfigureViewController>();
    confirm->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->saveAndCloseAction();
    };
    bottom.addSubview(confirm);
    entry->action = confirm->action;  // Return confirms too
    bottomEnterValueTextField = entry;
    okBtnBg = background;
    bottomOKBtn = confirm;
}

void DuplicateConfigureViewController::prepareControls() {
    if (const auto entry = bottomEnterValueTextField.lock()) {
        // Each preparation shows the limit in force, so text typed but not confirmed is replaced
        // when the window is shown again or the language changes.
        entry->setStringValue(std::to_string(DuplicateService::limitSize.load()));
        entry->backgroundColor = UIInfo::nsColor("similar_configure_sort_color");
        entry->setWantsLayer(true);
        entry->layer()->setBackgroundColor(UIInfo::nsColor("similar_configure_sort_color"));
        const auto font = UIInfo::nsMyUI("configure_value_font");
        UIUtil::setTextAttribute(*entry, font, platform::TextAlignment::left);
        entry->textColor = UIInfo::textColor(font);  // what is typed, too
    }
    if (const auto confirm = bottomOKBtn.lock())
        UIUtil::setBtnAttribute(*confirm, local("Confirm"), UIInfo::nsMyUI("clean_junkfile_clean_font"));
    if (const auto background = okBtnBg.lock()) {
        background->setWantsLayer(true);
        // Two stops run from (0, 0) to (1, 0), left to right. Masking goes with the corner radius,
        // so that what the layer contains is cut at the rounded corners too.
        auto face = UIUtil::getLayer(background->bounds(), UIInfo::nsGradualColor("clean_junkfile_btnbgbg_gradual"),
                                     {0, 1}, {0, 0}, {1, 0});
        face->setMasksToBounds(true);
        face->setCornerRadius(10);
        background->setLayer(face);
    }
}

// parseLimit gives either a number or a LimitProblem. On a problem the alert is shown and the
// method returns early, so the old limit stays in force and the window stays open with the entry
// for correction. A problem other than notInteger is reported as too large.
void DuplicateConfigureViewController::saveAndCloseAction() {
    const auto entry = bottomEnterValueTextField.lock();
    if (!entry) return;
    const auto limit = FinderSettings::parseLimit(entry->stringValue());
    if (const auto* problem = std::get_if<FinderSettings::LimitProblem>(&limit)) {
        UIUtil::dialogAlert(local("Fail"), local(*problem == FinderSettings::LimitProblem::notInteger
                                                     ? "The number entered can only be an integer"
                                                     : "The number entered is too large"));
        return;
    }
    DuplicateService::limitSize = std::get<int64_t>(limit);
    // Reached just after a successful store. A page that is in no window still stores its limit
    // and skips the close.
    if (const auto window = view()->window()) window->close();
}

// The explanation names the threshold the finder really starts with (SimilarService::defaultThreshold):
// a text naming another default would tell the user of a value no scan uses. It reads "the larger
// the value", as the comparison needs.
SimilarConfigureViewController::SimilarConfigureViewController()
    : ConfigureViewController("Similar Image Finder Configuration",
                              "The default value is 8, the larger the value, the more similar images will be found.") {}

void SimilarConfigureViewController::addControls(platform::View& bottom) {
    auto pop = platform::PopUpButton::make({30, 46, 120, 28});
    for (int value = smallestThreshold; value <= largestThreshold; ++value) pop->addItem(std::to_string(value));
    // First shown: the value the finder uses now.
    const int64_t current = SimilarService::threshold;
    // With 8 in force, index 8 - 1 = 7 is selected and ticked. The range check comes first because
    // a value of 0 would give -1, which turns into a huge index when cast to size_t. This runs
    // when the view loads; afterwards sortAction moves the tick.
    if (current >= smallestThreshold && current <= largestThreshold) {
        pop->selectItem(static_cast<std::size_t>(current - smallestThreshold));
        pop->item(static_cast<std::size_t>(current - smallestThreshold))->state = platform::stateOn;
    }
    std::weak_ptr<SimilarConfigureViewController> weak = sharedAs<SimilarConfigureViewController>();
    pop->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->sortAction();
    };
    bottom.addSubview(pop);
    sortPopBtn = pop;
}

// Preparing again touches just the popup's look; its items and selection stay as they are, so a
// language or theme change does not alter the choice.
void SimilarConfigureViewController::prepareControls() { setSort(); }

void SimilarConfigureViewController::setSort() {
    const auto pop = sortPopBtn.lock();
    if (!pop) return;
    pop->setWantsLayer(true);
    pop->layer()->setMasksToBounds(true);
    pop->layer()->setCornerRadius(2);
    pop->layer()->setBackgroundColor(UIInfo::nsColor("similar_configure_sort_color"));
}

// The tick marks are kept by hand: all items are cleared first, so that the chosen one alone ends
// up ticked. Its title is then the input for the threshold, for example "5" for the fifth item.
// Without a selection nullopt is passed, and FinderSettings::thresholdOf decides the value.
void SimilarConfigureViewController::sortAction() {
    const auto pop = sortPopBtn.lock();
    if (!pop) return;
    for (std::size_t i = 0; i < pop->numberOfItems(); ++i) pop->item(i)->state = platform::stateOff;
    const auto chosen = pop->selectedItem();
    if (chosen) chosen->state = platform::stateOn;
    SimilarService::threshold =
        FinderSettings::thresholdOf(chosen ? std::optional<std::string_view>(chosen->title) : std::nullopt);
}

}  // namespace sweepora
