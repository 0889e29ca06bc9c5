/*
 * Turns theme entries into styled text, buttons, gradient layers and alerts, and fits titles into
 * limited room. Most text styling runs through getAttribute(), which builds the colour, font and
 * optional paragraph style that the other methods put on a string. wrapTitle() lays a long title
 * on two lines, asking particleBreak() for a place first and balancedBreak() second; both measure
 * with the title's own attributes. Nothing is remembered between calls.
 */
#include "App/UI/Style/UIUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "App/Model/SettingInfo.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextLines.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/Foundation/Utf8.h"

namespace sweepora {

using platform::AttributedString;
using platform::TextAlignment;
using platform::TextAttributes;

namespace {

platform::ParagraphStyle paragraph(TextAlignment alignment) {
    platform::ParagraphStyle style;
    style.alignment = alignment;
    return style;
}

// Restyles the text the field already holds, so the string must be set first. The one run built
// here replaces any colours or fonts set on parts of it.
void setAttributed(platform::TextField& txt, const TextAttributes& attributes) {
    txt.setAttributedStringValue(AttributedString(txt.stringValue(), attributes));
}

// How wide `part` of a one-run title is in that run's attributes.
double widthOf(std::string_view part, const TextAttributes& attributes) {
    return platform::TextMeasurer::size(AttributedString(std::string(part), attributes)).width;
}

// Two lookups: the setting's value for the key is itself the key of the localized text.
std::string buttonTitle(const std::string& settingKey) {
    return SwitchLanguageService::getLocalString(SettingInfo::valueOf(settingKey));
}

}  // namespace

// The fallback takes no size, so the entry's size applies only when its font is found.
platform::Font UIUtil::font(const MyUI& myui) {
    return platform::Font::named(myui.name, myui.size).value_or(platform::Font::plain());
}

TextAttributes UIUtil::getAttribute(const MyUI& myui, std::optional<TextAlignment> fontStyle) {
    TextAttributes attributes;
    attributes.foregroundColor = UIInfo::textColor(myui);
    attributes.font = font(myui);
    // Without an alignment the paragraph style stays unset, and wrapTitle() then goes by the
    // field's own alignment.
    if (fontStyle) attributes.paragraphStyle = paragraph(*fontStyle);
    return attributes;
}

void UIUtil::setTextAttribute(platform::TextField& txt, const MyUI& myui) { setAttributed(txt, getAttribute(myui)); }

void UIUtil::setTextAttribute(platform::TextField& txt, const MyUI& myui, TextAlignment fontStyle) {
    setAttributed(txt, getAttribute(myui, fontStyle));
}

void UIUtil::setTextAttribute(platform::TextField& txt, const MyUI& myui, TextAlignment fontStyle, int tailIndent) {
    TextAttributes attributes = getAttribute(myui, fontStyle);
    // The style can be dereferenced only because an alignment was passed to getAttribute() just
    // above.
    attributes.paragraphStyle->tailIndent = tailIndent;
    setAttributed(txt, attributes);
}

void UIUtil::setTextAttribute(platform::TextField& txt, const MyUI& myui, const platform::Color& fontColor,
                              platform::TextRange fontColorRange) {
    AttributedString text(txt.stringValue(), getAttribute(myui));
    // Only the colour is set here, so adding it over the range leaves the font of the base
    // attributes in place.
    TextAttributes colour;
    colour.foregroundColor = fontColor;
    text.addAttributes(colour, fontColorRange);
    txt.setAttributedStringValue(std::move(text));
}

// Unlike the overloads above, this one replaces the text and sets colour and font on the field
// itself, with no attributed run.
void UIUtil::setTextAttribute(platform::TextField& txt, const std::string& title, const MyUI& myui) {
    txt.setStringValue(title);
    txt.textColor = UIInfo::textColor(myui);
    txt.font = font(myui);
    txt.setNeedsDisplay();
}

// Shrinks each run by the same factor, so runs of different sizes keep their proportions. With
// width 100 and a measured 125, a 16 point font becomes 16 * 100 / 125 = 12.8. Text that fits is
// returned as it is, never enlarged, and so is any text when width is zero or less. The result of
// the fourth pass is not measured again, so it may still be slightly too wide.
AttributedString UIUtil::fittedToWidth(const AttributedString& title, double width) {
    AttributedString fitted = title;
    // Text narrows less than its size does (hinting, whole pixels), so it shrinks until it fits.
    for (int tries = 0; tries < 4; ++tries) {
        const double measured = platform::TextMeasurer::size(fitted).width;
        if (measured <= width || width <= 0) return fitted;
        // The loop walks a copy, because setAttributes() changes the runs of the string being
        // fitted.
        const AttributedString current = fitted;
        for (const auto& run : current.runs()) {
            auto attributes = run.attributes;
            // A run without a font gets one at the measurer's default size, so that there is a
            // size to scale.
            auto font = attributes.font.value_or(platform::Font::systemFont(platform::TextMeasurer::defaultFontSize));
            font.pointSize *= width / measured;
            attributes.font = font;
            fitted.setAttributes(attributes, run.range);
        }
    }
    return fitted;
}

// `line` is the frame for a title that needs one line, `room` the area a two-line title may fill.
// The text and its attributes must be set before the call, since the choice rests on how the field
// breaks them.
void UIUtil::wrapTitle(platform::TextField& title, const platform::Rect& line, const platform::Rect& room) {
    title.lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    title.maximumNumberOfLines = 2;
    title.setFrame(room);
    // Asked only after the frame and the limit of two lines are set, as the breaks depend on both.
    const auto lines = title.lines();
    if (lines.size() < 2) {
        title.maximumNumberOfLines = 1;
        title.setFrame(line);
        return;
    }
    double height = 0;
    for (const auto& shown : lines) height += platform::TextMeasurer::size(shown).height;
    platform::Rect frame{room.minX(), room.midY() - height / 2, room.width(), height};
    // Narrowed to the part before the particle (or before the middle), the field breaks there; the
    // rest fits under it.
    constexpr double margins = 2 * platform::TextField::textMargin;
    const auto value = title.attributedStringValue();
    // The field keeps a margin on each side of its text, so the parts must fit the room less both
    // margins.
    auto at = particleBreak(value, room.width() - margins);
    if (!at) at = balancedBreak(value, room.width() - margins);
    if (at) {
        // Both searches give a place only for a title of one run, so the attributes at 0 hold for
        // the whole text.
        const auto width = [attributes = value.attributes(0)](std::string_view part) {
            return widthOf(part, attributes);
        };
        const std::string_view text = value.string();
        const double first = width(text.substr(0, *at)), second = width(text.substr(*at));
        // The narrowed field is little wider than the first part, so a longer second part would
        // not fit under it; the field then keeps the room's full width. This can happen only with
        // a particle break, as a balanced one already has the wider part first.
        if (second <= first) {
            // Half the next character past the first part: the line still breaks at the particle
            // when the row later takes a little of the field's width.
            const std::size_t next = *at + std::max<std::size_t>(1, platform::utf8::characterLength(text.substr(*at)));
            // With a first part 100 wide and 116 with the next character, the text width is (100 +
            // 116) / 2 = 108: enough for the first part, too little for the character after it.
            const double narrowed = std::ceil((first + width(text.substr(0, next))) / 2) + margins;
            const auto& style = value.attributes(0).paragraphStyle;
            // The text's own alignment goes before the field's. In a room from x 0 to 200, a field
            // narrowed to 112 starts at 44 when centred, at 88 when right-aligned and at 0
            // otherwise, so the text stays where it would be in the full room.
            const auto alignment = style ? style->alignment : title.alignment;
            const double x = alignment == platform::TextAlignment::center  ? room.midX() - narrowed / 2
                             : alignment == platform::TextAlignment::right ? room.maxX() - narrowed
                                                                           : room.minX();
            frame = {x, frame.minY(), narrowed, height};
        }
    }
    title.setFrame(frame);
}

// Gives the byte offset just after the last particle that leaves two parts fitting `room`, or
// nothing. In "AのBとC" the particles end at bytes 4 and 8; 8 wins if "AのBと" and "C" both fit, else
// 4 is kept if its parts do. Searching on from at + 1 lands inside a character, but a UTF-8 lead
// byte never matches a continuation byte, so no false match arises.
std::optional<std::size_t> UIUtil::particleBreak(const platform::AttributedString& title, double room) {
    if (title.runs().size() != 1) return std::nullopt;
    const std::string& text = title.string();
    const auto fits = [&, attributes = title.attributes(0)](std::string_view part) {
        return widthOf(part, attributes) <= room;
    };
    std::optional<std::size_t> best;
    for (const std::string particle : {"\u306E", "\u3068", "\u30FB"}) {  // の, と, ・
        for (auto at = text.find(particle); at != std::string::npos; at = text.find(particle, at + 1)) {
            const std::size_t end = at + particle.size();
            // A particle that ends the title is passed over, since nothing would be left for the
            // second line.
            if (end < text.size() && (!best || end > *best) && fits(text.substr(0, end)) && fits(text.substr(end)))
                best = end;
        }
    }
    return best;
}

// Walks the title character by character to the first allowed break whose first part is at least
// as wide as the rest, and returns its byte offset. Nine characters 20 wide and three bytes long
// give 80 against 100 after the fourth, then 100 against 80 after the fifth, so the offset is 15.
std::optional<std::size_t> UIUtil::balancedBreak(const platform::AttributedString& title, double room) {
    if (title.runs().size() != 1) return std::nullopt;
    const std::string& text = title.string();
    // Japanese: characters from U+3000 to U+9FFF, whose UTF-8 starts with E3 to E9.
    const bool japanese = std::any_of(text.begin(), text.end(), [](char c) {
        // Continuation bytes run from 0x80 to 0xBF, so testing every byte cannot mistake one for a
        // lead byte. The casts matter where char is signed and such bytes are negative.
        return static_cast<unsigned char>(c) >= 0xE3 && static_cast<unsigned char>(c) <= 0xE9;
    });
    // With a space in the title no place is returned, and wrapTitle() leaves the break to the
    // field in the full room.
    if (!japanese || text.find(' ') != std::string::npos) return std::nullopt;
    const auto width = [attributes = title.attributes(0)](std::string_view part) { return widthOf(part, attributes); };
    const auto isLatin = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const std::string_view all(text);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = platform::utf8::characterLength(all.substr(at));
        // A length of zero would leave `at` where it is and the loop would never end.
        if (length == 0) return std::nullopt;
        if (at > 0) {
            const std::string_view rest = all.substr(at);
            // The second test keeps a Latin word or number whole: "USBメモリ" may break before "メ"
            // but not between "U" and "S".
            const bool mayStart = platform::TextLines::mayStartLine(rest) && !(isLatin(text[at - 1]) && isLatin(text[at]));
            if (mayStart) {
                // Later breaks only lengthen the first part, so when this one is too wide for the
                // room the search gives up.
                const double first = width(all.substr(0, at)), second = width(rest);
                // The first part is the wider one.
                if (second <= first) return first <= room ? std::optional(at) : std::nullopt;
            }
        }
        at += length;
    }
    return std::nullopt;
}

