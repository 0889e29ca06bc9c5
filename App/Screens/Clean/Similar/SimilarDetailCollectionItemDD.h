#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "App/Screens/Clean/Similar/SimilarDetailCollectionViewItem.h"
#include "Platform/AppKit/CollectionView.h"

namespace platform {
class ViewController;
}

namespace sweepora {

// Data source and delegate of a grid of one group's pictures, shown in the order the group stores
// them; the filter by title and the sort ("name" or "size", "ascending" or else descending) keep
// the list the grid counts, which no screen narrows. Each item's row is the picture's place in the
// group, so a tick addresses its own picture. Both skins' block styles use it.
class SimilarDetailCollectionItemDD : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate {
public:
    SimilarDetailCollectionItemDD(std::vector<DetailInfoPtr> details, std::string cellName,
                                  std::weak_ptr<platform::ViewController> controller);

    std::vector<DetailInfoPtr> details;
    std::vector<DetailInfoPtr> filterDetails_;
    std::string keyword;
    std::string sortDirection = "ascending";
    std::string sortBy = "name";
    std::string cellName;
    DetailSingleClick detailSingleClickAction;
    bool ticksEnabled = true;

    void reloadDetails(std::vector<DetailInfoPtr> list);
    void filterDetails(const std::string& word);
    void sortData(const std::string& direction, const std::string& by);

    int numberOfItems(platform::CollectionView& collectionView, int section) override;
    std::shared_ptr<platform::CollectionViewItem> itemFor(platform::CollectionView& collectionView,
                                                          platform::IndexPath indexPath) override;
    void didSelectItems(platform::CollectionView& collectionView, const std::set<platform::IndexPath>& paths) override;
    void didDeselectItems(platform::CollectionView& collectionView, const std::set<platform::IndexPath>& paths) override;

private:
    std::weak_ptr<platform::ViewController> controller_;
};

}  // namespace sweepora
