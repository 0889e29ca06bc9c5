/*
 * Moves what the stock button cell draws by passing its own methods altered rectangles: a larger
 * one for the bezel, shifted ones for image and title. Titles are measured again at each call, so
 * a new font or translation needs no update here. A feature button's title goes through the
 * longest path: measure, try two lines, then shrink the font.
 */
#include "App/UI/Widgets/OffsetCells.h"

#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

using platform::Rect;
using platform::Size;

namespace {
// Y grows downwards here, so a negative dy raises the rectangle.
Rect movedDown(const Rect& frame, double dy) { return {{frame.origin.x, frame.origin.y + dy}, frame.size}; }

// A one-run title broken after its last Japanese particle that leaves both lines within `room`
// (where a reader breaks it), or as it is, for the layout to break where it may.
platform::AttributedString brokenAtParticle(const platform::AttributedString& title, double room) {
    const auto at = UIUtil::particleBreak(title, room);
    if (!at) return title;
    const std::string& text = title.string();
    // The attributes at index 0 cover the whole new string, which is why the title must have a
    // single run.
    return platform::AttributedString(text.substr(0, *at) + "\n" + text.substr(*at), title.attributes(0));
}

}  // namespace

void BackBtnCellView::draw(const Rect& frame, platform::View& controlView) {
    // The origin is a constant and ignores frame.origin; a frame of 100 by 30 at (0, 0) gives a
    // bezel from -10 to 110 across and -10 to 40 down.
    ButtonCell::draw({{-10, -10}, {frame.size.width + 20, frame.size.height + 20}}, controlView);
}

void DNSBtnCellView::draw(const Rect& frame, platform::View& controlView) {
    ButtonCell::draw({{-10, -10}, {frame.size.width + 20, frame.size.height + 20}}, controlView);
}

Rect DNSBtnCellView::titleRect(const Rect& bounds) const {
    // A title 16 points high goes up by 4.
    return movedDown(ButtonCell::titleRect(bounds), -platform::TextMeasurer::size(attributedTitle()).height / 4);
}

Rect BackBtnCellView::drawTitle(const platform::AttributedString& title, const Rect& frame,
                                platform::View& controlView) {
    return ButtonCell::drawTitle(title, movedDown(frame, -1), controlView);
}

void MainbtnCellView::drawImage(const platform::Image& image, const Rect& frame, platform::View& controlView) {
    ButtonCell::drawImage(image, {imageOrigin(), frame.size}, controlView);
}

Rect MainbtnCellView::drawTitle(const platform::AttributedString& title, const Rect& given, platform::View& controlView) {
    const Rect frame = given.standardized();
    // A button 120 points wide leaves 108; one of 12 or less leaves no room and skips the wrapping
    // below.
    const double room = controlView.bounds().width() - 2 * titleMargin;
    const Size line = platform::TextMeasurer::size(title);
    if (line.width > room && room > 0) {
        // A long translation takes a second line before it takes a smaller font.
        const auto broken = brokenAtParticle(title, room);
        const Rect wrapped = platform::TextMeasurer::boundingRect(broken, {room, 0});
        // One point of slack: with lines of 16 the block may be 33 high, so a third line is
        // refused. The box is centred on the button, not on the given frame.
        if (wrapped.width() <= room && wrapped.height() <= 2 * line.height + 1)
            return ButtonCell::drawTitle(
                broken,
                movedDown({{controlView.bounds().midX() - room / 2, frame.minY()}, {room, wrapped.height()}}, titleDrop()),
                controlView);
    }
    // Reached by titles that fit on one line as well as by those that two lines cannot hold.
    return ButtonCell::drawTitle(UIUtil::fittedToWidth(title, frame.width()), movedDown(frame, titleDrop()), controlView);
}

void CenterBtnCellView::draw(const Rect& frame, platform::View& controlView) {
    ButtonCell::draw({{-10, -7.5}, {frame.size.width + 20, frame.size.height + 20}}, controlView);
}

Rect CenterBtnCellView::titleRect(const Rect& bounds) const {
    const double height = platform::TextMeasurer::size(attributedTitle()).height;
    return movedDown(ButtonCell::titleRect(bounds), -height / 8);
}

}  // namespace sweepora
