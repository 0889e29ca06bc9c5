#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "Platform/AppKit/TrackingArea.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::test {

// `view`, placed in a window, taken out, grown, placed again and grown once more, holds a tracking
// rectangle of each placing's bounds, kept as it was, owned by the view, the pointer assumed inside:
// one grown later reacts to the pointer only over its old bounds.
inline void expectATrackingRectangleForEachPlacing(const std::shared_ptr<platform::View>& view) {
    const auto window = platform::Window::make({{0, 0}, {800, 400}});
    const platform::Size first = view->frame().size;
    const platform::Size second{first.width + 20, first.height + 4};
    window->contentView()->addSubview(view);
    view->removeFromSuperview();
    view->setFrameSize(second);
    window->contentView()->addSubview(view);
    view->setFrameSize({second.width + 40, second.height + 6});
    ASSERT_EQ(view->trackingAreas().size(), 2u);
    EXPECT_EQ(view->trackingAreas()[0]->rect(), (platform::Rect{{0, 0}, first}));
    EXPECT_EQ(view->trackingAreas()[1]->rect(), (platform::Rect{{0, 0}, second}));
    for (const auto& area : view->trackingAreas()) {
        EXPECT_TRUE(area->isMouseInside());
        EXPECT_EQ(area->owner(), view);
    }
    view->removeFromSuperview();
}

}  // namespace sweepora::test
