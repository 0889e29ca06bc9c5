/*
 * Builds the keep-awake pane and connects it to the process-wide KeepAwakeRun. setView lays out
 * the controls, keeps weak pointers to them and installs the run's change callback. A duration
 * travels as text: choosing one writes its seconds into the hidden sleepTimer label, and
 * sleepAction parses that label and hands the number to the run. Changes of the run come back
 * through runChanged, which rewrites the failure text.
 */
#include "App/Alternate/Maintenance/VelmoraMaintenanceSleepViewController.h"

#include <charconv>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Maintenance/MaintenanceRootPage.h"
#include "App/Screens/Maintenance/MaintenanceSleepViewController.h"
#include "App/Service/Maintenance/KeepAwakeRun.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

namespace {

// The description's paragraphs, each looked up on its own. They say "computer": this system runs on
// machines of any maker, and a maker's name would be untrue on most of them.
const std::vector<std::string> paragraphs{
    "1.Make your computer stay awake when a certain App is running to ensure your work gets done.",
    "2.Make your computer stay awake in a set time to avoid interrupting your entertainment.",
    "3.Make your computer stày awake when using power adapter."};

// The cell that the styling returns carries the background and the title, while the corner radius
// belongs to the button's layer. setView assigns the action afterwards, on the returned button.
std::shared_ptr<platform::Button> paneButton(platform::View& pane, platform::Rect frame, const std::string& title,
                                             const std::string& font, const platform::Color& background,
                                             const std::shared_ptr<void>& target) {
    auto button = platform::Button::make(frame);
    const auto cell = AlternateStyling::roundedButton(*button, target);
    button->layer()->setCornerRadius(13.0);
    cell->backgroundColor = background;
    cell->setAttributedTitle(UIUtil::getStringAttribute(AlternateStyling::displayText(title), UIInfo::nsMyUI(font),
                                                        platform::TextAlignment::center));
    pane.addSubview(button);
    return button;
}

}  // namespace

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid. The order matters: setView adds the pop-up's items in it, and secondsOfItem turns an
// item's index back into an entry here.
const std::vector<std::pair<std::string, int64_t>>& VelmoraMaintenanceSleepViewController::durations() {
    static const std::vector<std::pair<std::string, int64_t>> table{
        {"15 Minu", 900}, {"30 Minu", 1800}, {"1 H", 3600},
        {"2 H", 7200},    {"5 H", 18000},    {"Permanently", KeepAwakeRun::always}};
    return table;
}

// Compares with the untranslated titles of the table, so "2 H" gives 7200 but its translation
// would end at the 60 below. Callers that start from the pop-up must therefore go through
// secondsOfItem.
int64_t VelmoraMaintenanceSleepViewController::secondsOf(const std::string& title) {
    for (const auto& [name, seconds] : durations())
        if (name == title) return seconds;
    return 60;
}

namespace {

// The seconds of the pop-up's chosen duration: its items are the durations, in their order.
int64_t secondsOfItem(const platform::PopUpButton& popUp) {
    using Pane = VelmoraMaintenanceSleepViewController;
    const int chosen = popUp.indexOfSelectedItem();
    // A negative index, or one past the table, takes secondsOf's fallback of one minute instead of
    // reading outside the vector. Index 2, the third item, leads to "1 H" and so to 3600.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= Pane::durations().size()) return Pane::secondsOf({});
    return Pane::secondsOf(Pane::durations()[static_cast<std::size_t>(chosen)].first);
}

}  // namespace

