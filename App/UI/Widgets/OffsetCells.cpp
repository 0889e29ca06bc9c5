#include "App/UI/Widgets/OffsetCells.h"

#include "Platform/AppKit/TextMeasurer.h"

namespace sweepora {

using platform::Rect;

namespace {
Rect movedDown(const Rect& frame, double dy) { return {{frame.origin.x, frame.origin.y + dy}, frame.size}; }

// A title wider than `width` (a long translation) in fonts made smaller until it fits, not clipped.
platform::AttributedString fittedTo(const platform::AttributedString& title, double width) {
    const double measured = platform::TextMeasurer::size(title).width;
    if (measured <= width || width <= 0) return title;
    platform::AttributedString fitted = title;
    for (const auto& run : title.runs()) {
        auto attributes = run.attributes;
        auto font = attributes.font.value_or(platform::Font::systemFont(platform::TextMeasurer::defaultFontSize));
        font.pointSize *= width / measured;
        attributes.font = font;
        fitted.setAttributes(attributes, run.range);
    }
    return fitted;
}
}  // namespace

void BackBtnCellView::draw(const Rect& frame, platform::View& controlView) {
    ButtonCell::draw({{-10, -10}, {frame.size.width + 20, frame.size.height + 20}}, controlView);
}

Rect BackBtnCellView::drawTitle(const platform::AttributedString& title, const Rect& frame,
                                platform::View& controlView) {
    return ButtonCell::drawTitle(title, movedDown(frame, -1), controlView);
}

void MainbtnCellView::drawImage(const platform::Image& image, const Rect& frame, platform::View& controlView) {
    ButtonCell::drawImage(image, {{45, 23}, frame.size}, controlView);
}

Rect MainbtnCellView::drawTitle(const platform::AttributedString& title, const Rect& frame,
                                platform::View& controlView) {
    return ButtonCell::drawTitle(fittedTo(title, frame.width()), movedDown(frame, 8), controlView);
}

void CenterBtnCellView::draw(const Rect& frame, platform::View& controlView) {
    ButtonCell::draw({{-10, -7.5}, {frame.size.width + 20, frame.size.height + 20}}, controlView);
}

Rect CenterBtnCellView::titleRect(const Rect& bounds) const {
    const double height = platform::TextMeasurer::size(attributedTitle()).height;
    return movedDown(ButtonCell::titleRect(bounds), -height / 8);
}

}  // namespace sweepora
