#include "App/UI/Widgets/Pointer.h"

#include "Platform/AppKit/Cursor.h"
#include "Platform/AppKit/View.h"

namespace sweepora::Pointer {

void trackBounds(platform::View& view) { view.addTrackingRect(view.bounds(), view.shared_from_this(), true); }
void showHand() { platform::Cursor::pointingHand().set(); }
void showArrow() { platform::Cursor::arrow().set(); }

}  // namespace sweepora::Pointer
