#pragma once
#include <memory>
#include <string>

#include "App/Screens/Clean/Similar/SimilarDetailStyle.h"

namespace platform {
class CollectionView;
class ScrollView;
}  // namespace platform

namespace sweepora {

class SimilarDetailCollectionItemDD;

// The block style: the shown group's pictures as a grid of thumbnails with their boxes. Only the
// items in view are made; their thumbnails come decoded at their size, off the main thread.
class SimilarDetailBlockStyleViewController : public SimilarDetailStyleViewController {
public:
    std::weak_ptr<platform::CollectionView> collectionView;
    std::weak_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<SimilarDetailCollectionItemDD> collectionItem;
    // The theme colour behind the grid, as the skin names it.
    std::string backgroundKey = "main_detail_color_color";

    void loadView() override;
    void viewWillAppear() override;
    void configureCollectionView();
    void initData() { reloadCollection(); }
    void reloadCollection();
    void restyle() override;

protected:
    void reload() override { reloadCollection(); }
};

}  // namespace sweepora
