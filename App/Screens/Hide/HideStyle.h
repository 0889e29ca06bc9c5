#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora::hidestyle {

// A caption that draws no background.
std::shared_ptr<platform::TextField> caption(platform::Rect frame);
// A gradient button face: `background` gets the theme gradient, `button` the centred title.
void actionButton(platform::View& background, platform::Button& button, const std::string& title,
                  const std::string& gradient = "clean_junkfile_btnbgbg_gradual",
                  const std::string& font = "clean_junkfile_clean_font");
// A scroll view of `frame` holding `table` with one column of its width.
std::shared_ptr<platform::ScrollView> scrolledTable(platform::Rect frame, const std::shared_ptr<platform::TableView>& table,
                                                    const std::string& column);

// Lets `table` make cells of one caption under `identifier`, `width` wide, cut in the middle.
void textCells(platform::TableView& table, const std::string& identifier, double width, double inset = 0);

// The panes of a two-pane list page: the left list on the theme's gradient, the right one and its
// header and footer in the right table's colour.
struct ListPanes {
    platform::View& leftTop;
    platform::View& rightTop;
    platform::View& rightBottom;
    platform::TableView& categoryTable;
    platform::ScrollView& categoryScroll;
    platform::ScrollView& detailScroll;
    platform::TableView& detailTable;
};
void listPanes(const ListPanes& panes);
// The card of a drop area: the page's colour, its edge showing where to drop.
void dropCard(platform::View& card);
// Back and Home: their images and tooltips.
void navigation(platform::Button& back, platform::Button& home);

// A passcode field (secure or clear twin) with the theme's field background and border.
void passcodeField(platform::TextField& field);

}  // namespace sweepora::hidestyle