void VelmoraMaintenanceSleepViewController::setView() {
    platform::View& pane = content();
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    titleTextField = addLabel(pane, {30, 310, 520, 32}, AlternateStyling::displayText("No Sleep"),
                              "maintanence_sleep_title_font");
    std::string description;
    for (const auto& paragraph : paragraphs) description += (description.empty() ? "" : "\n\n") + local(paragraph);
    auto desc = addLabel(pane, {30, 150, 520, 150}, description, "maintanence_sleep_desc_font");
    desc->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    // Zero lifts the limit on lines, so the three paragraphs and the blank lines between them can
    // wrap as the translation needs.
    desc->maximumNumberOfLines = 0;
    descTextField = desc;
    activeTextField = addLabel(pane, {30, 100, 150, 26}, AlternateStyling::displayText("Active for"),
                               "maintanence_sleep_activeTitle_font", platform::TextAlignment::right);
    auto popUp = platform::PopUpButton::make({190, 98, 160, 28});
    // Each duration in the person's language; its seconds are found by its place, whatever it reads.
    for (const auto& entry : durations()) popUp->addItem(local(entry.first));
    // The callbacks below are stored in controls that the pane's own view holds. A strong pointer
    // in them would make a cycle and keep the pane alive for good.
    std::weak_ptr<VelmoraMaintenanceSleepViewController> weak = sharedAs<VelmoraMaintenanceSleepViewController>();
    popUp->action = [weak](platform::Control& sender) {
        if (const auto self = weak.lock()) self->popUpAction(sender);
    };
    pane.addSubview(popUp);
    popUpBtn = popUp;
    // The chosen seconds, read back by Sleep; not shown. They are the shown choice's, so that Sleep
    // keeps the machine awake for what the pop-up says.
    auto timer = platform::TextField::label(std::to_string(secondsOfItem(*popUp)));
    timer->setHidden(true);
    pane.addSubview(timer);
    sleepTimer = timer;
    const auto target = sharedAs<VelmoraMaintenanceSleepViewController>();
    auto sleep = paneButton(pane, {30, 40, 120, 34}, "Sleep", "maintancence_sleep_btn_font",
                            UIInfo::nsColor("clean_main_btn_color"), target);
    sleep->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->sleepAction();
    };
    sleepBtn = sleep;
    auto stop = paneButton(pane, {170, 40, 120, 34}, "Stop", "maintancence_sleep_btn_nosleep_font",
                           platform::Color::white(), target);
    stop->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->stopSleepAction();
    };
    stopSleepBtn = stop;
    auto failure = addLabel(pane, {30, 0, 520, 36}, "", "maintanence_sleep_desc_font");
    failure->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    failure->maximumNumberOfLines = 0;
    failureTextField = failure;
    // The run is shared by the whole process and can outlive this pane, so its callback holds the
    // pane weakly and does nothing once the pane is gone.
    KeepAwakeRun::shared().changed = [weak] {
        if (const auto self = weak.lock()) self->runChanged();
    };
    // Called once directly, because the run may already have something to report before its next
    // change; the failure field was created without text.
    runChanged();
}

void VelmoraMaintenanceSleepViewController::popUpAction(platform::Control& sender) {
    auto* popUp = dynamic_cast<platform::PopUpButton*>(&sender);
    // An action hands over a plain Control. A sender that is no pop-up, or a pop-up with nothing
    // selected, leaves both the marks and the stored seconds as they were.
    if (!popUp || !popUp->selectedItem()) return;
    // Every mark is cleared before the chosen item gets its own, so exactly one item is marked
    // afterwards, whichever was marked before.
    for (std::size_t i = 0; i < popUp->numberOfItems(); ++i) popUp->item(i)->state = platform::stateOff;
    popUp->selectedItem()->state = platform::stateOn;
    // This label is what Sleep reads, so it has to follow each choice: picking "5 H" makes it
    // "18000".
    if (const auto timer = sleepTimer.lock()) timer->setStringValue(std::to_string(secondsOfItem(*popUp)));
}

void VelmoraMaintenanceSleepViewController::sleepAction() {
    int64_t seconds = 0;
    if (const auto timer = sleepTimer.lock()) {
        const std::string text = timer->stringValue();
        // from_chars throws nothing and reports trouble in ec. Text that does not start with a
        // number, or a number too large for int64_t, gives 0, the same value as when the label is
        // gone.
        if (std::from_chars(text.data(), text.data() + text.size(), seconds).ec != std::errc()) seconds = 0;
    }
    // Disabled before the run is started, so a second press cannot start it again; stopSleepAction
    // enables the button.
    if (const auto sleep = sleepBtn.lock()) sleep->setEnabled(false);
    // The duration has to be set first, since start takes none itself.
    KeepAwakeRun::shared().chooseSeconds(seconds);
    KeepAwakeRun::shared().start();
}

void VelmoraMaintenanceSleepViewController::stopSleepAction() {
    // Enabled on every press of Stop, without asking whether a run was going.
    if (const auto sleep = sleepBtn.lock()) sleep->setEnabled(true);
    KeepAwakeRun::shared().stop();
}

// Runs on each change of the run and once at the end of setView. The text is set before its
// attributes, the same order RowText::set uses.
void VelmoraMaintenanceSleepViewController::runChanged() {
    if (const auto field = failureTextField.lock()) {
        field->setStringValue(MaintenanceSleepViewController::failureText());
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("maintanence_sleep_desc_font"), platform::TextAlignment::left);
    }
    if (const auto root = rootPage()) root->hideFeature();
}

}  // namespace sweepora
