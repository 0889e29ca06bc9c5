#pragma once

namespace platform {
class View;
}

namespace sweepora::Pointer {

// The one tracking rectangle of a widget that reacts to the pointer: over its bounds (and following
// them), owned by the view, the pointer assumed inside. Asking again adds nothing.
void trackBounds(platform::View& view);
// One more tracking rectangle while the view is in a window, over the bounds it has now and kept as
// they are: a view that grows later reacts to the pointer only over its old bounds. Owned by the
// view, the pointer assumed inside.
void trackBoundsOfNow(platform::View& view);
void showHand();
void showArrow();

}  // namespace sweepora::Pointer
