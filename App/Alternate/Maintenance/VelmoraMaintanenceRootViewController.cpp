/*
 * Fits the shared maintenance root screen to this skin: it hides the left Select All, keeps the
 * dividers in step with their controls, and supplies the skin's own panes. The bottom button
 * belongs to the item pane alone, and both showBottomBar and bottomAction test for that pane, so
 * the two must change together.
 */
#include "App/Alternate/Maintenance/VelmoraMaintanenceRootViewController.h"

#include "App/Alternate/Maintenance/VelmoraMaintenanceTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Maintenance/MaintenanceTabViewController.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

void VelmoraMaintanenceRootViewController::loadView() {
    MaintenanceRootScreen::loadView();
    // The controls are held weakly and may be absent, hence the null check before hiding.
    const std::shared_ptr<platform::View> selectAll[] = {leftCategoryBtn.lock(), leftCategorySelectTextField.lock()};
    for (const auto& view : selectAll)
        if (view) view->setHidden(true);
}

void VelmoraMaintanenceRootViewController::hideFeature() {
    // The base must go first: the dividers copy the hidden state it leaves on the search field and
    // the button.
    MaintenanceRootScreen::hideFeature();
    // This skin's dividers go with the controls they stand beside.
    const std::pair<std::shared_ptr<platform::Box>, std::shared_ptr<platform::View>> dividers[] = {
        {line4.lock(), searchField.lock()}, {line5.lock(), cleanBtn.lock()}};
    for (const auto& [divider, beside] : dividers)
        if (divider && beside) divider->setHidden(beside->isHidden());
}

std::shared_ptr<MaintenanceTabViewController> VelmoraMaintanenceRootViewController::makePanes() const {
    return std::make_shared<VelmoraMaintenanceTabViewController>();
}

void VelmoraMaintanenceRootViewController::showBottomBar(int pane) {
    const bool items = pane == MaintenanceTabViewController::itemPane;
    // The size text stays hidden, as on every result screen of this skin: shown, it kept a clean's
    // figure over the lists of later scans.
    const std::shared_ptr<platform::View> bottom[] = {cleanBtn.lock(), cleanBtnBg.lock()};
    for (const auto& view : bottom)
        if (view) view->setHidden(!items);
    if (const auto size = cleanSizeTextField.lock()) size->setHidden(true);
    if (!items) return;
    titleButton("Clean");
    if (const auto button = cleanBtn.lock()) button->setEnabled(true);
    // Runs after the title and the enabled state are set, so whatever it does to the button stands
    // last. The qualified call takes the result screen's own version and skips any override
    // between.
    VelmoraCleanDetailViewController::selectionChanged();
}

void VelmoraMaintanenceRootViewController::bottomAction() {
    // The action can be called whatever pane is shown, so the pane is checked here too and not
    // just by hiding the button.
    if (currentPane() == MaintenanceTabViewController::itemPane) cleanAction();
}

void VelmoraMaintanenceRootViewController::backAction() {
    // The way back is found by a key made of the feature's title and the overview's identifier;
    // without a feature there is no key and the screen stays.
    if (const auto* feature = hostingFeature())
        VelmoraRouter::back(*this, VelmoraRouter::screenKey(feature->title, overviewIdentifier));
}

}  // namespace sweepora
