#include "App/Alternate/Results/Lists/RowText.h"

#include <algorithm>
#include <cmath>

#include "App/Model/DetailInfo.h"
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

void setSize(platform::TextField& field, int64_t bytes, const std::string& font,
             std::initializer_list<platform::View*> giveWay) {
    set(field, size(bytes), font, platform::TextAlignment::right);
    const platform::Rect before = field.frame();
    // The field's text margins and a point for rounding.
    const double needed = std::ceil(platform::TextMeasurer::size(field.attributedStringValue()).width) +
                          2 * platform::TextField::textMargin + 1;
    if (needed > before.width()) field.setFrame({before.maxX() - needed, before.minY(), needed, before.height()});
    // A row filled again keeps the width a longer size gave its field while the name is laid out
    // afresh: the name gives way whenever it reaches into the field, not only when it grows.
    for (auto* view : giveWay) {
        if (!view) continue;
        const platform::Rect beside = view->frame();
        // The gap they had is kept.
        const double end = field.frame().minX() - std::max(0.0, before.minX() - beside.maxX());
        if (beside.maxX() > end) view->setFrameSize({std::max(0.0, end - beside.minX()), beside.height()});
    }
}

std::string size(int64_t bytes) { return ByteCount::fileText(bytes); }

std::string date(const platform::Date& date) {
    return date == distantPast() ? std::string() : platform::DateFormatter::withFormat("yyyy/MM/dd").string(date);
}

}  // namespace sweepora::RowText
