#pragma once
#include <map>
#include <memory>
#include <string>

namespace platform {
class PopUpButton;
class SearchField;
class View;
}  // namespace platform

namespace sweepora::PageStyling {

// The page's dark top shadow: an 8-point strip along the top of `page`, made on first use into
// `darkTopShadowView` and kept, shown while the main window looks dark and hidden otherwise.
void setDrakTopShadowView(platform::View& page, std::shared_ptr<platform::View>& darkTopShadowView);

// Every item title of a sort pop-up (and its own empty title) in the "sortby_button_font" look.
void setPopup(platform::PopUpButton& popUpButton);

// Localises the item titles of a sort pop-up. `itemName` maps each localised text to its source
// title and each source title to its latest text, so the source is found again after the language
// changed (the titles then hold the previous language's texts).
void setSortTitle(platform::PopUpButton& sortPopBtn, std::map<std::string, std::string>& itemName);

// The search field's placeholder and its rounded, bordered look.
void setSearchTitle(platform::SearchField& search);

}  // namespace sweepora::PageStyling
