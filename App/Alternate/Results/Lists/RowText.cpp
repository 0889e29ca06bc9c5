#include "App/Alternate/Results/Lists/RowText.h"

#include "App/Model/DetailInfo.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "Platform/Foundation/DateFormatter.h"

namespace sweepora::RowText {

void set(platform::TextField& field, const std::string& text, const std::string& font, platform::TextAlignment alignment) {
    field.setStringValue(text);
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI(font), alignment);
}

std::string size(int64_t bytes) { return ByteCount::fileText(bytes); }

std::string date(const platform::Date& date) {
    return date == distantPast() ? std::string() : platform::DateFormatter::withFormat("yyyy/MM/dd").string(date);
}

}  // namespace sweepora::RowText