AttributedString UIUtil::getStringAttribute(const std::string& title, const MyUI& myui, TextAlignment fontStyle) {
    return AttributedString(title, getAttribute(myui, fontStyle));
}

void UIUtil::setMenuAttribute(platform::MenuItem& menu, const std::string& title, const MyUI& myui) {
    menu.attributedTitle = AttributedString(title, getAttribute(myui, TextAlignment::center));
}

// Returns a new string and changes no control; the colour is white unless one is given.
AttributedString UIUtil::setAttributedString(const std::string& string, const std::string& style, double size,
                                             std::optional<platform::Color> stringColor) {
    TextAttributes attributes;
    attributes.foregroundColor = stringColor.value_or(platform::Color::white());
    attributes.font = platform::Font::named(style, size).value_or(platform::Font::plain());
    return AttributedString(string, attributes);
}

// The entry's button colour can be painted in two places. With addBgColor it lies behind the text
// and on the whole layer; without it, only on the layer, and only if its alpha is above zero.
// Otherwise the layer is not touched, so a background set by an earlier call stays.
void UIUtil::setBtnAttribute(platform::Button& btn, const std::string& title, const MyUI& myui, bool addBgColor) {
    TextAttributes attributes = getAttribute(myui, TextAlignment::center);
    const platform::Color background = UIInfo::buttonColor(myui);
    if (addBgColor) attributes.backgroundColor = background;
    btn.setAttributedTitle(AttributedString(title, attributes));
    btn.setBezelStyle(platform::BezelStyle::texturedSquare);
    if (addBgColor || myui.balpha > 0) {
        // The layer must be asked for before layer() is used: as in AppKit, a view may have none
        // until then.
        btn.setWantsLayer(true);
        btn.layer()->setBackgroundColor(background);
    }
}

