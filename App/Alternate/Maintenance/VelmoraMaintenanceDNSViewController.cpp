/*
 * Draws the DNS pane and runs the flush behind its button. setView lays out the explanation, the
 * symptoms and the button; a click goes through flushDNSAction to the flush run, whose outcome
 * comes back in a callback and is shown as a dialog. The symptoms come from the standard pane, so
 * both panes list the same ones.
 */
#include "App/Alternate/Maintenance/VelmoraMaintenanceDNSViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Maintenance/MaintenanceDNSViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

namespace {

// Makes a label that wraps at words; a line maximum of 0 means no limit, so the text can fill the
// height of its frame. The field is already in the pane when it is returned.
std::shared_ptr<platform::TextField> paragraph(platform::View& pane, platform::Rect frame, const std::string& text) {
    auto field = platform::TextField::label(text);
    field->setFrame(frame);
    field->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    field->maximumNumberOfLines = 0;
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("maintanence_desc_category_font"), platform::TextAlignment::left);
    pane.addSubview(field);
    return field;
}

}  // namespace

// The frames are fixed and stack upward from the button: button 30 to 70, symptoms 86 to 162,
// their heading 166 to 194, explanation 200 to 304, title 310 to 342. A longer text gets no more
// room by itself, so a taller block means moving the ones above it.
void VelmoraMaintenanceDNSViewController::setView() {
    platform::View& pane = content();
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    titleTextField = addLabel(pane, {30, 310, 520, 32}, AlternateStyling::displayText("Flush DNS Cache"),
                              "maintanence_title_category_font");
    // The cache is the system's resolver's, whichever system this is: no operating system is named.
    descTextField = paragraph(
        pane, {30, 200, 520, 104},
        AlternateStyling::displayText("The system keeps a local cache of resolved DNS (Domain Name System)queries for a time "
                                      "defined by the DNS server, but sometimes it maybe necessary to reset the cache "
                                      "immediately. For example, youmight need to do this after an entry on the server "
                                      "is changed or anew entry is added."));
    featureTextField = addLabel(pane, {30, 166, 520, 28}, AlternateStyling::displayText("Recommendations:"),
                                "maintanence_title_category_font");
    // The standard pane's symptoms, one to a line.
    std::string symptoms;
    // The separator goes before each line except the first, so none trails at the end: two lines A
    // and B give "A \nB". Each line passes through `local` on its own, before the joining, because
    // the joined text is not a key of its own.
    for (const auto& line : MaintenanceDNSViewController::featureInfo())
        symptoms += (symptoms.empty() ? "" : " \n") + local(line);
    featureInfoTextField = paragraph(pane, {30, 86, 520, 76}, symptoms);
    auto flush = platform::Button::make({30, 30, 140, 40});
    AlternateStyling::roundedButton(*flush, sharedAs<VelmoraMaintenanceDNSViewController>())
        ->setAttributedTitle(UIUtil::getStringAttribute(AlternateStyling::displayText("Clean"),
                                                        UIInfo::nsMyUI("clean_scan_button_font"),
                                                        platform::TextAlignment::center));
    // The button hangs in this controller's own view, so a strong pointer in its action would make
    // the two keep each other alive. A click after the controller is gone does nothing.
    std::weak_ptr<VelmoraMaintenanceDNSViewController> weak = sharedAs<VelmoraMaintenanceDNSViewController>();
    flush->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->flushDNSAction();
    };
    pane.addSubview(flush);
    flushDNSBtn = flush;
}

// The callback captures nothing of this pane, so showing the outcome does not depend on the pane's
// views. The outcome's `flushed` picks the heading alone; the body is the failure text in both
// cases.
void VelmoraMaintenanceDNSViewController::flushDNSAction() {
    // The titles are shown as they stand; a failure keeps its reason, in the page's language.
    flush_.flush([](const DnsFlushRun::Outcome& outcome) {
        UIUtil::dialogAlert(outcome.flushed ? "Clean Succes" : "Clean Error", local(outcome.failure));
    });
}

}  // namespace sweepora
