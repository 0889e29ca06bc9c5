#include "App/Alternate/FileTools/VelmoraFileManagerInfoTables.h"

#include "App/Alternate/Shared/AlternateStyling.h"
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

void styleCellText(platform::TextField& field, const std::string& text, const std::string& tip) {
    field.setStringValue(TextCut::shortened(text, shownUnits));
    field.toolTip = tip;
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI("filemanager_watchFile_category_font"), platform::TextAlignment::left);
}

std::shared_ptr<platform::TextField> cellField(platform::View& cell, int tag) {
    return std::dynamic_pointer_cast<platform::TextField>(cell.viewWithTag(tag));
}

}  // namespace

std::shared_ptr<platform::ScrollView> VelmoraFileManagerTables::scrolled(platform::Rect frame,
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

VelmoraFileManagerInfoTableViewDD::VelmoraFileManagerInfoTableViewDD(InfoDict empty)
    : infoDict(empty), empty_(std::move(empty)) {}

void VelmoraFileManagerInfoTableViewDD::show(const platform::URL& url, const InfoDict& found) {
    currentURL = url;
    infoDict.clear();
    for (const auto& [key, value] : empty_) infoDict[key] = "";
    for (const auto& [key, value] : found) infoDict[key] = value;
}

std::vector<std::string> VelmoraFileManagerInfoTableViewDD::keys() const {
    std::vector<std::string> sorted;
    for (const auto& [key, value] : infoDict) sorted.push_back(key);
    return sorted;  // a std::map holds its keys in ascending order
}

std::shared_ptr<platform::View> VelmoraFileManagerInfoTableViewDD::viewFor(platform::TableView& table,
                                                                           const platform::TableColumn*, int row) {
    const auto sorted = keys();
    if (row < 0 || static_cast<std::size_t>(row) >= sorted.size()) return nullptr;
    auto cell = table.makeView(VelmoraFileManagerTables::cellID);
    if (!cell) return nullptr;
    const auto& key = sorted[static_cast<std::size_t>(row)];
    const auto& value = infoDict[key];
    if (const auto field = cellField(*cell, 2)) styleCellText(*field, value, value);
    if (const auto field = cellField(*cell, 1)) {
        field->setStringValue(AlternateStyling::displayText(key) + ":");
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("filemanager_watchFile_category_font"),
                                 platform::TextAlignment::left);
    }
    return cell;
}

bool VelmoraFileManagerInfoTableViewDD::shouldSelectRow(platform::TableView&, int row) {
    if (clickEvent) clickEvent(row);
    return true;
}

VelmoraFileManagerBaseInfoTableViewDD::VelmoraFileManagerBaseInfoTableViewDD()
    : VelmoraFileManagerInfoTableViewDD(InfoDict{{"Path", ""}, {"Size", ""}, {"Created", ""}, {"Last Modified", ""}}) {}

VelmoraFileManagerAdditionalInfoTableViewDD::VelmoraFileManagerAdditionalInfoTableViewDD()
    : VelmoraFileManagerInfoTableViewDD(InfoDict{{"MD5", "calculating"}}) {}

void VelmoraFileManagerAdditionalInfoTableViewDD::emptyReloadData() {
    infoDict = {{"MD5", AlternateStyling::displayText("calculating")}};
}

std::shared_ptr<platform::View> VelmoraFileManagerHistoryTableViewDD::viewFor(platform::TableView& table,
                                                                              const platform::TableColumn*, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= URLs.size()) return nullptr;
    auto cell = table.makeView(VelmoraFileManagerTables::cellID);
    if (!cell) return nullptr;
    const auto path = URLs[static_cast<std::size_t>(row)].path();
    if (const auto value = cellField(*cell, 2)) value->setHidden(true);
    if (const auto title = cellField(*cell, 1)) {
        title->setFrame({8, 0, table.bounds().width() - 16, 17});
        styleCellText(*title, path, path);
    }
    return cell;
}

bool VelmoraFileManagerHistoryTableViewDD::shouldSelectRow(platform::TableView&, int row) {
    if (clickEvent) clickEvent(row);
    return true;
}

}  // namespace sweepora
