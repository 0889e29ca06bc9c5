#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/FeatureInfo.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {
class Box;
class Button;
class Color;
class ImageView;
class PopUpButton;
class SearchField;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class BtnView;
class CenterBtnCellView;
class NewBackBtnView;
class ScanBtnBGView;
class WatchBtnView;

// What the alternate skin's clean and toolkit screen bases share: the scan screen's layout, the left
// select-all box, separators, the search field and the sort pop-up, in this skin's look.
namespace AlternateStyling {

// An acting button: a centred cell in the theme's button colour, rounded (20 points), enabled,
// targeting `target`; returns the cell.
std::shared_ptr<CenterBtnCellView> roundedButton(platform::Button& button, const std::shared_ptr<void>& target);

// The settings table's wording of `key`, localised.
std::string displayText(const std::string& key);

// A thin strip that casts the theme's top shadow ("dark_status_shadow_top_color") onto `host`: made
// once into `strip` with `frame` and kept, shown, its shadow along its own size moved by `pathOffset`
// from its bounds, and added to `host` (again on later calls, so it stays one subview, in front).
void showShadowStrip(platform::View& host, std::shared_ptr<platform::View>& strip, const platform::Rect& frame,
                     platform::Point pathOffset);

// The views of a scan screen, as its outlets name them; `view` is its root view.
struct ScanLayoutViews {
    platform::TextField& titleLabel;
    platform::TextField& descLabel;
    platform::ImageView& imageView;
    platform::View& rotationView;
    platform::View& view;
    ScanBtnBGView& scanBgView;
    platform::TextField& scanPath;
    NewBackBtnView& backBtn;
    BtnView& scanBtn;
    WatchBtnView& viewBtn;
    platform::TextField& backTitle;
};

// Where the two bases differ: the back button's tool tip key ("Back to Cleaner", "Back to ToolKit")
// and whether the View button's layer shows yellow behind its cell.
struct ScanLayoutLook {
    std::string backToolTipKey;
    bool yellowViewLayer = false;
};

// Lays out a scan screen: the title and description of `shown` (the window delegate's feature, empty
// texts without one), the image of `own` (the screen's own feature), an invisible ring, the page
// colour, a clear scan backdrop (the second brand's gradient instead), the Back button and title, and
// two rounded buttons with centred cells that target `target`.
void setScanLayout(const ScanLayoutViews& views, const std::optional<FeatureInfo>& shown,
                   const std::optional<FeatureInfo>& own, const std::shared_ptr<void>& target, const ScanLayoutLook& look);

// A toolkit screen's action button: a centred cell titled `title` in the theme entry `font`, rounded,
// enabled, targeting `target`, in the brand's button colour.
void setActionButton(platform::Button& button, const std::string& title, const std::shared_ptr<void>& target,
                     const std::string& font = "clean_scan_button_font");
// The same button with the yellow layer behind its cell that this skin's landing pages show.
void setYellowActionButton(platform::Button& button, const std::string& title, const std::shared_ptr<void>& target,
                           const std::string& font = "clean_scan_button_font");
// A button's gradient plate: left to right, clipped, rounded by `radius`, with a black one-point
// border when `bordered`.
void setPlate(platform::View& plate, const std::string& gradient, double radius, bool bordered);
// The round way back and its caption, added in the top left corner of `page`, which they keep when
// the page is resized.
struct BackButton {
    std::shared_ptr<NewBackBtnView> button;
    std::shared_ptr<platform::TextField> caption;
};
BackButton addBackButton(platform::View& page);
// A Back button with its caption: the "Back" image, the tool tip of `toolTipKey`, the caption's text.
void setBackButton(NewBackBtnView& button, platform::TextField& caption, const std::string& toolTipKey);

// The left select-all box and its label over `categories`: all on gives on and "Deselect All", all
// off or none off and "Select All", anything else mixed and "Select All"; the label in this skin's
// font.
void updateLeftSelectAll(platform::Button& box, platform::TextField& label, const std::vector<CategoryInfo>& categories);

// A box as a one-point separator of `color`: horizontal keeps its width, vertical its height.
void setHorizontalLine(platform::Box& line, const platform::Color& color);
void setVertacilLine(platform::Box& line, const platform::Color& color);

// The search field's placeholder and its rounded, bordered look.
void setSearchTitle(platform::SearchField& search);
// Every item title of a sort pop-up (and its own empty title) in the "sortby_button_font" look, the
// control drawn in black.
void setPopup(platform::PopUpButton& popUpButton);

}  // namespace AlternateStyling

}  // namespace sweepora
