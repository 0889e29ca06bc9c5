/*
 * Holds the panel's item index, visibility and frame, and leaves the displaying to a presenter
 * that changed() calls after each update. Items are not kept: they are asked of the weakly held
 * data source whenever needed.
 */
#include "Platform/AppKit/PreviewPanel.h"

#include <algorithm>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/Window.h"

namespace platform {

PreviewPanel& PreviewPanel::shared() {
    static PreviewPanel panel;
    return panel;
}

std::optional<URL> PreviewPanel::currentItem() const {
    const auto source = dataSource();
    if (!source) return std::nullopt;
    const long count = source->numberOfPreviewItems();
    // Checked again here because the index is a public field and the source's count may have
    // dropped since reloadData().
    if (currentPreviewItemIndex < 0 || currentPreviewItemIndex >= count) return std::nullopt;
    return source->previewItem(currentPreviewItemIndex);
}

void PreviewPanel::setCurrentPreviewItemIndex(long index) {
    currentPreviewItemIndex = index;
    reloadData();
}

void PreviewPanel::makeKeyAndOrderFront() {
    if (!visible_) place();
    visible_ = true;
    changed();
}

void PreviewPanel::place() {
    const Application& application = Application::shared();
    auto over = application.keyWindow();
    if (!over) over = application.mainWindow();
    const Rect room = Screen::visibleFrame();
    const Rect around = over ? over->frame() : room;
    const auto inside = [](double at, double from, double length, double roomLength) {
        // The upper limit never falls below `from`, as std::clamp requires. In a room from 0 to
        // 1000, a 640 wide panel centred on 900 asks for 580 and gets 360.
        return std::clamp(at, from, from + std::max(0.0, roomLength - length));
    };
    frame_ = {inside(around.midX() - size.width / 2, room.minX(), size.width, room.width()),
              inside(around.midY() - size.height / 2, room.minY(), size.height, room.height()), size.width,
              size.height};
}

void PreviewPanel::orderOut() {
    if (!visible_) return;
    visible_ = false;
    // visible_ is already false, so a source that calls orderOut() from here returns at once.
    if (const auto source = dataSource()) source->previewPanelWillClose();
    changed();
}

void PreviewPanel::reloadData() {
    const auto source = dataSource();
    const long count = source ? source->numberOfPreviewItems() : 0;
    // Without items the index becomes 0, which currentItem() still answers with none.
    currentPreviewItemIndex = std::clamp(currentPreviewItemIndex, 0L, std::max(0L, count - 1));
    changed();
}

void PreviewPanel::changed() {
    if (presenter_) presenter_(*this);
}

}  // namespace platform
