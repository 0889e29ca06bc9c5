/*
 * Builds the one-column information tables and supplies their rows from a dictionary. The cell
 * factory registered in `scrolled` and `viewFor` meet through the same cell identifier, and the
 * two fields of a cell are then found by tag. The dictionary goes from the placeholder to what
 * `show` was given, and back again through `emptyReloadData`. Neither of these reloads a table
 * view, so whoever changes the rows must reload it afterwards.
 */
#include "App/Screens/FileManager/FileManagerInfoTables.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/TextCut.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

constexpr std::size_t shownUnits = 50;

void styleCell(platform::TextField& field) {
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI("filemanager_watchFile_category_font"), platform::TextAlignment::left);
}

}  // namespace

std::shared_ptr<platform::ScrollView> FileManagerInfoTables::scrolled(platform::Rect frame,
                                                                      const std::shared_ptr<platform::TableView>& table) {
    auto scroll = platform::ScrollView::make(frame);
    table->setFrame({{0, 0}, frame.size});
    const double width = frame.width();
    table->addTableColumn(platform::TableColumn::make("InfoColumn", width));
    scroll->setDocumentView(table);
    table->registerViewFactory(cellID, [width] {
        auto cell = std::make_shared<platform::TableCellView>(platform::Rect{0, 0, width, 37});
        cell->identifier = cellID;
        auto title = hidestyle::caption({8, 9, 130, 18});
        // The value starts at 140 and leaves 8 free at the right: in a table 340 wide it is 340 -
        // 148 = 192 wide and ends at 332.
        auto value = hidestyle::caption({140, 9, width - 148, 18});
        value->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
        title->setTag(1);
        value->setTag(2);
        cell->addSubview(title);
        cell->addSubview(value);
        cell->setTextField(title);
        return cell;
    });
    return scroll;
}

void FileManagerInfoTables::setCellText(platform::TextField& field, const std::string& text) {
    field.setStringValue(TextCut::shortened(text, shownUnits));
    field.toolTip = text;
    styleCell(field);
}

std::shared_ptr<platform::TextField> FileManagerInfoTables::cellField(platform::View& cell, int tag) {
    return std::dynamic_pointer_cast<platform::TextField>(cell.viewWithTag(tag));
}

// `infoDict` is declared before `placeholder_`, so the copy is taken before the argument is moved
// from. Swapping the two declarations would copy a map already moved from.
FileManagerInfoTableViewDD::FileManagerInfoTableViewDD(InfoDict placeholder, Wording wording)
    : infoDict(placeholder), placeholder_(std::move(placeholder)), wording_(std::move(wording)) {
    // Calling an empty std::function throws, so a missing wording becomes one that returns its
    // text unchanged.
    if (!wording_) wording_ = [](const std::string& text) { return text; };
}

void FileManagerInfoTableViewDD::show(const platform::URL& url, const InfoDict& found) {
    currentURL = url;
    // `found` must not be `infoDict` itself, which is emptied before `found` is read. With the
    // base keys and only Size found, four rows remain and three of them read empty; a key outside
    // the placeholder adds a row.
    infoDict.clear();
    for (const auto& [key, value] : placeholder_) infoDict[key] = "";
    for (const auto& [key, value] : found) infoDict[key] = value;
    filled_ = true;
}

void FileManagerInfoTableViewDD::emptyReloadData() {
    infoDict.clear();
    for (const auto& [key, value] : placeholder_) infoDict[key] = value.empty() ? value : wording_(value);
    filled_ = false;
}

std::vector<std::string> FileManagerInfoTableViewDD::keys() const {
    std::vector<std::string> sorted;
    for (const auto& [key, value] : infoDict) sorted.push_back(key);
    return sorted;  // a std::map holds its keys in ascending order
}

std::shared_ptr<platform::View> FileManagerInfoTableViewDD::viewFor(platform::TableView& table,
                                                                    const platform::TableColumn*, int row) {
    const auto sorted = keys();
    // A row number is a position among the sorted keys, so one from before the dictionary shrank
    // may lie past the end and gets no cell.
    if (row < 0 || static_cast<std::size_t>(row) >= sorted.size()) return nullptr;
    auto cell = table.makeView(FileManagerInfoTables::cellID);
    if (!cell) return nullptr;
    const auto& key = sorted[static_cast<std::size_t>(row)];
    if (const auto field = FileManagerInfoTables::cellField(*cell, 2)) FileManagerInfoTables::setCellText(*field, infoDict[key]);
    if (const auto field = FileManagerInfoTables::cellField(*cell, 1)) {
        field->setStringValue(wording_(key) + ":");
        styleCell(*field);
    }
    return cell;
}

bool FileManagerInfoTableViewDD::shouldSelectRow(platform::TableView&, int row) {
    if (clickEvent) clickEvent(row);
    return true;
}

// The rows follow the sorted keys and not the order written here: Created, Last Modified, Path,
// Size.
FileManagerBaseInfoTableViewDD::FileManagerBaseInfoTableViewDD(Wording wording)
    : FileManagerInfoTableViewDD(InfoDict{{"Path", ""}, {"Size", ""}, {"Created", ""}, {"Last Modified", ""}},
                                 std::move(wording)) {}

FileManagerAdditionalInfoTableViewDD::FileManagerAdditionalInfoTableViewDD(Wording wording)
    : FileManagerInfoTableViewDD(InfoDict{{"MD5", "calculating"}}, std::move(wording)) {}

}  // namespace sweepora
