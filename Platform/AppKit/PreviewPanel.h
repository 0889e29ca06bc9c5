#pragma once
#include <memory>
#include <optional>

#include "Platform/Foundation/URL.h"

namespace platform {

class PreviewPanelDataSource {
public:
    virtual ~PreviewPanelDataSource() = default;
    virtual long numberOfPreviewItems() = 0;
    virtual URL previewItem(long index) = 0;
};

// The shared quick-look panel: shows the data source's items one at a time.
class PreviewPanel {
public:
    static PreviewPanel& shared();

    std::shared_ptr<PreviewPanelDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<PreviewPanelDataSource>& source) { dataSource_ = source; }
    long currentPreviewItemIndex = 0;
    // The item shown now; none without a data source or items.
    std::optional<URL> currentItem() const;

    bool isVisible() const { return visible_; }
    void makeKeyAndOrderFront() { visible_ = true; }
    void orderOut() { visible_ = false; }
    // Keeps the index inside the data source's items.
    void reloadData();

private:
    std::weak_ptr<PreviewPanelDataSource> dataSource_;
    bool visible_ = false;
};

}  // namespace platform
