#pragma once

namespace platform {
class View;
}

namespace sweepora::Pointer {

// The one tracking rectangle of a widget that reacts to the pointer: over its bounds (and following
// them), owned by the view, the pointer assumed inside. Asking again adds nothing.
void trackBounds(platform::View& view);
void showHand();
void showArrow();

}  // namespace sweepora::Pointer
