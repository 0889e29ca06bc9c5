#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "Platform/AppKit/Geometry.h"
#include "Platform/Foundation/URL.h"

namespace platform {

class PreviewPanelDataSource {
public:
    virtual ~PreviewPanelDataSource() = default;
    virtual long numberOfPreviewItems() = 0;
    virtual URL previewItem(long index) = 0;
    // The panel is closing while this source feeds it.
    virtual void previewPanelWillClose() {}
};

// The shared quick-look panel: shows the data source's items one at a time.
class PreviewPanel {
public:
    static PreviewPanel& shared();

    std::shared_ptr<PreviewPanelDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<PreviewPanelDataSource>& source) { dataSource_ = source; }
    long currentPreviewItemIndex = 0;
    // Moves to another item (kept inside the data source's items) and shows it.
    void setCurrentPreviewItemIndex(long index);
    // The item shown now; none without a data source or items.
    std::optional<URL> currentItem() const;

    bool isVisible() const { return visible_; }
    // Ordered front from hidden, the panel is placed over the middle of the application's key
    // window (else its main one, else the work area), inside the work area; it stays where it is
    // while shown.
    void makeKeyAndOrderFront();
    static constexpr Size size{640, 480};
    // Where it stands on the screen.
    Rect frame() const { return frame_; }
    void orderOut();
    // Keeps the index inside the data source's items and shows the current item again.
    void reloadData();

    // What the backend hears after each change of visibility or item (its window follows).
    void setPresenter(std::function<void(PreviewPanel&)> presenter) { presenter_ = std::move(presenter); }

private:
    void changed();
    void place();
    std::weak_ptr<PreviewPanelDataSource> dataSource_;
    bool visible_ = false;
    Rect frame_{{0, 0}, size};
    std::function<void(PreviewPanel&)> presenter_;
};

}  // namespace platform
