#include "Platform/AppKit/PreviewPanel.h"

#include <algorithm>

namespace platform {

PreviewPanel& PreviewPanel::shared() {
    static PreviewPanel panel;
    return panel;
}

std::optional<URL> PreviewPanel::currentItem() const {
    const auto source = dataSource();
    if (!source) return std::nullopt;
    const long count = source->numberOfPreviewItems();
    if (currentPreviewItemIndex < 0 || currentPreviewItemIndex >= count) return std::nullopt;
    return source->previewItem(currentPreviewItemIndex);
}

void PreviewPanel::setCurrentPreviewItemIndex(long index) {
    currentPreviewItemIndex = index;
    reloadData();
}

void PreviewPanel::makeKeyAndOrderFront() {
    visible_ = true;
    changed();
}

void PreviewPanel::orderOut() {
    if (!visible_) return;
    visible_ = false;
    if (const auto source = dataSource()) source->previewPanelWillClose();
    changed();
}

void PreviewPanel::reloadData() {
    const auto source = dataSource();
    const long count = source ? source->numberOfPreviewItems() : 0;
    currentPreviewItemIndex = std::clamp(currentPreviewItemIndex, 0L, std::max(0L, count - 1));
    changed();
}

void PreviewPanel::changed() {
    if (presenter_) presenter_(*this);
}

}  // namespace platform
