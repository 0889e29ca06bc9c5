#pragma once
#include "Platform/AppKit/View.h"

// How the views of a page laid out for one size follow a larger or smaller window.
namespace sweepora::Resizing {

// Keeps its place about the middle of its resized superview.
inline constexpr unsigned centred =
    platform::viewMinXMargin | platform::viewMaxXMargin | platform::viewMinYMargin | platform::viewMaxYMargin;
// Across the top of a page (a screen's title and description): as wide as the page allows, at its top.
inline constexpr unsigned acrossTop = platform::viewWidthSizable | platform::viewMinYMargin;

}  // namespace sweepora::Resizing