std::shared_ptr<platform::GradientLayer> UIUtil::getLayer(const platform::Rect& rect,
                                                          const std::vector<platform::Color>& color) {
    // The default stops suit three colours, one stop each: start, middle and end.
    return getLayer(rect, color, {0, 0.5, 1});
}

std::shared_ptr<platform::GradientLayer> UIUtil::getLayer(const platform::Rect& rect,
                                                          const std::vector<platform::Color>& color,
                                                          const std::vector<double>& localtions) {
    // Both points have x 0, so the colours change along the height only.
    return getLayer(rect, color, localtions, {0, 0}, {0, 1});
}

std::shared_ptr<platform::GradientLayer> UIUtil::getLayer(const platform::Rect& rect,
                                                          const std::vector<platform::Color>& color,
                                                          const std::vector<double>& localtions,
                                                          platform::Point startPoint, platform::Point endPoint) {
    // The layer comes back attached to nothing and with a fixed frame: the caller adds it to a
    // view's layer and resizes it when the view changes.
    auto layer = platform::GradientLayer::make();
    layer->setColors(color);
    layer->setLocations(localtions);
    layer->setStartPoint(startPoint);
    layer->setEndPoint(endPoint);
    layer->setFrame(rect);
    return layer;
}

double UIUtil::getTextWidth(const std::string& uiname, const std::string& title) {
    const AttributedString text(title, getAttribute(UIInfo::nsMyUI(uiname), TextAlignment::center));
    // The huge width limit keeps the text from wrapping, so the result is its natural width in the
    // current theme's font.
    const platform::Size limit{std::numeric_limits<float>::max(), 42};
    return platform::TextMeasurer::boundingRect(text, limit, platform::usesLineFragmentOrigin).width();
}

