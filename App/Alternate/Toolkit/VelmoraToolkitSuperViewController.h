#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Model/ToolKitWindowProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"

namespace platform {
class Box;
class Color;
class TableView;
}  // namespace platform

namespace sweepora {

// Base of the alternate skin's toolkit screens, each a child of the container: the screen holds its
// feature and module itself and is its own window delegate (the toolkit page makes it so on its first
// opening), and it finds its way back to the toolkit page through the container's registry. The
// selection rules of the left category list, the local index of a feature tag, and this skin's look
// of separators, search field, sort pop-up and scan overview. Main thread only.
class VelmoraToolkitSuperViewController : public ToolKitSuperViewController, public ToolKitWindowProtocol {
public:
    // ----- ToolKitWindowProtocol, answered by the screen's own record -----
    std::shared_ptr<platform::WindowController> windowController() const override { return windowController_.lock(); }
    void setWindowController(const std::shared_ptr<platform::WindowController>& controller) {
        windowController_ = controller;
    }
    std::optional<FeatureInfo>& featureInfo() override { return featureInfo_; }
    ModuleInfoPtr& modelInfo() override { return modelInfo_; }
    std::shared_ptr<platform::Responder> firstResponse() const override { return firstResponse_.lock(); }
    void setFirstResponse(const std::shared_ptr<platform::Responder>& responder) override {
        firstResponse_ = responder;
    }

    // The left select-all box over `categorys`, or the delegate's categories when it is empty.
    void updateLaftSelectAll(platform::Button& leftSelectAllBtn, platform::TextField& leftSelectTextFiled,
                             const std::vector<CategoryInfo>& categorys);
    void updateLaftSelectAll(platform::Button& leftSelectAllBtn, platform::TextField& leftSelectTextFiled);

    // A category box's state written into the model for the category of `row` (of the delegate's list,
    // or of `filterCategory`): addressed by its `finder`, with every item and child.
    void leftCategoryClickUpdateInfo(int row, platform::Button& cb);
    void leftCategoryClickUpdateInfo(int row, platform::Button& cb,
                                     const std::optional<std::vector<CategoryInfo>>& filterCategory);
    // A category box's click: a mixed box becomes on, its row becomes `currentCategoryIndex`, and the
    // model follows.
    void leftCategoryClickState(platform::TableView& cateTableView, platform::Button& cb, int& currentCategoryIndex);
    void leftCategoryClickState(platform::TableView& cateTableView, platform::Button& cb, int& currentCategoryIndex,
                                const std::optional<std::vector<CategoryInfo>>& filterCategory);

    // The toolkit-local index (0 to 7) of a global feature tag; the tag itself without a module.
    int getFeatureTag(int tag) const;

    static void setHorizontalLine(platform::Box& line, const platform::Color& color);
    static void setVertacilLine(platform::Box& line, const platform::Color& color);
    static void setSearchTitle(platform::SearchField& search);
    static void setPopup(platform::PopUpButton& popUpButton);

    // The layout of a scan overview screen; the screen sets its buttons' titles and actions after.
    void setView(const AlternateStyling::ScanLayoutViews& views);

    // Back to the toolkit page, sliding right; nothing outside the container.
    void backAction();

private:
    std::vector<CategoryInfo> delegateCategories() const;

    std::weak_ptr<platform::Responder> firstResponse_;
    std::weak_ptr<platform::WindowController> windowController_;
    std::optional<FeatureInfo> featureInfo_;
    ModuleInfoPtr modelInfo_;
};

}  // namespace sweepora
