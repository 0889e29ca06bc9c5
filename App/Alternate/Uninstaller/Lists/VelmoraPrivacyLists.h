#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Alternate/Uninstaller/Lists/VelmoraUninstallerLists.h"
#include "App/Screens/Privacy/Flow/PrivacyOpening.h"
#include "Platform/AppKit/TextField.h"

namespace platform {
class ImageView;
}

namespace sweepora {

class CheckBtn;

// A trace's title: a visit, search or downloaded file carries its record as a link. A click reveals
// the record's file when it exists at that moment or opens its address when it is http or https;
// anything else a browser wrote is never handed on. The pointing hand shows over such a link only.
class VelmoraPrivacyTextField : public platform::TextField {
public:
    using platform::TextField::TextField;
    std::optional<NodeURL> path;

    // What a click does now.
    PrivacyOpening::Target target() const;

    void viewDidMoveToWindow() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;
};

// A trace row: box, the linked title and the size.
class VelmoraPrivacyDetailDetailCellView : public platform::TableCellView {
public:
    explicit VelmoraPrivacyDetailDetailCellView(platform::Rect frame) : TableCellView(frame) {}
    std::weak_ptr<CheckBtn> checkBtn;
    std::weak_ptr<platform::ImageView> imageViews;
    std::weak_ptr<VelmoraPrivacyTextField> titleTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    std::weak_ptr<platform::View> backgroundView;

    static void registerIn(platform::TableView& table, const std::string& identifier, double width);

private:
    void build(double width);
};

// The browsers list: a browser's picture and its translated name, so a browser without traces still
// has its row. A search keeps the browsers with a trace kind of that name, each with those kinds.
class VelmoraPrivacyDetailCategoryDD : public VelmoraUninstallerDetailCategoryDD {
public:
    using VelmoraUninstallerDetailCategoryDD::VelmoraUninstallerDetailCategoryDD;
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;
};

// The current browser's trace kinds (titles translated) with their records below (as stored).
class VelmoraPrivacyDetailDetailDD : public VelmoraUninstallerDetailDetailDD {
public:
    using VelmoraUninstallerDetailDetailDD::VelmoraUninstallerDetailDetailDD;
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
};

}  // namespace sweepora
