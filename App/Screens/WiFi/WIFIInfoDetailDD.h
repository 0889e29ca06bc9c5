#pragma once
#include <functional>
#include <optional>
#include <string>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Service/WiFi/WIFIInfos.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

// The WiFi network table: a header row, then one row per entry given, each with its name, its
// password (masked unless shown) and the row controls, which report to the owner's callbacks with
// the entry's position. It only shows what it is given; the owner reloads the table.
class WIFIInfoDetailDD : public DetailCategoryDD {
public:
    using DetailCategoryDD::DetailCategoryDD;

    WIFIInfos::Entries nCategories;
    std::function<void(int row, const std::string& password)> updatePassworkAction;
    std::function<void(int row, int state)> showPasswordAction;
    std::function<void(int row, int state)> connectToWiFiAction;
    // The network this machine has joined, read by the owner off the main thread, once: asking the
    // network manager again for every row made would stall the list. Its rows show the connect
    // switch on.
    std::optional<std::string> joinedNetwork;

    // A list for `table`, owned by `owner` (a DetailCategoryDDProtocol), whose row controls reach
    // the owner's updatePasswordAction(row), showPasswordAction(row, state) and
    // connectToWiFiAction(row, state) while it lives.
    template <class Owner>
    static std::shared_ptr<WIFIInfoDetailDD> attach(platform::TableView& table, const std::shared_ptr<Owner>& owner,
                                                    const std::string& cellName);

    void reloadCategory(WIFIInfos::Entries list) { nCategories = std::move(list); }
    void reloadCateogryAndSort(WIFIInfos::Entries list) { reloadCategory(std::move(list)); }

    int numberOfRows(platform::TableView&) override { return static_cast<int>(nCategories.size()) + 1; }
    double heightOfRow(platform::TableView&, int) override { return 48; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn* column,
                                            int row) override;
};

template <class Owner>
std::shared_ptr<WIFIInfoDetailDD> WIFIInfoDetailDD::attach(platform::TableView& table, const std::shared_ptr<Owner>& owner,
                                                           const std::string& cellName) {
    auto list = std::make_shared<WIFIInfoDetailDD>(std::vector<CategoryInfo>{}, cellName,
                                                   std::static_pointer_cast<DetailCategoryDDProtocol>(owner));
    table.setDelegate(list);
    table.setDataSource(list);
    const std::weak_ptr<Owner> weak = owner;
    list->updatePassworkAction = [weak](int row, const std::string&) {
        if (const auto page = weak.lock()) page->updatePasswordAction(row);
    };
    list->showPasswordAction = [weak](int row, int state) {
        if (const auto page = weak.lock()) page->showPasswordAction(row, state);
    };
    list->connectToWiFiAction = [weak](int row, int state) {
        if (const auto page = weak.lock()) page->connectToWiFiAction(row, state);
    };
    return list;
}

}  // namespace sweepora
