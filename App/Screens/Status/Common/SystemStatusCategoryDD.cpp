/*
 * Builds and fills the rows of a module list. registerCell gives the table a factory for empty
 * cells, and viewFor asks for a cell by the same identifier and fills it from the category at that
 * row. The row's position also selects a module, whose summed size is displayed and whose index
 * the Review button passes on. Title, description and measuring state come from the category, the
 * size from the module table.
 */
#include "App/Screens/Status/Common/SystemStatusCategoryDD.h"

#include <array>

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Screens/Status/Common/SystemStatusCellView.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/TextCut.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

constexpr const char* cellIdentifier = "systemStatusCell";

// Size texts are cut to six characters (the size column is narrow).
constexpr std::size_t sizeUnits = 6;

}  // namespace

// Row 3 stands for module 6. A row outside the table falls back to module 2, the same as row 0.
int SystemStatusCategoryDD::moduleIndex(int row) {
    static constexpr std::array<int, 8> modules{2, 3, 4, 6, 7, 8, 10, 11};
    return row >= 0 && static_cast<std::size_t>(row) < modules.size() ? modules[static_cast<std::size_t>(row)] : 2;
}

// Adds the sizes up anew on each call, so a row shows the module table as it is when the row is
// filled.
int64_t SystemStatusCategoryDD::calculate(int index) {
    const auto& modules = AppModuleService::appModules();
    if (index < 0 || static_cast<std::size_t>(index) >= modules.size()) return 0;
    const auto& categories = modules[static_cast<std::size_t>(index)].categories;
    int64_t total = 0;
    if (categories)
        for (const auto& category : *categories) total += category.size;
    return total;
}

// Call this before the table asks for rows: viewFor returns no view when the identifier yields no
// cell of this type.
void SystemStatusCategoryDD::registerCell(platform::TableView& table) {
    table.registerViewFactory(cellIdentifier, [] {
        auto cell = std::make_shared<SystemStatusCellView>(platform::Rect{0, 0, 520, 50});
        cell->identifier = cellIdentifier;
        auto title = platform::TextField::label("");
        title->setFrame({16, 26, 300, 18});
        auto description = platform::TextField::label("");
        description->setFrame({16, 6, 300, 18});
        description->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
        auto size = platform::TextField::label("");
        size->setFrame({324, 15, 90, 20});
        // The spinner sits inside the size field's area, 360 to 380 within 324 to 414. That works
        // because viewFor hides one whenever it shows the other.
        auto spinner = std::make_shared<platform::ProgressIndicator>(platform::Rect{360, 15, 20, 20});
        auto review = platform::Button::make({424, 11, 80, 28});
        // The action holds the cell weakly: the cell keeps the button alive as a subview, so a
        // strong reference would form a cycle and neither would be freed.
        std::weak_ptr<SystemStatusCellView> owner = cell;
        review->action = [owner](platform::Control&) {
            if (const auto alive = owner.lock()) alive->converToNewView();
        };
        for (const std::shared_ptr<platform::View>& view :
             std::vector<std::shared_ptr<platform::View>>{title, description, size, spinner, review})
            cell->addSubview(view);
        cell->categoryTitle = title;
        cell->categoryDescription = description;
        cell->categorySize = size;
        cell->progressIndicator = spinner;
        cell->categoryReviewBtn = review;
        return cell;
    });
}

std::shared_ptr<platform::View> SystemStatusCategoryDD::viewFor(platform::TableView& tableView,
                                                                const platform::TableColumn*, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= filterFiles.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<SystemStatusCellView>(tableView.makeView(cellIdentifier));
    if (!cell) return nullptr;
    const auto& category = filterFiles[static_cast<std::size_t>(row)];
    const auto title = cell->categoryTitle.lock();
    const auto description = cell->categoryDescription.lock();
    const auto size = cell->categorySize.lock();
    const auto review = cell->categoryReviewBtn.lock();
    const auto spinner = cell->progressIndicator.lock();
    if (title) title->setStringValue(category.title);
    if (description) description->setStringValue(category.description);
    // The handler is copied into the cell, and the index is set beside it, so a click needs
    // nothing from this object.
    cell->selectEvent = selectEvent;
    cell->moduleIndex = moduleIndex(row);
    if (size) size->setStringValue(TextCut::shortened(ByteCount::fileText(calculate(cell->moduleIndex)), sizeUnits));
    // Visibility is set both ways for each control, so a cell filled again after measuring has
    // ended gets its size and button back and its spinner stopped.
    const bool measuring = category.state == 0;
    if (review) review->setHidden(measuring);
    if (size) size->setHidden(measuring);
    if (spinner) {
        spinner->setHidden(!measuring);
        measuring ? spinner->startAnimation() : spinner->stopAnimation();
    }
    if (review) UIUtil::setBtnAttribute(*review, "Review", UIInfo::nsMyUI("status_review_button_font"));
    if (size) UIUtil::setTextAttribute(*size, UIInfo::nsMyUI("status_category_size_font"), platform::TextAlignment::center);
    if (title) UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("category_title_font"));
    if (description) UIUtil::setTextAttribute(*description, UIInfo::nsMyUI("status_title_font"), platform::TextAlignment::left);
    return cell;
}

}  // namespace sweepora
