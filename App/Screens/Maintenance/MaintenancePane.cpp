/*
 * Gives the utility panes their page, their rebuild at each appearance and their text rows.
 * loadView makes a page with a content view inside it; viewWillAppear empties that content view
 * and calls the subclass's setView to fill it again. Subclasses build with addLabel and setRows,
 * and reach the maintenance screen through rootPage.
 */
#include "App/Screens/Maintenance/MaintenancePane.h"

#include "App/Screens/Maintenance/MaintenanceRootPage.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

void MaintenancePane::loadView() {
    auto page = platform::View::make({0, 0, 580, 356});
    // The rows keep to the top of a pane that a skin makes taller, and to its middle when a larger
    // window widens it.
    content_ = platform::View::make(page->bounds());
    content_->autoresizingMask = platform::viewMinYMargin | platform::viewMinXMargin | platform::viewMaxXMargin;
    page->addSubview(content_);
    // Qualified because the pane's own setView, which takes no argument and builds the content,
    // hides the base method that installs the view.
    platform::ViewController::setView(page);
}

void MaintenancePane::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    // The layer has to exist before the next line gives it a colour.
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("main_detail_color_color"));
    // Loops over a copy, since removing a view changes the list being walked. Views held from an
    // earlier build are stale after this.
    for (const auto& view : std::vector(content_->subviews())) view->removeFromSuperview();
    setView();
}

std::shared_ptr<MaintenanceRootPage> MaintenancePane::rootPage() const {
    // The screen is two levels up, pane to container to screen; a missing level or a parent of
    // another type gives null.
    const auto container = parent();
    return std::dynamic_pointer_cast<MaintenanceRootPage>(container ? container->parent() : nullptr);
}

const CategoryInfo* MaintenancePane::currentCategory() const {
    const auto root = rootPage();
    return root ? root->currentMaintenanceCategory() : nullptr;
}

std::string MaintenancePane::local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

std::shared_ptr<platform::TextField> MaintenancePane::addLabel(platform::View& parent, platform::Rect frame,
                                                               const std::string& text, const std::string& style,
                                                               platform::TextAlignment alignment) {
    auto field = platform::TextField::label(text);
    field->setFrame(frame);
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(style), alignment);
    parent.addSubview(field);
    return field;
}

void MaintenancePane::setRows(platform::View& container, const std::vector<std::string>& texts, const std::string& style) {
    for (const auto& view : std::vector(container.subviews())) view->removeFromSuperview();
    constexpr double rowHeight = 28;
    const platform::Size size = container.frame().size;
    // Rows are placed downwards from the container's height, and nothing stops them at 0, so the
    // container must be tall enough for its texts.
    double top = size.height;
    for (const auto& text : texts) {
        auto row = addLabel(container, {0, top - rowHeight, size.width, rowHeight}, local(text), style);
        // A line longer than the pane wraps onto the lines it needs instead of running past the edge;
        // the field draws its text inset by 2 on each side.
        const double width = size.width - 4;
        // Measured after translation and styling, as both change the width: a container 540 wide
        // leaves 536 for the text.
        if (platform::TextMeasurer::size(row->attributedStringValue()).width <= width) {
            top -= rowHeight;
            continue;
        }
        row->lineBreakMode = platform::LineBreakMode::byWordWrapping;
        // Zero lifts the limit on the number of lines.
        row->maximumNumberOfLines = 0;
        const double lines = platform::TextMeasurer::boundingRect(row->attributedStringValue(), {width, 0}).height();
        const double margin = (rowHeight - platform::TextMeasurer::size(row->attributedStringValue()).height) / 2;
        row->setFrame({0, top - margin - lines, size.width, lines});
        top -= lines + 2 * margin;
    }
}

}  // namespace sweepora
