/*
 * Gives the hide screens their common look, with colours, gradients and fonts looked up by name in
 * the theme. The values are read at the moment of the call and nothing is remembered, so a screen
 * must call the styling functions again after a theme or language change. Those functions change
 * the views they are handed; the two builders, for captions and scrolled tables, return new ones.
 */
#include "App/Screens/Hide/HideStyle.h"

#include "App/Screens/Hide/HideText.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableColumn.h"

namespace sweepora::hidestyle {

std::shared_ptr<platform::TextField> caption(platform::Rect frame) {
    auto text = platform::TextField::label("");
    text->setFrame(frame);
    text->drawsBackground = false;
    return text;
}

void actionButton(platform::View& background, platform::Button& button, const std::string& title,
                  const std::string& gradient, const std::string& font) {
    background.setWantsLayer(true);
    auto layer = UIUtil::getLayer(background.bounds(), UIInfo::nsGradualColor(gradient), {0, 1}, {0, 0}, {1, 0});
    layer->setMasksToBounds(true);
    // Half the height rounds the ends fully: a background 40 high gets a radius of 20. It is taken
    // from the bounds at this call, so a later resize needs another call.
    layer->setCornerRadius(background.bounds().height() / 2);
    background.setLayer(layer);
    // Styling is repeated on the same button, so a cell of the right type is kept. The swap comes
    // before the border and title because AppKit buttons hold those in their cell, and a new cell
    // would drop them.
    if (!std::dynamic_pointer_cast<CenterBtnCellView>(button.cell())) button.setCell(std::make_shared<CenterBtnCellView>());
    button.setBordered(false);
    button.setTransparent(false);
    button.setAttributedTitle(UIUtil::getStringAttribute(title, UIInfo::nsMyUI(font), platform::TextAlignment::center));
}

std::shared_ptr<platform::ScrollView> scrolledTable(platform::Rect frame, const std::shared_ptr<platform::TableView>& table,
                                                    const std::string& column) {
    auto scroll = platform::ScrollView::make(frame);
    table->setFrame({{0, 0}, frame.size});
    // The single column takes the full frame width, so a row fills the visible area without
    // sideways scrolling.
    table->addTableColumn(platform::TableColumn::make(column, frame.width()));
    scroll->setDocumentView(table);
    return scroll;
}

void textCells(platform::TableView& table, const std::string& identifier, double width, double inset) {
    // The factory runs long after this function has returned, so it holds copies of its values.
    // With `width` 200 and `inset` 10 the text starts at 10 and is 180 wide, leaving 10 on both
    // sides.
    table.registerViewFactory(identifier, [identifier, width, inset] {
        auto cell = std::make_shared<platform::TableCellView>(platform::Rect{0, 0, width, 20});
        cell->identifier = identifier;
        auto text = caption({inset, 0, width - 2 * inset, 20});
        // Cutting in the middle keeps both ends of a long text readable, such as a file name's
        // start and its extension.
        text->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
        cell->addSubview(text);
        // Adding the caption as a subview only draws it; this also makes it the cell's text field,
        // through which the table's owner can reach it.
        cell->setTextField(text);
        return cell;
    });
}

void listPanes(const ListPanes& panes) {
    for (platform::View* panel : {&panes.rightBottom, &panes.rightTop}) {
        panel->setWantsLayer(true);
        panel->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    }
    panes.leftTop.setWantsLayer(true);
    panes.leftTop.layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_left_table_color"));
    // The gradient sits on the scroll view's layer. The table and the scroll view's own background
    // must both stay undrawn, or they would cover it.
    panes.categoryTable.backgroundColor = platform::Color::clear();
    panes.categoryScroll.setWantsLayer(true);
    panes.categoryScroll.setLayer(UIUtil::getLayer(
        panes.categoryScroll.bounds(), UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual")));
    panes.categoryScroll.drawsBackground = false;
    panes.detailScroll.backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    panes.detailTable.backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
}

void dropCard(platform::View& card) {
    card.setWantsLayer(true);
    card.layer()->setMasksToBounds(true);
    card.layer()->setCornerRadius(4);
    card.layer()->setBackgroundColor(UIInfo::nsColor("hide_topdropview_bg_color"));
    card.layer()->setBorderWidth(1);
    card.layer()->setBorderColor(UIInfo::nsColor("clean_junkfile_seachfield_color"));
}

// The tooltips are translated here, so a language change reaches them only through another call.
void navigation(platform::Button& back, platform::Button& home) {
    back.setBordered(false);
    back.setImage(platform::Image::named("Back"));
    back.toolTip = hidetext::local("Back");
    home.setBordered(false);
    home.setWantsLayer(true);
    home.setImage(platform::Image::named("Home"));
    home.toolTip = hidetext::local("Back to Home");
}

// Applied alike to both twins of an input, so switching between them changes only how the text is
// shown.
void passcodeField(platform::TextField& field) {
    field.setWantsLayer(true);
    field.isBezeled = false;
    field.drawsBackground = true;
    field.backgroundColor = UIInfo::nsColor("hide_entertextfield_bg_color");
    // Fetched after `setWantsLayer`, since a view has no layer to dereference until it asks for
    // one.
    auto& layer = *field.layer();
    layer.setMasksToBounds(true);
    layer.setCornerRadius(4);
    layer.setBorderWidth(1);
    layer.setBackgroundColor(UIInfo::nsColor("hide_entertextfield_bg_color"));
    layer.setBorderColor(UIInfo::nsColor("unarchive_view_path_border_color"));
}

}  // namespace sweepora::hidestyle
