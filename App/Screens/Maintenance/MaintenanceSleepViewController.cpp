/*
 * Builds the keep-awake pane and passes its slider and start and stop calls on to the run shared
 * by the process. setView lays the pane out, puts the slider where the run's duration is and
 * registers for the run's changes. From then on runChanged writes the failure text and calls the
 * root page's hideFeature. The slider and the failure label are kept as weak pointers, so each use
 * locks them first and does nothing once they are gone.
 */
#include "App/Screens/Maintenance/MaintenanceSleepViewController.h"

#include <cmath>

#include "App/Screens/Maintenance/MaintenanceRootPage.h"
#include "App/Service/Maintenance/KeepAwakeRun.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Slider.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// The lines speak of the computer: this one is no Mac.
const std::vector<std::string>& MaintenanceSleepViewController::featureInfo() {
    static const std::vector<std::string> lines{
        "(1) Make your computer stay awake when a certain App is running to ensure your work gets done.",
        "(2) Make your computer stay awake in a set time to avoid interrupting your entertainment.",
        "(3) Make your computer stày awake when using the power adapter."};
    return lines;
}

bool MaintenanceSleepViewController::isSleep() { return KeepAwakeRun::isSleep(); }

KeepAwakeRun& MaintenanceSleepViewController::run() { return KeepAwakeRun::shared(); }

void MaintenanceSleepViewController::setView() {
    platform::View& pane = content();
    addLabel(pane, {20, 316, 540, 30}, local("No Sleep"), "maintanence_sleep_title_font");
    addLabel(pane, {20, 290, 540, 24}, local("Recommendations :"), "maintanence_sleep_title_font1");
    auto recommendations = platform::View::make(recommendationsFrame);
    pane.addSubview(recommendations);
    setRows(*recommendations, featureInfo(), "maintanence_dns_desc_category_font1");

    auto drop = platform::View::make({20, 46, 540, 124});
    drop->setWantsLayer(true);
    drop->layer()->setMasksToBounds(true);
    drop->layer()->setCornerRadius(4);
    drop->layer()->setBackgroundColor(UIInfo::nsColor("maintanence_sleep_dropCustomView_color"));
    pane.addSubview(drop);
    addLabel(*drop, {16, 86, 300, 26}, local("Active for"), "maintanence_sleep_activeTitle_font");
    // Each label stands under the knob's place for its position: at a fixed 61 apart they drift
    // from the positions they name along a slider of another width.
    auto tickCentre = [](size_t i) {
        // The knob's centre travels from half a knob inside the left end to half a knob inside the
        // right. With a knob of width k, i = 0 gives 20 + k/2 and i = 9 gives 520 - k/2.
        return 20 + platform::Slider::knobSize / 2 + (500 - platform::Slider::knobSize) / 9 * static_cast<double>(i);
    };
    auto slider = platform::Slider::make({20, 40, 500, 24});
    slider->minValue = 0;
    slider->maxValue = 9;
    // The run stores seconds, not a position, so the position is found by trying the ten of them.
    // When none matches, the slider stays at its starting value.
    for (int64_t position = 0; position < 10; ++position)
        if (KeepAwakeRun::secondsOf(position) == run().seconds()) slider->setValue(static_cast<double>(position));
    std::weak_ptr<MaintenanceSleepViewController> weak = sharedAs<MaintenanceSleepViewController>();
    slider->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->SleepAction();
    };
    drop->addSubview(slider);
    sleepSilder = slider;
    auto ticks = platform::View::make({0, 0, 540, 36});
    drop->addSubview(ticks);
    const auto& labels = KeepAwakeRun::tickMask();
    for (size_t i = 0; i < labels.size(); ++i)
        addLabel(*ticks, {tickCentre(i) - 30, 10, 60, 20}, local(labels[i]), "maintanence_sleep_tickmask_font1",
                 platform::TextAlignment::center);
    auto failure = addLabel(pane, {20, 2, 540, 40}, "", "maintanence_dns_desc_category_font1");
    failure->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    failureTextField = failure;
    // The run is shared by the process and can outlive this pane, so it holds the pane weakly.
    // Assigning here replaces the callback of a pane built earlier.
    run().changed = [weak] {
        if (const auto self = weak.lock()) self->runChanged();
    };
    // Called once by hand, so a failure from before the pane was built shows at once.
    runChanged();
}

void MaintenanceSleepViewController::SleepAction() {
    // The slider gives a fraction while it is dragged, so the nearest position is taken: 3.6
    // becomes 4.
    if (const auto slider = sleepSilder.lock()) run().choose(static_cast<int64_t>(std::lround(slider->value())));
}

bool MaintenanceSleepViewController::sleepAction() { return run().start(); }

void MaintenanceSleepViewController::stopSleepAction() { run().stop(); }

std::string MaintenanceSleepViewController::failureText() {
    const std::string& failure = run().failure();
    if (failure.empty()) return "";
    return local("The computer cannot be kept awake: the login manager (systemd-logind) is not running.") + " (" +
           local(failure) + ")";
}

void MaintenanceSleepViewController::runChanged() {
    if (const auto field = failureTextField.lock()) {
        field->setStringValue(failureText());
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("maintanence_dns_desc_category_font1"),
                                 platform::TextAlignment::left);
    }
    // A pane that stands in no root page has nothing further to update.
    if (const auto root = rootPage()) root->hideFeature();
}

}  // namespace sweepora
