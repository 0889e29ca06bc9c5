#pragma once
#include <string>

namespace platform {
class ScrollView;
}

namespace sweepora::EmptyListNotice {

// Says over an empty list why it is empty: a line (two for a long reason) in the middle of the
// list's scroll view. A blank list reads as a list that failed to load; the line says it is truly empty. An empty `text` hides it. `text` is shown as given (already translated). Main thread.
void show(platform::ScrollView& list, const std::string& text);

}  // namespace sweepora::EmptyListNotice
