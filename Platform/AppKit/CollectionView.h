#pragma once
#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/AppKit/CollectionViewItem.h"
#include "Platform/AppKit/ReusePool.h"
#include "Platform/AppKit/View.h"

namespace platform {

class CollectionView;

struct IndexPath {
    int section = 0;
    int item = 0;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView& collectionView, int section) = 0;
    virtual std::shared_ptr<CollectionViewItem> itemFor(CollectionView& collectionView, IndexPath indexPath) = 0;
};

class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual std::set<IndexPath> shouldSelectItems(CollectionView&, const std::set<IndexPath>& indexPaths) { return indexPaths; }
    virtual void didSelectItems(CollectionView&, const std::set<IndexPath>&) {}
    virtual void didDeselectItems(CollectionView&, const std::set<IndexPath>&) {}
};

// Items of a fixed size in rows, left to right and top to bottom, sections one after another.
// Items are made for the visible part only and reused by identifier as it scrolls.
struct CollectionViewGridLayout {
    Size itemSize{100, 100};
    double minimumInteritemSpacing = 10;
    double minimumLineSpacing = 10;
    EdgeInsets sectionInset;
};

class CollectionView : public View {
public:
    using View::View;
    static std::shared_ptr<CollectionView> make(Rect frame = {}) { return std::make_shared<CollectionView>(frame); }

    bool isFlipped() const override { return true; }

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& source) { dataSource_ = source; }
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) { delegate_ = delegate; }
    CollectionViewGridLayout gridLayout;
    bool isSelectable = true;
    bool allowsMultipleSelection = false;

    void registerItem(const std::string& identifier, std::function<std::shared_ptr<CollectionViewItem>()> factory);
    // A reusable item of that identifier, else a new one from its factory; null when none is registered.
    std::shared_ptr<CollectionViewItem> makeItem(const std::string& identifier, IndexPath indexPath);

    void reloadData();
    int numberOfSections() const { return static_cast<int>(counts_.size()); }
    int numberOfItems(int section) const;
    // The item at `indexPath` while it is made (visible); null otherwise.
    std::shared_ptr<CollectionViewItem> item(IndexPath indexPath) const;
    Rect frameForItem(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForItem(Point point) const;

    const std::set<IndexPath>& selectionIndexPaths() const { return selection_; }
    void selectItems(const std::set<IndexPath>& indexPaths);
    void deselectItems(const std::set<IndexPath>& indexPaths);
    void deselectAll() { deselectItems(selection_); }

    void mouseDown(const Event& event) override;
    void layout() override;
    void viewDidMoveToSuperview() override;
    void visibleRectDidChange() override { place(); }

private:
    int columnsPerRow() const;
    double sectionHeight(int section) const;
    // Fits the frame to the content, makes the visible items and lets the others go.
    void place();
    void recycle(IndexPath indexPath);

    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    ReusePool<CollectionViewItem> reuse_{&CollectionViewItem::reuseIdentifier};
    std::vector<int> counts_;
    std::map<IndexPath, std::shared_ptr<CollectionViewItem>> items_;
    std::set<IndexPath> selection_;
    bool placing_ = false;
};

}  // namespace platform
