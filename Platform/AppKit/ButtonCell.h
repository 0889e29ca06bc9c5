#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {

class Image;
class View;

// Raw values as AppKit gives them.
enum class ImagePosition : int { noImage = 0, imageOnly = 1, imageLeft = 2, imageRight = 3, imageBelow = 4,
                                 imageAbove = 5, imageOverlaps = 6, imageLeading = 7, imageTrailing = 8 };
enum class ImageScaling : int { proportionallyDown = 0, axesIndependently = 1, none = 2, proportionallyUpOrDown = 3 };
enum class BezelStyle : int { rounded = 1, regularSquare = 2, disclosure = 5, shadowlessSquare = 6, circular = 7,
                              texturedSquare = 8, helpButton = 9, smallSquare = 10, texturedRounded = 11,
                              roundRect = 12, recessed = 13, roundedDisclosure = 14, inline_ = 15 };
enum class ButtonType : int { momentaryLight = 0, pushOnPushOff = 1, toggle = 2, switch_ = 3, radio = 4,
                              momentaryChange = 5, onOff = 6, momentaryPushIn = 7 };

// What a button looks like and how it draws, in its control's (flipped) coordinates. Subclasses
// move the parts by overriding the drawing and rectangle methods.
class ButtonCell {
public:
    ButtonCell() = default;
    virtual ~ButtonCell() = default;

    // ----- Content -----
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // The attributed title as set, else the title in the cell's font, label colour, centred.
    AttributedString attributedTitle() const;
    void setAttributedTitle(AttributedString title);
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> alternateImage;
    ImagePosition imagePosition = ImagePosition::noImage;
    ImageScaling imageScaling = ImageScaling::proportionallyDown;
    BezelStyle bezelStyle = BezelStyle::rounded;
    bool isBordered = true;
    bool isTransparent = false;
    std::optional<Font> font;
    std::optional<Color> backgroundColor;
    std::optional<Color> contentTintColor;
    std::string keyEquivalent;
    unsigned keyEquivalentModifierMask = 0;

    // ----- Behaviour -----
    ButtonType buttonType() const { return type_; }
    // Switch and radio types draw as check boxes and radio buttons, without a bezel.
    void setButtonType(ButtonType type);
    int state = stateOff;
    bool allowsMixedState = false;
    bool isHighlighted = false;
    // The state a click leads to: toggles go on/off (through mixed when it is allowed), radios on.
    int nextState() const;
    bool changesState() const;

    // ----- Drawing -----
    virtual void draw(const Rect& frame, View& controlView);
    virtual void drawInterior(const Rect& frame, View& controlView);
    virtual void drawBezel(const Rect& frame, View& controlView);
    virtual void drawImage(const Image& image, const Rect& frame, View& controlView);
    virtual Rect drawTitle(const AttributedString& title, const Rect& frame, View& controlView);
    virtual Rect drawingRect(const Rect& bounds) const { return bounds; }
    virtual Rect titleRect(const Rect& bounds) const;
    virtual Rect imageRect(const Rect& bounds) const;
    virtual Size cellSize() const;
    // The pointer entered or left a button whose cell shows its border on hover.
    virtual void mouseEntered() {}
    virtual void mouseExited() {}

    static constexpr double checkBoxSize = 14;
    static constexpr double imageTitleGap = 4;

private:
    Size imageSizeIn(const Rect& bounds) const;
    Size titleSize() const;
    bool isCheckOrRadio() const { return type_ == ButtonType::switch_ || type_ == ButtonType::radio; }

    std::string title_;
    std::optional<AttributedString> attributedTitle_;
    ButtonType type_ = ButtonType::momentaryPushIn;
};

}  // namespace platform
