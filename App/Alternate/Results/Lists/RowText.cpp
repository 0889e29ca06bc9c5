#include "App/Alternate/Results/Lists/RowText.h"

#include <algorithm>
#include <cmath>

#include "App/Model/DetailInfo.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/Foundation/DateFormatter.h"

namespace sweepora::RowText {

void set(platform::TextField& field, const std::string& text, const std::string& font, platform::TextAlignment alignment) {
    field.setStringValue(text);
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI(font), alignment);
}

namespace {

// The width `field` needs for its text: the text, its margins and a point for rounding.
double neededWidth(const platform::TextField& field) {
    return std::ceil(platform::TextMeasurer::size(field.attributedStringValue()).width) +
           2 * platform::TextField::textMargin + 1;
}

// Where the text of the right-aligned `field` begins, its margin included.
double textStart(const platform::TextField& field) { return field.frame().maxX() - neededWidth(field); }

// Sets the size's text, widening its field to the left when it is too narrow; gives the frame it had.
platform::Rect placeSize(platform::TextField& field, const std::string& text, const std::string& font) {
    set(field, text, font, platform::TextAlignment::right);
    const platform::Rect before = field.frame();
    const double needed = neededWidth(field);
    if (needed > before.width()) field.setFrame({before.maxX() - needed, before.minY(), needed, before.height()});
    return before;
}

// A row filled again keeps the width a longer size gave its field while the name is laid out
// afresh: the name gives way whenever it reaches the size's text, not only when the field grows.
void giveWay(const platform::TextField& field, const platform::Rect& before, std::initializer_list<platform::View*> views) {
    for (auto* view : views) {
        if (!view) continue;
        const platform::Rect beside = view->frame();
        // The gap they had is kept.
        const double end = textStart(field) - std::max(0.0, before.minX() - beside.maxX());
        if (beside.maxX() > end) view->setFrameSize({std::max(0.0, end - beside.minX()), beside.height()});
    }
}

}  // namespace

void setSize(platform::TextField& field, int64_t bytes, const std::string& font,
             std::initializer_list<platform::View*> giveWayTo) {
    setSize(field, size(bytes), font, giveWayTo);
}

void setSize(platform::TextField& field, const std::string& text, const std::string& font,
             std::initializer_list<platform::View*> giveWayTo) {
    giveWay(field, placeSize(field, text, font), giveWayTo);
}

void setTitleAndSize(DetailCategoryCellView& cell, const std::string& title, const std::string& titleFont,
                     int64_t bytes, const std::string& sizeFont) {
    const auto titleField = cell.titleTextField.lock();
    const auto sizeField = cell.sizeTextField.lock();
    if (sizeField) placeSize(*sizeField, size(bytes), sizeFont);
    if (sizeField) sizeField->setHidden(false);  // a reused cell may come from a row without one
    if (titleField) {
        set(*titleField, title, titleFont, platform::TextAlignment::left);
        // Up to where the size's text begins, each field keeping its own margins between them: a
        // name that does not fit beside a long size takes its second line rather than being cut.
        cell.wrapTitle(sizeField ? textStart(*sizeField) - cell.titleLine.maxX() : 0);
    }
}

void setTitleAlone(DetailCategoryCellView& cell, const std::string& title, const std::string& titleFont) {
    if (const auto sizeField = cell.sizeTextField.lock()) sizeField->setHidden(true);
    if (const auto titleField = cell.titleTextField.lock()) {
        set(*titleField, title, titleFont, platform::TextAlignment::left);
        cell.wrapTitle(cell.sizeRoom());
    }
}

std::string size(int64_t bytes) { return ByteCount::fileText(bytes); }

std::string date(const platform::Date& date) {
    return date == distantPast() ? std::string() : platform::DateFormatter::withFormat("yyyy/MM/dd").string(date);
}

}  // namespace sweepora::RowText
