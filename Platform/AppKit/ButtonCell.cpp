/*
 * Lays out and paints a button's image, title, bezel and check mark. The sizes of image and title
 * feed imageRect, titleRect builds on imageRect, and drawing uses both, so an override of
 * imageRect also moves the title. Drawing runs from draw to drawBezel and drawInterior, which call
 * the virtual drawing methods. The coordinates are flipped: a smaller y is nearer the top.
 */
#include "Platform/AppKit/ButtonCell.h"

#include <algorithm>

#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/View.h"

namespace platform {

void ButtonCell::setTitle(std::string title) {
    title_ = std::move(title);
    // A plain title replaces any attributed one, which would otherwise still win in
    // attributedTitle.
    attributedTitle_.reset();
    // The cell keeps no reference to its view, so it cannot name the one to redraw.
    RenderInvalidation::markDirty();
}

AttributedString ButtonCell::attributedTitle() const {
    // An explicit attributed title is returned as set, so font and contentTintColor affect only
    // the title built below.
    if (attributedTitle_) return *attributedTitle_;
    TextAttributes attributes;
    attributes.font = font.value_or(Font::systemFont(Font::systemFontSize));
    attributes.foregroundColor = contentTintColor.value_or(Color::labelColor());
    ParagraphStyle paragraph;
    paragraph.alignment = isCheckOrRadio() ? TextAlignment::left : TextAlignment::center;
    attributes.paragraphStyle = paragraph;
    return AttributedString(title_, attributes);
}

void ButtonCell::setAttributedTitle(AttributedString title) {
    // The plain text is kept in step because titleSize and drawInterior test title_ for emptiness.
    // It must be read before the move empties the argument.
    title_ = title.string();
    attributedTitle_ = std::move(title);
    RenderInvalidation::markDirty();
}

void ButtonCell::setButtonType(ButtonType type) {
    type_ = type;
    // With a border left on, draw would paint the mark across the whole frame before drawInterior
    // paints it at its own size. Other types keep the current position and border.
    if (isCheckOrRadio()) {
        imagePosition = ImagePosition::imageLeft;
        isBordered = false;
    }
}

bool ButtonCell::changesState() const {
    return type_ == ButtonType::pushOnPushOff || type_ == ButtonType::toggle || type_ == ButtonType::switch_ ||
           type_ == ButtonType::radio || type_ == ButtonType::onOff;
}

int ButtonCell::nextState() const {
    if (!changesState()) return state;
    // Clicking a radio button that is on leaves it on; only a sibling's click turns it off.
    if (type_ == ButtonType::radio) return stateOn;
    // The cycle is off, mixed, on, off.
    if (allowsMixedState) return state == stateOn ? stateOff : state == stateOff ? stateMixed : stateOn;
    return state == stateOn ? stateOff : stateOn;
}

Size ButtonCell::titleSize() const {
    if (title_.empty()) return {};
    return TextMeasurer::size(attributedTitle());
}

Size ButtonCell::imageSizeIn(const Rect& bounds) const {
    // The mark takes the image's place in the layout, so the size of an image set on the cell does
    // not count.
    if (isCheckOrRadio()) return {checkBoxSize, checkBoxSize};
    if (!image || imagePosition == ImagePosition::noImage) return {};
    Size size = image->size();
    if (imageScaling == ImageScaling::axesIndependently) return bounds.size;
    if (imageScaling == ImageScaling::none) return size;
    // The smaller ratio makes the whole image fit: 32 by 16 in 16 by 16 gives min(0.5, 1), so 16
    // by 8. A zero dimension counts as ratio 1, which avoids dividing by zero.
    const double fit = std::min(size.width > 0 ? bounds.width() / size.width : 1,
                                size.height > 0 ? bounds.height() / size.height : 1);
    // For an 8 by 8 image in 16 by 16 the fit is 2: proportionallyDown stays at 8 by 8,
    // proportionallyUpOrDown grows to 16 by 16.
    const double scale = imageScaling == ImageScaling::proportionallyDown ? std::min(1.0, fit) : fit;
    return {size.width * scale, size.height * scale};
}

Rect ButtonCell::imageRect(const Rect& b) const {
    const Size image = imageSizeIn(b);
    const Size text = imagePosition == ImagePosition::imageOnly ? Size{} : titleSize();
    const double cx = b.midX(), cy = b.midY();
    switch (imagePosition) {
        case ImagePosition::imageLeft:
        case ImagePosition::imageLeading:
            // Marks sit at the left edge instead of being centred with the title, so stacked check
            // boxes line up.
            if (isCheckOrRadio()) return {b.minX() + 2, cy - image.height / 2, image.width, image.height};
            // Image, gap and title are centred as one group. In bounds 100 wide, an image of 16
            // and a title of 40 make 60, so the image starts at 20 and the title at 40.
            return {cx - (image.width + imageTitleGap + text.width) / 2, cy - image.height / 2, image.width, image.height};
        case ImagePosition::imageRight:
        case ImagePosition::imageTrailing:
            // The same group mirrored: it ends at 80, so the image starts at 64 and the title at
            // 20.
            return {cx + (image.width + imageTitleGap + text.width) / 2 - image.width, cy - image.height / 2, image.width,
                    image.height};
        case ImagePosition::imageAbove:  // flipped: the top is the smaller y
            return {cx - image.width / 2, cy - (image.height + text.height) / 2, image.width, image.height};
        case ImagePosition::imageBelow:
            return {cx - image.width / 2, cy + (image.height + text.height) / 2 - image.height, image.width, image.height};
        default:
            return {cx - image.width / 2, cy - image.height / 2, image.width, image.height};
    }
}

Rect ButtonCell::titleRect(const Rect& b) const {
    const Size text = titleSize();
    const Rect image = imageRect(b);
    const double cx = b.midX(), cy = b.midY();
    const double width = std::min(text.width, b.width());
    switch (imagePosition) {
        case ImagePosition::imageLeft:
        case ImagePosition::imageLeading:
            if (isCheckOrRadio()) return {image.maxX() + ButtonCell::imageTitleGap, cy - text.height / 2, width, text.height};
            return {image.maxX() + (image.width() > 0 ? imageTitleGap : 0), cy - text.height / 2, width, text.height};
        case ImagePosition::imageRight:
        case ImagePosition::imageTrailing:
            return {image.minX() - (image.width() > 0 ? imageTitleGap : 0) - width, cy - text.height / 2, width, text.height};
        case ImagePosition::imageAbove: return {cx - width / 2, image.maxY(), width, text.height};
        case ImagePosition::imageBelow: return {cx - width / 2, image.minY() - text.height, width, text.height};
        default: return {cx - width / 2, cy - text.height / 2, width, text.height};
    }
}

Size ButtonCell::cellSize() const {
    const Size text = titleSize();
    // Practically unlimited bounds keep a proportionallyDown image at its natural size.
    const Size image = imageSizeIn({0, 0, 1e9, 1e9});
    const bool vertical = imagePosition == ImagePosition::imageAbove || imagePosition == ImagePosition::imageBelow;
    if (vertical) return {std::max(text.width, image.width) + 12, text.height + image.height + 8};
    // The gap counts only when there is both an image and a title; 12 and 8 are the total
    // horizontal and vertical padding.
    return {text.width + image.width + (image.width > 0 && text.width > 0 ? imageTitleGap : 0) + 12,
            std::max(text.height, image.height) + 8};
}

void ButtonCell::draw(const Rect& frame, View& controlView) {
    if (isTransparent) return;
    if (isBordered) drawBezel(frame, controlView);
    drawInterior(frame, controlView);
}

void ButtonCell::drawInterior(const Rect& frame, View& controlView) {
    if (isCheckOrRadio()) {
        // Check and radio marks go through drawBezel too, with the mark's small rectangle, so an
        // override of drawBezel must expect both uses.
        drawBezel(imageRect(frame), controlView);
    } else if (imagePosition != ImagePosition::noImage) {
        // Without an alternate image, the normal one also serves the on state.
        const auto shown = state == stateOn && alternateImage ? alternateImage : image;
        if (shown) drawImage(*shown, imageRect(frame), controlView);
    }
    if (imagePosition != ImagePosition::imageOnly && !title_.empty())
        drawTitle(attributedTitle(), titleRect(frame), controlView);
}

void ButtonCell::drawBezel(const Rect& frame, View&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    if (type_ == ButtonType::radio) {
        context->fillPath(BezierPath::oval(frame), state == stateOn ? Color::controlAccentColor() : Color::controlColor());
        // On a 14-unit mark this inset leaves a dot 5 units across.
        if (state == stateOn) context->fillPath(BezierPath::oval(frame.insetBy(4.5, 4.5)), Color::white());
        return;
    }
    if (type_ == ButtonType::switch_) {
        const bool marked = state != stateOff;
        context->fillPath(BezierPath::roundedRect(frame, 3, 3), marked ? Color::controlAccentColor() : Color::controlColor());
        // The mixed bar is always 2 units high: a 14-unit box is inset by 6 above and below.
        if (state == stateMixed) context->fillRect(frame.insetBy(3, frame.height() / 2 - 1), Color::white());
        if (state == stateOn) {
            BezierPath tick;
            // In a 14-unit box at the origin the tick runs from (3, 7) down to (5.88, 10.5) and up
            // to (11, 3).
            tick.moveTo({frame.minX() + 3, frame.midY()});
            tick.lineTo({frame.minX() + frame.width() * 0.42, frame.maxY() - 3.5});
            tick.lineTo({frame.maxX() - 3, frame.minY() + 3});
            tick.lineWidth = 2;
            tick.lineCap = LineCap::round;
            context->strokePath(tick, Color::white());
        }
        return;
    }
    // An explicit background colour also wins over the highlight colour.
    const Color fill = backgroundColor.value_or(isHighlighted ? Color::selectedControlColor() : Color::controlColor());
    // The half-unit inset keeps an outline up to one unit wide inside the frame.
    context->fillPath(BezierPath::roundedRect(frame.insetBy(0.5, 0.5), 5, 5), fill);
    BezierPath outline = BezierPath::roundedRect(frame.insetBy(0.5, 0.5), 5, 5);
    context->strokePath(outline, Color::separatorColor());
}

void ButtonCell::drawImage(const Image& image, const Rect& frame, View&) {
    if (auto* context = GraphicsContext::current()) context->drawImage(image, frame);
}

Rect ButtonCell::drawTitle(const AttributedString& title, const Rect& frame, View&) {
    if (auto* context = GraphicsContext::current()) context->drawText(title, frame);
    return frame;
}

}  // namespace platform
