#include "App/UI/Widgets/EmptyListNotice.h"

#include <algorithm>
#include <memory>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora::EmptyListNotice {

namespace {

constexpr double lineHeight = 24;
constexpr const char* noticeIdentifier = "EmptyListNotice";

std::shared_ptr<platform::TextField> noticeOf(const platform::ScrollView& list) {
    for (const auto& view : list.subviews())
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(view); field && field->identifier == noticeIdentifier)
            return field;
    return nullptr;
}

}  // namespace

void show(platform::ScrollView& list, const std::string& text) {
    auto notice = noticeOf(list);
    if (!notice) {
        if (text.empty()) return;
        notice = platform::TextField::label("");
        notice->identifier = noticeIdentifier;
        notice->alignment = platform::TextAlignment::center;
        // In the list, so it keeps the list's middle as the list follows its window.
        notice->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin | platform::viewMaxYMargin;
        list.addSubview(notice);
    }
    notice->setStringValue(text);
    // In the theme's quiet ink, so that it reads in either look.
    UIUtil::setTextAttribute(*notice, UIInfo::nsMyUI("detail_category_description_font"), platform::TextAlignment::center);
    notice->setHidden(text.empty());
    // A reason longer than the list is wide (as in some languages) takes a second line.
    const platform::Rect at = list.bounds();
    const double width = std::max(0.0, at.width() - 20);
    UIUtil::wrapTitle(*notice, {at.minX() + 10, at.midY() - lineHeight / 2, width, lineHeight},
                      {at.minX() + 10, at.midY() - lineHeight, width, 2 * lineHeight});
}

}  // namespace sweepora::EmptyListNotice
