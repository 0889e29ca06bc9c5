#pragma once
#include <memory>

#include "Platform/AppKit/View.h"

// How the views of a page laid out for one size follow a larger or smaller window.
namespace sweepora::Resizing {

// Keeps its place about the middle of its resized superview.
inline constexpr unsigned centred =
    platform::viewMinXMargin | platform::viewMaxXMargin | platform::viewMinYMargin | platform::viewMaxYMargin;
// Across the top of a page (a screen's title and description): as wide as the page allows, at its top.
inline constexpr unsigned acrossTop = platform::viewWidthSizable | platform::viewMinYMargin;

// A board of `page`'s size in its middle, for a layout made for one size: the layout stays whole and
// in the middle of a larger window. It lies behind what the page already holds (a way back pinned
// to a corner stays clickable).
inline std::shared_ptr<platform::View> centredBoard(platform::View& page) {
    auto board = platform::View::make({{0, 0}, page.frame().size});
    board->autoresizingMask = centred;
    page.addSubview(board, platform::View::Ordering::below, nullptr);
    return board;
}

}  // namespace sweepora::Resizing
