#pragma once
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::test {

// How far `view` ends before the right edge of its window's content, in points.
inline double fromRightEdge(const platform::View& view) {
    return view.window()->contentView()->bounds().width() - view.convertRectTo(view.bounds(), nullptr).maxX();
}

}  // namespace sweepora::test
