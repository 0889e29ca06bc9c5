#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "Platform/AppKit/Geometry.h"
#include "Platform/AppKit/TextAttributes.h"
#include "Platform/AppKit/ViewController.h"

namespace platform {
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class MaintenanceRootPage;

// What the three utility panes share: their place under the detail screen (the pane
// container's parent), the category they stand for, and the building of their text rows. Each
// pane rebuilds its views from the current theme and language whenever it appears. The detail
// screen's header above the pane already names the chosen category and gives its description, so
// no pane repeats them.
class MaintenancePane : public platform::ViewController, public DarkBottomProtocol {
public:
    void loadView() override;
    void viewWillAppear() override;
    void setDrakTopShadowView() override {}
    void updateView() override { viewWillAppear(); }
    // Builds the pane's content from the current theme and language.
    virtual void setView() = 0;

protected:
    // The detail screen that shows the pane; null outside it.
    std::shared_ptr<MaintenanceRootPage> rootPage() const;
    // The category the detail screen has chosen; none outside it.
    const CategoryInfo* currentCategory() const;
    platform::View& content() const { return *content_; }

    static std::string local(const std::string& key);
    // A text field in `parent` showing `text` in the theme entry `style`, left-aligned unless said.
    static std::shared_ptr<platform::TextField> addLabel(platform::View& parent, platform::Rect frame,
                                                         const std::string& text, const std::string& style,
                                                         platform::TextAlignment alignment = platform::TextAlignment::left);
    // Where the keep-awake and DNS panes list their recommendations: room below the three rows of
    // 28 for their lines to wrap onto a second one, which a container of three rows would cut.
    static inline const platform::Rect recommendationsFrame{20, 172, 540, 112};
    // Empties `container`, then fills it from the top with one row of height 28 per text; a text wider
    // than the container wraps onto a taller row.
    static void setRows(platform::View& container, const std::vector<std::string>& texts, const std::string& style);

private:
    std::shared_ptr<platform::View> content_;
};

}  // namespace sweepora
