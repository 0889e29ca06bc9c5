/*
 * Lays out the recommendations and the last flush time, and carries a flush from the button press
 * to its result. The base class's viewWillAppear calls setView, which reads the flush time afresh.
 * flushDNSAction gives flush_ a callback that ends in answered, and a success there runs
 * viewWillAppear again so that the new time shows.
 */
#include "App/Screens/Maintenance/MaintenanceDNSViewController.h"

#include "App/Screens/Maintenance/MaintenanceRootPage.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// These lines are string-table keys that setRows looks up, so a changed character here needs the
// same change in the table.
const std::vector<std::string>& MaintenanceDNSViewController::featureInfo() {
    static const std::vector<std::string> lines{"(1) lnability to connect to some websites.",
                                                "(2) Network slows down randomly.",
                                                "(3) Use if any of the related issues occur."};
    return lines;
}

void MaintenanceDNSViewController::setView() {
    platform::View& pane = content();
    addLabel(pane, {20, 316, 540, 30}, local("Flush DNS Cache"), "maintanence_dns_title_category_font");
    addLabel(pane, {20, 290, 540, 24}, local("Recommendations:"), "maintanence_dns_title_category_font1");
    auto recommendations = platform::View::make(recommendationsFrame);
    pane.addSubview(recommendations);
    setRows(*recommendations, featureInfo(), "maintanence_dns_desc_category_font1");
    auto cleanInfo = platform::View::make({20, 130, 540, 40});
    pane.addSubview(cleanInfo);
    // Wider than 120, so that a translated label ("Zuletzt geleert:") is not cut.
    addLabel(*cleanInfo, {0, 5, 160, 30}, local("Last Clear Data") + ":", "maintanence_dns_desc_category_font2");
    const std::string last = DnsFlushRun::lastFlushText();
    lastFlushTextField = addLabel(*cleanInfo, {160, 5, 380, 30}, last.empty() ? local("No cleanup history") : last,
                                  "maintanence_dns_desc_category_font3");
}

void MaintenanceDNSViewController::flushDNSAction() {
    // The callback holds the pane weakly: an answer that comes after the pane is gone is dropped,
    // without an alert.
    std::weak_ptr<MaintenanceDNSViewController> weak = sharedAs<MaintenanceDNSViewController>();
    flush_.flush([weak](const DnsFlushRun::Outcome& outcome) {
        if (const auto self = weak.lock()) self->answered(outcome);
    });
}

void MaintenanceDNSViewController::answered(const DnsFlushRun::Outcome& outcome) {
    // Null when the pane is not under a maintenance screen; the alert still shows then, and only
    // the size line goes without its message.
    const auto root = rootPage();
    if (outcome.flushed) {
        UIUtil::dialogAlert(local("Clean Successfully"), "");
        if (isViewLoaded()) viewWillAppear();
        // Passed as a key, unlike the alert's text, because the page translates it itself.
        if (root) root->DNSupdateCleanSizeText("Refresh DNS is complete!");
    } else {
        // The helper's reason goes with it: "Clean Error" alone would not tell a host without a
        // resolver cache from a refused request.
        UIUtil::dialogAlert(local("Clean Error"), local(outcome.failure));
        if (root) root->DNSupdateCleanSizeText("Refresh DNS is Failed!");
    }
}

}  // namespace sweepora
