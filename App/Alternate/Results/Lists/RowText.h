#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/Date.h"

namespace sweepora {
class DetailCategoryCellView;
}

namespace sweepora::RowText {

// Sets `text` and then styles it with the theme entry `font` and `alignment`, as every row field is.
void set(platform::TextField& field, const std::string& text, const std::string& font, platform::TextAlignment alignment);
// A row's size, right-aligned and never cut: when `field` is too narrow for it, it widens to the
// left, and the fields in `giveWayTo` (the name beside it), when non-null, end before its text.
void setSize(platform::TextField& field, int64_t bytes, const std::string& font,
             std::initializer_list<platform::View*> giveWayTo);
// The same with a text where a size would stand (a row that cannot give its size says why).
void setSize(platform::TextField& field, const std::string& text, const std::string& font,
             std::initializer_list<platform::View*> giveWayTo);
// A category row's title beside its size: the title takes what the size's text leaves of its line,
// so it goes onto two lines only when it still needs them, and the size is set as setSize sets it.
void setTitleAndSize(DetailCategoryCellView& cell, const std::string& title, const std::string& titleFont,
                     int64_t bytes, const std::string& sizeFont);
// A category row's title where the row shows no size: the size is hidden and the title takes its room.
void setTitleAlone(DetailCategoryCellView& cell, const std::string& title, const std::string& titleFont);
// A row's size and date: bytes as the byte counter writes them; "yyyy/MM/dd", empty for no date.
std::string size(int64_t bytes);
std::string date(const platform::Date& date);

}  // namespace sweepora::RowText
