#pragma once
#include <functional>
#include <memory>

#include "App/Model/CategoryInfo.h"
#include "App/Shell/Base/CleanSuperViewController.h"

namespace sweepora {

class CheckBtn;
class SimilarDetailCategoryDD;

// What the style switcher hands a style: the group list's data source, then the row of the group
// to show (-1 for none); storing the row reloads the style.
class SimilarDetailStyleDelegate {
public:
    virtual ~SimilarDetailStyleDelegate() = default;
    virtual std::shared_ptr<SimilarDetailCategoryDD> categoryDD() const = 0;
    virtual void setCategoryDD(std::shared_ptr<SimilarDetailCategoryDD> source) = 0;
    virtual int currentCategory() const = 0;
    virtual void setCurrentCategory(int row) = 0;
};

// Base of the two styles: the group they show and the tick of one picture. A tick goes into the
// model of the window the hosting screen (of either skin) gave, found by the picture itself, and
// then the screen's refresher brings its boxes, group list and size up to date. The alternate skin
// hosts the styles under no clean window's tab frame: a window looked for up the parents would be
// none there, and its ticks would change the box and nothing that is cleaned.
class SimilarDetailStyleViewController : public CleanSuperViewController, public SimilarDetailStyleDelegate {
public:
    using WindowLink = std::function<std::shared_ptr<CleanWindowControllerProtocol>()>;
    // The window whose model the ticks change, and what to call after a tick; without a window a
    // tick changes nothing.
    void attach(WindowLink window, std::function<void()> refresher);

    std::shared_ptr<SimilarDetailCategoryDD> categoryDD() const override { return categoryDD_; }
    void setCategoryDD(std::shared_ptr<SimilarDetailCategoryDD> source) override { categoryDD_ = std::move(source); }
    int currentCategory() const override { return currentCategory_; }
    void setCurrentCategory(int row) override;

    // The group on show; null for row -1 or a row the list does not hold.
    const CategoryInfo* shownGroup() const;
    // A picture's box was clicked and shows `box`'s state.
    void detailSingleClickAction(CheckBtn& box, DetailInfo& info, int row);
    // While false (a clean runs) the boxes cannot be clicked.
    bool ticksEnabled = true;

    // Applies the theme of the window's look again (the screen's look changed).
    virtual void restyle() = 0;

protected:
    virtual void reload() = 0;

private:
    std::shared_ptr<SimilarDetailCategoryDD> categoryDD_;
    int currentCategory_ = 0;
    WindowLink window_;
    std::function<void()> refresher_;
};

}  // namespace sweepora
