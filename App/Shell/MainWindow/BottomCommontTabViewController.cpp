/*
 * Swaps the shown page to match the edition in `version` whenever the container is about to
 * appear, so `version` must be written before that. An unknown edition, or one whose index has no
 * child, is logged and changes nothing.
 */
#include "App/Shell/MainWindow/BottomCommontTabViewController.h"

#include "App/Shell/Base/SuperViewController.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

void BottomCommontTabViewController::viewWillAppear() {
    platform::TabViewController::viewWillAppear();
    transtionViewController();
}

std::shared_ptr<platform::ViewController> BottomCommontTabViewController::shownChild() const {
    const auto& kids = children();
    return currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < kids.size() ? kids[currentIndex] : nullptr;
}

void BottomCommontTabViewController::transtionViewController() {
    const auto edition = SuperViewController::versionDict.find(version);
    if (edition == SuperViewController::versionDict.end() ||
        static_cast<std::size_t>(edition->second) >= children().size()) {
        // An edition without a page keeps the page that is shown.
        platform::SystemLog::logOnce("edition:" + version, "No module page for edition \"" + version + "\"");
        return;
    }
    // Read before currentIndex is overwritten, since shownChild() depends on it: going from
    // "regular" to "pro" gives child 0 here and child 1 below.
    const auto from = shownChild();
    currentIndex = edition->second;
    transition(from, shownChild(), platform::transitionNone);
}

}  // namespace sweepora
