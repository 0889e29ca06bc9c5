#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/WiFi/Flow/KnownNetworkList.h"
#include "App/Screens/WiFi/NetworkJoinObserver.h"

namespace platform {
class ProgressIndicator;
class ScrollView;
class TableView;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class WIFIInfoDetailDD;

// The analyser's known-networks tab: every network this machine has joined, asked for afresh each
// time the tab shows (the old rows stay until the answer comes), with its password masked or shown
// and looked up only when asked for. Its switch joins no network: it says the feature cannot be used;
// a network joined from the standard window asks for the list again.
class VelmoraWiFiNetworkSweepingViewController : public VelmoraToolkitSuperViewController,
                                                 public DetailCategoryDDProtocol,
                                                 public NetworkJoinObserver {
public:
    static constexpr const char* cellName = "WIFISweepTableCellView";

    std::shared_ptr<platform::View> topCustomView, bottomView;
    std::shared_ptr<platform::ScrollView> detailScrollView;
    std::shared_ptr<platform::TableView> detailTableView;
    std::shared_ptr<platform::TextField> featureTextField, noticeTextField;
    std::shared_ptr<platform::ProgressIndicator> reloadIndicator;
    std::shared_ptr<WIFIInfoDetailDD> detailDD;

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }
    const KnownNetworkList& list() const { return *list_; }

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;

    void setView();
    // The spinner, then the cache and a new request for the known networks.
    void initData();
    void reloadTableView();
    void updatePasswordAction(int row);
    void showPasswordAction(int row, int state);
    void connectToWiFiAction(int row, int state);
    void joined() override { initData(); }

private:
    void loaded(const std::string& failure);

    int currentCategoryIndex_ = 0;
    std::shared_ptr<KnownNetworkList> list_ = KnownNetworkList::make();
};

}  // namespace sweepora
