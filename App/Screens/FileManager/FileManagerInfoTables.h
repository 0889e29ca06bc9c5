#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Service/FileManager/FileManagerService.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/Foundation/URL.h"

namespace platform {
class ScrollView;
class TextField;
}  // namespace platform

namespace sweepora {

// The file information tables of both skins' viewers. Each row is a cell with a title (tag 1) and a
// value (tag 2); a list of paths uses the title only.
namespace FileManagerInfoTables {
inline constexpr const char* cellID = "FileManagerWatchFileTableViewID";
// A table of one column with the cell prototype, in a scroll view of `frame`.
std::shared_ptr<platform::ScrollView> scrolled(platform::Rect frame, const std::shared_ptr<platform::TableView>& table);
// `text` in a cell field, cut after 50 UTF-16 units, whole in the tool tip.
void setCellText(platform::TextField& field, const std::string& text);
// The cell's field of `tag`, when it is a text field.
std::shared_ptr<platform::TextField> cellField(platform::View& cell, int tag);
}  // namespace FileManagerInfoTables

// The base or additional information of one item: row key to text, the rows in ascending key order.
// The viewers read an item off the main thread (ItemDetailsFill); the rows change on the main
// thread only (`show`), so a table never sees the dictionary half written.
class FileManagerInfoTableViewDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    // How a skin words a row's key and the placeholder ("calculating"): as they stand, or translated.
    using Wording = std::function<std::string(const std::string&)>;

    platform::URL currentURL = platform::URL::fileURLWithPath("");
    std::function<void(int)> clickEvent;
    InfoDict infoDict;

    // `found` becomes the rows for `url`; a row that was not found reads empty, so an item that
    // cannot be read never shows another item's values.
    virtual void show(const platform::URL& url, const InfoDict& found);
    // Back to the placeholder rows until the next `show`: a new item is being read.
    void emptyReloadData();
    // Whether the rows hold what was read of `currentURL`, not the placeholder.
    bool filled() const { return filled_; }
    // The row keys in the order shown.
    std::vector<std::string> keys() const;

    int numberOfRows(platform::TableView&) override { return static_cast<int>(infoDict.size()); }
    double heightOfRow(platform::TableView&, int) override { return 37.0; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
    bool shouldSelectRow(platform::TableView&, int row) override;

protected:
    FileManagerInfoTableViewDD(InfoDict placeholder, Wording wording);

private:
    InfoDict placeholder_;
    Wording wording_;
    bool filled_ = false;
};

// Path, size and dates.
class FileManagerBaseInfoTableViewDD : public FileManagerInfoTableViewDD {
public:
    explicit FileManagerBaseInfoTableViewDD(Wording wording = {});
};

// Digests and counts of a file, digests and the sub-paths of a folder; "MD5" still being
// calculated until they are read.
class FileManagerAdditionalInfoTableViewDD : public FileManagerInfoTableViewDD {
public:
    explicit FileManagerAdditionalInfoTableViewDD(Wording wording = {});
};

}  // namespace sweepora
