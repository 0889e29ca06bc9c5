/*
 * Fills the rows of the privacy lists. The traces outline lets its base build the cell, then
 * replaces the title, puts a notice where the size stands if the kind has one, and aims the
 * button. The flat list fills its cell itself and looks for a target in several places. In both,
 * PrivacyOpening decides what a button may do, and a row without a target shows no button.
 */
#include "App/Screens/Privacy/PrivacyListSources.h"

#include "App/Screens/Lists/ListFilter.h"
#include "App/Screens/Privacy/Flow/PrivacyClean.h"
#include "App/Screens/Privacy/PrivacyCells.h"
#include "App/Screens/Status/Common/SystemStatusCellView.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/DateFormatter.h"

namespace sweepora {

// The base is handed an empty list; the nodes follow once sortBy is cleared, so reloadDetails
// stores them in the order given.
PrivacyDetailDetailDD::PrivacyDetailDetailDD(std::vector<DetailInfoPtr> list, std::string cell)
    : DetailDetailDD({}, std::move(cell)) {
    sortBy.clear();  // the engine's order until a sort is chosen
    reloadDetails(std::move(list));
}

// The full list stays in details, and filterDetails_ holds the nodes whose own title matches the
// keyword. Records below a node are not looked at here, so a kind whose title does not match drops
// out together with its records.
void PrivacyDetailDetailDD::reloadDetails(std::vector<DetailInfoPtr> list) {
    details = std::move(list);
    filterDetails_.clear();
    for (const auto& node : details)
        if (ListFilter::matches(node->title, keyword)) filterDetails_.push_back(node);
}

std::shared_ptr<platform::View> PrivacyDetailDetailDD::viewFor(platform::OutlineView& outlineView,
                                                               const platform::TableColumn* column,
                                                               const platform::OutlineItem& item) {
    // If the base returns a view of another class, the cast gives null and the row gets no view,
    // so the cell name must be registered with PrivacyDetailCellView::registerIn.
    const auto cell = std::dynamic_pointer_cast<PrivacyDetailCellView>(DetailDetailDD::viewFor(outlineView, column, item));
    // Nothing checks the item's type here: the outline must hold DetailInfo nodes only.
    const auto* node = static_cast<const DetailInfo*>(item.get());
    if (!cell || !node) return cell;
    if (const auto title = cell->titleTextField.lock()) {
        title->setEnabled(false);
        // Localised first and cut after: the limit then counts the text shown, and the lookup
        // still gets the whole key.
        title->setStringValue(TextCut::shortened(SwitchLanguageService::getLocalString(node->title)));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("detail_detail_title_font"), platform::TextAlignment::left);
    }
    // A kind the scan could not read (its browser held the database) says so where its size
    // stands: a size of zero there would tell that it holds nothing.
    if (const auto size = cell->sizeTextField.lock())
        if (const auto notice = PrivacyClean::kindNotice(std::static_pointer_cast<DetailInfo>(item))) {
            size->setStringValue(SwitchLanguageService::getLocalString(*notice));
            UIUtil::setTextAttribute(*size, UIInfo::nsMyUI("detail_detail_size_font"), platform::TextAlignment::right);
        }
    auto* button = dynamic_cast<PrivacyWatchPathBtn*>(cell->watchPathBtn.lock().get());
    if (!button) return cell;
    const bool opens = node->kind == DetailKind::PrivacyHistory || node->kind == DetailKind::PrivacyDownloadFile ||
                       node->kind == DetailKind::PrivacySearch;
    button->target = opens ? PrivacyOpening::of(node->url) : PrivacyOpening::Target{};
    // Set both ways on each pass, so a button hidden for one node comes back when the cell serves
    // another.
    button->setHidden(button->target.kind == PrivacyOpening::Target::Kind::none);
    button->setImage(platform::Image::named("SearchPath"));
    return cell;
}

std::shared_ptr<platform::View> PrivacyCategoryDD::viewFor(platform::TableView& tableView, const platform::TableColumn*,
                                                           int row) {
    // With three entries in filterFiles, rows 0 to 2 go on, while -1 and 3 give no view.
    if (row < 0 || static_cast<std::size_t>(row) >= filterFiles.size()) return nullptr;
    // The table must know "systemStatusCell" as a SystemStatusCellView, or the row stays without a
    // view.
    const auto cell = std::dynamic_pointer_cast<SystemStatusCellView>(tableView.makeView("systemStatusCell"));
    if (!cell) return nullptr;
    if (const auto size = cell->categorySize.lock()) {
        size->backgroundColor = UIInfo::nsColor("category_size_font");
        UIUtil::setTextAttribute(*size, UIInfo::nsMyUI("category_size_text_font"));
    }
    if (const auto title = cell->categoryTitle.lock())
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("category_title_font"));
    if (const auto description = cell->categoryDescription.lock())
        UIUtil::setTextAttribute(*description, UIInfo::nsMyUI("category_description_font"), platform::TextAlignment::left,
                                 250);
    return cell;
}

std::shared_ptr<platform::View> PrivacyDetailDD::viewFor(platform::OutlineView& outlineView, const platform::TableColumn*,
                                                         const platform::OutlineItem& item) {
    const auto* node = static_cast<const FolderInfo*>(item.get());
    const auto cell = node ? std::dynamic_pointer_cast<PrivacyCellView>(outlineView.makeView(cellViewName)) : nullptr;
    if (!cell) return nullptr;
    const std::string path = node->url.path();
    cell->target = PrivacyOpening::ofText(path);
    if (cell->target.kind == PrivacyOpening::Target::Kind::none) cell->target = PrivacyOpening::of(node->url);
    if (cell->target.kind == PrivacyOpening::Target::Kind::none) cell->target = PrivacyOpening::ofText(node->name);
    // Both showFolder and mouseEntered of the cell go by this flag, so it has to be set anew
    // whenever the target changes.
    cell->show = cell->target.kind != PrivacyOpening::Target::Kind::none;
    // This is what the button acts on, not the path shown below: a web address for an open target,
    // empty for none.
    cell->path = cell->target.value;
    if (const auto image = cell->detailImage.lock()) image->setImage(platform::Image::named(node->icon.name.str()));
    if (const auto title = cell->detailTitle.lock()) title->setStringValue("");
    // The tick goes over as its bare number, so the values of the node's state and of the check
    // button must agree.
    if (const auto check = cell->detailCheck.lock()) check->setState(static_cast<int>(node->checked));
    if (const auto shown = cell->detailPath.lock()) {
        // The field shows a cut path; the tool tip keeps the whole of it.
        shown->setStringValue(TextCut::shortened(path));
        shown->toolTip = path;
    }
    if (const auto date = cell->detailDate.lock())
        date->setStringValue(platform::DateFormatter::withFormat("yyyy-MM-dd HH:mm").string(node->date));
    if (const auto size = cell->detailSize.lock()) size->setStringValue(ByteCount::fileText(node->size));
    // The first entry fixes the type for the whole list, so a field added here must be held by the
    // same kind of pointer as the others.
    for (const auto& [field, key] : {std::pair{cell->detailTitle, "table_title_font"},
                                     {cell->detailSize, "table_size_font"},
                                     {cell->detailPath, "table_size_font"},
                                     {cell->detailDate, "table_size_font"}})
        if (const auto text = field.lock()) UIUtil::setTextAttribute(*text, UIInfo::nsMyUI(key));
    return cell;
}

}  // namespace sweepora
