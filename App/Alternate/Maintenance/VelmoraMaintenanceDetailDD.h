#pragma once
#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"

namespace sweepora {

// The alternate skin's maintenance item rows: its file rows without the date, whose place the
// row's switch takes.
class VelmoraMaintenanceDetailDD : public VelmoraDetailDetailDD {
public:
    using VelmoraDetailDetailDD::VelmoraDetailDetailDD;

    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;

protected:
    bool showsFileIcons() const override { return true; }
};

}  // namespace sweepora
