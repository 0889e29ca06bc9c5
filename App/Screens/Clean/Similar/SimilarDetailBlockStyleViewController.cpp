/*
 * Shows one group's pictures in a scrolling grid and passes ticks on its items to the handler of
 * the base style. loadView makes the grid and registers its item factory; configureCollectionView
 * creates the data source once, and later showings just refresh its list. Each reload gives the
 * group's details to the data source before the grid asks for them again.
 */
#include "App/Screens/Clean/Similar/SimilarDetailBlockStyleViewController.h"

#include "App/Screens/Clean/Similar/SimilarDetailCollectionItemDD.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/CollectionView.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ScrollView.h"

namespace sweepora {

namespace {

// The registration in loadView and the data source's makeItem must use the same name, or the grid
// would not find the factory.
const std::string itemName = "SimilarDetailCollectionViewItem";

}  // namespace

void SimilarDetailBlockStyleViewController::loadView() {
    auto page = platform::View::make({0, 0, 580, 356});
    auto scroll = platform::ScrollView::make(page->bounds());
    scroll->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    auto grid = platform::CollectionView::make({0, 0, page->bounds().width(), page->bounds().height()});
    grid->registerItem(itemName, [] {
        auto item = std::make_shared<SimilarDetailCollectionViewItem>();
        item->reuseIdentifier = itemName;
        return item;
    });
    scroll->setDocumentView(grid);
    scroll->setHasVerticalScroller(true);
    scroll->drawsBackground = false;
    page->addSubview(scroll);
    collectionView = grid;
    scrollView = scroll;
    setView(page);
}

void SimilarDetailBlockStyleViewController::viewWillAppear() {
    SimilarDetailStyleViewController::viewWillAppear();
    restyle();
    configureCollectionView();
    initData();
}

void SimilarDetailBlockStyleViewController::restyle() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor(backgroundKey));
}

void SimilarDetailBlockStyleViewController::configureCollectionView() {
    const auto grid = collectionView.lock();
    if (!grid) return;
    if (!collectionItem) {
        collectionItem = std::make_shared<SimilarDetailCollectionItemDD>(std::vector<DetailInfoPtr>{}, itemName,
                                                                         sharedAs<platform::ViewController>());
        // The controller owns collectionItem, so a strong capture in its click action would keep
        // both alive in a cycle.
        std::weak_ptr<SimilarDetailBlockStyleViewController> weak = sharedAs<SimilarDetailBlockStyleViewController>();
        collectionItem->detailSingleClickAction = [weak](CheckBtn& box, DetailInfo& info, int row) {
            if (const auto self = weak.lock()) self->detailSingleClickAction(box, info, row);
        };
        grid->setDelegate(collectionItem);
        grid->setDataSource(collectionItem);
    }
    // At the page's initial width of 580, four items of 145 fill a row exactly, which leaves no
    // room for spacing between them.
    grid->gridLayout.itemSize = SimilarDetailCollectionViewItem::itemSize;
    grid->gridLayout.minimumInteritemSpacing = 0;
    grid->gridLayout.minimumLineSpacing = 23;
}

void SimilarDetailBlockStyleViewController::reloadCollection() {
    const auto grid = collectionView.lock();
    if (!grid) return;
    // A reload can come before the first showing, when the data source does not exist yet.
    if (!collectionItem) configureCollectionView();
    const auto* group = shownGroup();
    collectionItem->ticksEnabled = ticksEnabled;
    // Without a shown group an empty list is passed, which clears the pictures of the previous
    // group.
    collectionItem->reloadDetails(group ? group->details : std::vector<DetailInfoPtr>{});
    grid->reloadData();
}

}  // namespace sweepora
