#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Button;
class ScrollView;
class TableView;
class View;
}  // namespace platform

namespace sweepora {

class VelmoraWiFiRootCategoryDD;
class VelmoraWiFiTabViewController;

// The WiFi analyser: the tool list on the left, the chosen tool's tab on the right, Back to the
// overview and the feature button, which runs the speed test while that tool is shown.
class VelmoraWiFiRootViewContoller : public VelmoraToolkitSuperViewController,
                                     public DetailCategoryDDProtocol,
                                     public SwitchLanguageProtocol {
public:
    static constexpr const char* cellName = "VelmoraWiFiDetailCategoryCellView";

    std::shared_ptr<platform::ScrollView> tableScrollView;
    std::shared_ptr<platform::TableView> tableViews;
    std::shared_ptr<platform::View> backBtnBg, featureBtnBg;
    std::shared_ptr<platform::Button> backBtn, featureBtn;
    std::shared_ptr<VelmoraWiFiRootCategoryDD> typeDD;
    std::shared_ptr<VelmoraWiFiTabViewController> childTabViewController;

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }

    void loadView() override;
    void viewWillAppear() override;
    // The tool list from the feature, the shown tool selected again.
    void initData();
    void setView();
    // The feature button: "Test" or, while disabled, "Testing" on the speed test; hidden elsewhere.
    void setBtn();
    void clickAction(int row);
    void reloadTableView();
    void transition(int oldRow, int toRow);
    // Back to the overview.
    void backAction();
    void featureAction();
    void SwitchLanguage() override {
        initData();
        setView();
    }

private:
    int currentCategoryIndex_ = 0;
};

}  // namespace sweepora