bool UIUtil::dialogOKCancel(const std::string& question, const std::string& text) {
    platform::Alert alert;
    alert.messageText = question;
    alert.informativeText = text;
    alert.alertStyle = platform::Alert::Style::warning;
    // The first button of an alert answers Return by default; clearing its key leaves Return free
    // for Cancel.
    alert.addButton(buttonTitle("Confirm"))->setKeyEquivalent("");
    // Cancel answers Return as well as Escape: a stray Return never deletes.
    alert.escapeButton = alert.addButton(buttonTitle("Cancel"));
    alert.escapeButton->setKeyEquivalent("\r");
    // The result depends on the order of the buttons: Confirm was added first, so only that answer
    // gives true.
    return alert.runModal() == platform::alertFirstButtonReturn;
}

bool UIUtil::dialogAlert(const std::string& title, const std::string& text) {
    platform::Alert alert;
    alert.messageText = title;
    alert.informativeText = text;
    alert.alertStyle = platform::Alert::Style::informational;
    alert.addButton(buttonTitle("Confirmation"));
    // With a single button, true means that it was pressed, not that a choice was made.
    return alert.runModal() == platform::alertFirstButtonReturn;
}

void UIUtil::showEmptyInfoModule() {
    platform::Alert alert;
    alert.messageText = "ERROR";
    alert.informativeText = "This category is empty!";
    alert.addButton("OK");
    alert.runModal();
}

}  // namespace sweepora
