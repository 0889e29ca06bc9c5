#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Screens/FileManager/FileManagerInfoTables.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// The viewer's information tables: the shared ones, their row titles and placeholder translated.
class VelmoraFileManagerBaseInfoTableViewDD : public FileManagerBaseInfoTableViewDD {
public:
    VelmoraFileManagerBaseInfoTableViewDD();
};

// A folder's rows are its "MD5" and its sub-paths: the SHA-512 the service works out for the other
// skin's page is left out.
class VelmoraFileManagerAdditionalInfoTableViewDD : public FileManagerAdditionalInfoTableViewDD {
public:
    VelmoraFileManagerAdditionalInfoTableViewDD();
    void show(const platform::URL& url, const InfoDict& found) override;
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
