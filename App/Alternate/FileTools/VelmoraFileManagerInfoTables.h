#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Service/FileManager/FileManagerService.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/Foundation/URL.h"

namespace platform {
class ScrollView;
}

namespace sweepora {

// The file viewer's three tables. Each row is a cell with a title (tag 1) and a value (tag 2); the
// history uses the title only.
namespace VelmoraFileManagerTables {
inline constexpr const char* cellID = "FileManagerWatchFileTableViewID";
// A table of one column with the cell prototype, in a scroll view of `frame`.
std::shared_ptr<platform::ScrollView> scrolled(platform::Rect frame, const std::shared_ptr<platform::TableView>& table);
}  // namespace VelmoraFileManagerTables

// The base or additional information of one item: row key to text, the rows in ascending key order.
// The viewer reads them off the main thread (ItemDetailsFill); the rows change on the main thread
// only (`show`), so the table never sees the dictionary half written.
class VelmoraFileManagerInfoTableViewDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    platform::URL currentURL = platform::URL::fileURLWithPath("");
    std::function<void(int)> clickEvent;
    InfoDict infoDict;

    // `found` becomes the rows for `url`; a row that was not found reads empty, so an item that
    // cannot be read never shows another item's values.
    void show(const platform::URL& url, const InfoDict& found);
    // The row keys in the order shown.
    std::vector<std::string> keys() const;

    int numberOfRows(platform::TableView&) override { return static_cast<int>(infoDict.size()); }
    double heightOfRow(platform::TableView&, int) override { return 37.0; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
    bool shouldSelectRow(platform::TableView&, int row) override;

protected:
    explicit VelmoraFileManagerInfoTableViewDD(InfoDict empty);

private:
    InfoDict empty_;
};

// Path, size and dates.
class VelmoraFileManagerBaseInfoTableViewDD : public VelmoraFileManagerInfoTableViewDD {
public:
    VelmoraFileManagerBaseInfoTableViewDD();
};

// Digests and counts of a file, a digest and the sub-paths of a folder.
class VelmoraFileManagerAdditionalInfoTableViewDD : public VelmoraFileManagerInfoTableViewDD {
public:
    VelmoraFileManagerAdditionalInfoTableViewDD();
    // While a fill runs: the one row "MD5", still being calculated.
    void emptyReloadData();
};

// The items viewed so far, as path texts; a click reports its row.
class VelmoraFileManagerHistoryTableViewDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    std::vector<platform::URL> URLs;
    std::function<void(int)> clickEvent;

    void reloadData(std::vector<platform::URL> urls) { URLs = std::move(urls); }
    int numberOfRows(platform::TableView&) override { return static_cast<int>(URLs.size()); }
    double heightOfRow(platform::TableView&, int) override { return 17.0; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
    bool shouldSelectRow(platform::TableView&, int row) override;
};

}  // namespace sweepora
