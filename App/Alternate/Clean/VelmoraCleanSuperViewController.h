#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Shell/Base/CleanSuperViewController.h"

namespace platform {
class Box;
class Button;
class Color;
class PopUpButton;
class SearchField;
class TableView;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailCategoryDD;

// Base of every clean screen of the alternate skin, each a tab of the skin's container. A screen
// holds its feature itself and can be its own window delegate: the clean page makes a scan screen
// its own, and the scan screen hands that delegate to the result screen it opens, so both read and
// change one feature. Besides: the common look of a scan screen, the left select-all box, the
// duplicate group click, the separator, search and sort styling, and the way back to the clean page.
class VelmoraCleanSuperViewController : public CleanSuperViewController, public CleanWindowControllerProtocol {
public:
    using ScanViews = AlternateStyling::ScanLayoutViews;

    std::shared_ptr<platform::WindowController> windowController() const override { return windowController_; }
    std::optional<FeatureInfo>& featureInfo() override { return featureInfo_; }
    ModuleInfoPtr& modelInfo() override { return modelInfo_; }
    void setWindowController(std::shared_ptr<platform::WindowController> controller) {
        windowController_ = std::move(controller);
    }

    void viewWillAppear() override;

    // The feature's title, description and image, the hidden ring, the page colour, the scan
    // button's backdrop (a gradient for the second brand), the two round buttons and the back
    // button with its title. Buttons get a new centred cell each time; their actions are the
    // screen's.
    void setView(const ScanViews& views);
    // The left box over the feature's categories: all on, on and "Deselect All"; all off or none,
    // off and "Select All"; anything else mixed and "Select All".
    void updateLaftSelectAll(platform::Button& leftSelectAllBtn, platform::TextField& leftSelectTextFiled);
    // A group row's box of the duplicate result screen (mixed counts as on): every file of the
    // group at the box's row of `categoryTableDD`'s shown rows, with all its copies, takes the
    // box's state in category `allTitleCategoryIndex`. `currentCategoryIndex` becomes that row.
    void duplicateLeftCategoryClickState(platform::TableView& cateTableView, CheckBtn& cb, int64_t& currentCategoryIndex,
                                         int64_t allTitleCategoryIndex, const DetailCategoryDD* categoryTableDD);
    static void setHorizontalLine(platform::Box& line, const platform::Color& color);
    static void setVertacilLine(platform::Box& line, const platform::Color& color);
    static void setSearchTitle(platform::SearchField& search);
    static void setPopup(platform::PopUpButton& popUpButton);
    // Slides right to the clean page; nothing outside the container.
    void backAction();

private:
    std::shared_ptr<platform::WindowController> windowController_;
    std::optional<FeatureInfo> featureInfo_;
    ModuleInfoPtr modelInfo_;
};

}  // namespace sweepora
