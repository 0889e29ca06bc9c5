#pragma once
#include <functional>
#include <memory>

#include "App/Service/Hide/HideInfos.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/Screens/Hide/HideFlatList.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// A row of the label list: the label icon, its name and the number of entries under it.
class HideCellView : public platform::TableCellView {
public:
    HideCellView();
    void build();
    std::shared_ptr<platform::ImageView> cellImageView;
    std::shared_ptr<platform::TextField> cellTextField;
    std::shared_ptr<platform::TextField> cellFileNumberTextField;
    std::shared_ptr<platform::Box> horizontalLine;
    std::function<void()> addLabelAction;
    // Runs addLabelAction when one is set.
    void addLabelActionSent() const;
    void fill(const HideLabelInfoRef& group);
    void layout() override;
};

// A row of the content list: the entry's check box, the file icon and its title.
class HideContectTableCellView : public platform::TableCellView {
public:
    HideContectTableCellView();
    void build();
    std::shared_ptr<platform::TextField> titleTextField;
    std::shared_ptr<CheckBtn> checkBtn;
    std::shared_ptr<platform::ImageView> imageViews;
    void fill(const HideInfoRef& entry);
    void layout() override;
};

// The label groups of one kind with their entry counts.
class HideLabelCategoryDD : public HideFlatList<HideLabelInfoRef, HideCellView> {
public:
    HideLabelCategoryDD(std::vector<HideLabelInfoRef> cates, std::function<void(int)> onSelectRow)
        : HideFlatList(std::move(cates), std::move(onSelectRow), "HideCellView", 53) {}
};

// A plain list of entries with check boxes and icons.
class HideContectCategoryDD : public HideFlatList<HideInfoRef, HideContectTableCellView> {
public:
    HideContectCategoryDD(std::vector<HideInfoRef> cates, std::function<void(int)> onSelectRow)
        : HideFlatList(std::move(cates), std::move(onSelectRow), "HideContectTableCellView", 41) {}
    // Held for a row that offers to add a label; the list itself never runs it.
    std::function<void()> addLabelAction;
};

}  // namespace sweepora
