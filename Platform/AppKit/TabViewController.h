#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/AppKit/ViewController.h"

namespace platform {

class Image;

struct TabViewItem {
    std::string label;
    std::string identifier;
    std::shared_ptr<Image> image;
    std::shared_ptr<ViewController> viewController;
};

// Shows one child at a time in its view; selecting another swaps the children's views with the
// transition in transitionOptions (none, slide left, slide right, crossfade).
class TabViewController : public ViewController {
public:
    enum class TabStyle { segmentedControlOnTop = 0, segmentedControlOnBottom = 1, toolbar = 2, unspecified = -1 };

    TabStyle tabStyle = TabStyle::unspecified;
    unsigned transitionOptions = transitionCrossfade | transitionSlideForward;

    const std::vector<TabViewItem>& tabViewItems() const { return items_; }
    void addTabViewItem(TabViewItem item);
    void insertTabViewItem(TabViewItem item, std::size_t index);
    void removeTabViewItem(std::size_t index);
    // Adds a child with a tab of its own, labelled with its title.
    void addChildTab(const std::shared_ptr<ViewController>& child);

    int selectedTabViewItemIndex() const { return selected_; }
    void setSelectedTabViewItemIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;

    virtual bool shouldSelectTabViewItem(int) { return true; }
    virtual void willSelectTabViewItem(int) {}
    virtual void didSelectTabViewItem(int) {}

    void loadView() override;
    void viewDidLoad() override;

private:
    void show(int index);
    std::vector<TabViewItem> items_;
    int selected_ = -1;
};

}  // namespace platform
