/*
 * Adapts the file manager's information tables to this skin: the shared tables receive the skin's
 * text function, the additional rows are filtered, and viewed items are listed as paths. The first
 * two classes leave their rows to their base classes, while the history class fills its own cells
 * and passes a clicked row to clickEvent.
 */
#include "App/Alternate/FileTools/VelmoraFileManagerInfoTables.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

VelmoraFileManagerBaseInfoTableViewDD::VelmoraFileManagerBaseInfoTableViewDD()
    : FileManagerBaseInfoTableViewDD(AlternateStyling::displayText) {}

VelmoraFileManagerAdditionalInfoTableViewDD::VelmoraFileManagerAdditionalInfoTableViewDD()
    : FileManagerAdditionalInfoTableViewDD(AlternateStyling::displayText) {}

void VelmoraFileManagerAdditionalInfoTableViewDD::show(const platform::URL& url, const InfoDict& found) {
    // The caller's dictionary is const, so the entry is dropped from a copy. A "SubPath" entry
    // decides it: without one, "SHA512" stays.
    InfoDict shown = found;
    if (shown.count("SubPath")) shown.erase("SHA512");
    FileManagerAdditionalInfoTableViewDD::show(url, shown);
}

std::shared_ptr<platform::View> VelmoraFileManagerHistoryTableViewDD::viewFor(platform::TableView& table,
                                                                              const platform::TableColumn*, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= URLs.size()) return nullptr;
    auto cell = table.makeView(FileManagerInfoTables::cellID);
    if (!cell) return nullptr;
    if (const auto value = FileManagerInfoTables::cellField(*cell, 2)) value->setHidden(true);
    if (const auto title = FileManagerInfoTables::cellField(*cell, 1)) {
        title->setFrame({8, 0, table.bounds().width() - 16, 17});
        FileManagerInfoTables::setCellText(*title, URLs[static_cast<std::size_t>(row)].path());
    }
    return cell;
}

bool VelmoraFileManagerHistoryTableViewDD::shouldSelectRow(platform::TableView&, int row) {
    // The handler may replace URLs before it returns, so nothing here reads them afterwards.
    if (clickEvent) clickEvent(row);
    return true;
}

}  // namespace sweepora
