/*
 * Feeds a picture grid: it keeps a group's full list beside a filtered and sorted copy, and fills
 * each item the grid asks for. A new list passes through the remembered keyword and sort, so both
 * outlast a change of group. An item receives its picture, row and click handler together, which
 * lets a later tick run without asking this class again.
 */
#include "App/Screens/Clean/Similar/SimilarDetailCollectionItemDD.h"

#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

SimilarDetailCollectionItemDD::SimilarDetailCollectionItemDD(std::vector<DetailInfoPtr> list, std::string cell,
                                                             std::weak_ptr<platform::ViewController> controller)
    : details(std::move(list)), cellName(std::move(cell)), controller_(std::move(controller)) {}

// The filter rebuilds the copy from the full list and the sort then orders that copy. In the
// opposite order the filter would discard the sorted result.
void SimilarDetailCollectionItemDD::reloadDetails(std::vector<DetailInfoPtr> list) {
    details = std::move(list);
    filterDetails(keyword);
    sortData(sortDirection, sortBy);
}

// Starts from the full list and not from the previous result, so a shorter keyword brings back
// entries that a longer one had dropped.
void SimilarDetailCollectionItemDD::filterDetails(const std::string& word) {
    keyword = word;
    filterDetails_ = ListFilter::shown(details, keyword, "", "");
}

// Reorders the copy that the filter left, so the keyword needs no second pass. The requested key
// is remembered as given, even when it is neither "name" nor "size"; just the call below gets a
// replacement.
void SimilarDetailCollectionItemDD::sortData(const std::string& direction, const std::string& by) {
    sortDirection = direction;
    sortBy = by;
    // The grid knows two keys only.
    filterDetails_ = ListFilter::shown(filterDetails_, "", direction, by == "name" || by == "size" ? by : "");
}

int SimilarDetailCollectionItemDD::numberOfItems(platform::CollectionView&, int) {
    return static_cast<int>(filterDetails_.size());
}

std::shared_ptr<platform::CollectionViewItem> SimilarDetailCollectionItemDD::itemFor(platform::CollectionView& collectionView,
                                                                                     platform::IndexPath indexPath) {
    auto made = collectionView.makeItem(cellName, indexPath);
    auto item = std::dynamic_pointer_cast<SimilarDetailCollectionViewItem>(made);
    // An item of another class, or an index outside the list, is returned as made, without
    // contents.
    if (!item || indexPath.item < 0 || static_cast<std::size_t>(indexPath.item) >= details.size()) return made;
    // The pictures in the group's order; the row is the picture's place in the group.
    const auto& picture = details[static_cast<std::size_t>(indexPath.item)];
    // Asking for the view makes the item load it. Before that the weak pointers to its controls
    // are empty, and every lock below would fail silently.
    item->view();
    item->detailSingleClickAction = detailSingleClickAction;
    item->info = picture;
    item->row = indexPath.item;
    const std::string path = picture->url.path();
    if (const auto title = item->titleTextField.lock()) {
        title->path = path;
        // The label gets the title cut with a limit of 14, while the tooltip carries it in full.
        title->setStringValue(TextCut::shortened(picture->title, 14));
        title->toolTip = picture->title;
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("similar_detail_detail_title_font"),
                                 platform::TextAlignment::center);
    }
    if (const auto size = item->sizeTextField.lock()) {
        size->setStringValue(ByteCount::fileText(picture->size));
        UIUtil::setTextAttribute(*size, UIInfo::nsMyUI("similar_detail_detail_title_font"),
                                 platform::TextAlignment::center);
    }
    if (const auto box = item->checkBtn.lock()) {
        // The grid may hand out an item used before, so state and enabling are set each time;
        // otherwise the box could still show the previous picture's tick.
        box->setState(static_cast<int>(picture->state));
        box->setEnabled(ticksEnabled);
    }
    if (const auto picture_ = item->imageViews.lock()) picture_->showPicture(path);
    return item;
}

// Just the first path of the set is handled. The grid may have no item for it, for instance when
// it is out of view; the cast then gives null and nothing happens.
void SimilarDetailCollectionItemDD::didSelectItems(platform::CollectionView& collectionView,
                                                   const std::set<platform::IndexPath>& paths) {
    if (paths.empty()) return;
    if (auto item = std::dynamic_pointer_cast<SimilarDetailCollectionViewItem>(collectionView.item(*paths.begin())))
        item->setHighlight(true);
}

void SimilarDetailCollectionItemDD::didDeselectItems(platform::CollectionView& collectionView,
                                                     const std::set<platform::IndexPath>& paths) {
    if (paths.empty()) return;
    if (auto item = std::dynamic_pointer_cast<SimilarDetailCollectionViewItem>(collectionView.item(*paths.begin())))
        item->setHighlight(false);
}

}  // namespace sweepora
