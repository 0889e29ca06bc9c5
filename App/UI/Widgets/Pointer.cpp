/*
 * Makes the view the owner of its own tracking rectangles, so that its mouse handlers receive the
 * entries and exits, and sets the cursor they ask for.
 */
#include "App/UI/Widgets/Pointer.h"

#include "Platform/AppKit/Cursor.h"
#include "Platform/AppKit/TrackingArea.h"
#include "Platform/AppKit/View.h"

namespace sweepora::Pointer {

// shared_from_this needs a view already held by a shared_ptr, so this cannot run in a constructor.
void trackBounds(platform::View& view) { view.addTrackingRect(view.bounds(), view.shared_from_this(), true); }
void trackBoundsOfNow(platform::View& view) {
    using namespace platform;
    if (!view.window()) return;  // taken out of its window
    view.addTrackingArea(std::make_shared<TrackingArea>(
        view.bounds(), mouseEnteredAndExited | activeAlways | assumeInside, view.shared_from_this()));
}
void showHand() { platform::Cursor::pointingHand().set(); }
void showArrow() { platform::Cursor::arrow().set(); }

}  // namespace sweepora::Pointer
