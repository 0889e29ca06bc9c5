#pragma once
#include <memory>

#include "App/Screens/Hide/HideListCells.h"
#include "App/Service/Hide/HideInfos.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

class HiddenHideViewController;

// The label sheet: the labels of the model's kind with their entry counts, a name field and OK,
// which adds the name to the kind's labels.
class HideAddLabelViewController : public ToolKitSuperViewController {
public:
    std::shared_ptr<platform::TextField> titleTextField;
    std::shared_ptr<platform::TextField> labelTextField;
    std::shared_ptr<BtnView> addBtn;
    std::shared_ptr<platform::TableView> labelTableView;
    std::shared_ptr<HideLabelCategoryDD> labelDD;
    std::shared_ptr<HideModel> hideServie;
    std::weak_ptr<HiddenHideViewController> controller;

    void loadView() override;
    void viewWillAppear() override;
    void addAction();
    void reloadLabels();
};

// A table header for the hide lists: 53 points high whatever it is given, on the system yellow.
class HideHeadCellView : public platform::View {
public:
    static constexpr double height = 53;
    explicit HideHeadCellView(platform::Rect frame = {});
    void awakeFromNib();
};

}  // namespace sweepora
