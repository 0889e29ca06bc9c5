/*
 * Overlays one attribute set on another, leaving fields the incoming set lacks untouched.
 */
#include "Platform/AppKit/TextAttributes.h"

namespace platform {

void TextAttributes::merge(const TextAttributes& other) {
    if (other.foregroundColor) foregroundColor = other.foregroundColor;
    if (other.backgroundColor) backgroundColor = other.backgroundColor;
    if (other.font) font = other.font;
    // Replaced whole: an incoming style with only its alignment set also resets indents and line
    // spacing.
    if (other.paragraphStyle) paragraphStyle = other.paragraphStyle;
    if (other.underlineStyle) underlineStyle = other.underlineStyle;
    if (other.link) link = other.link;
    if (other.kern) kern = other.kern;
}

}  // namespace platform
