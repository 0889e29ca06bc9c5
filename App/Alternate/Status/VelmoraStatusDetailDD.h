#pragma once
#include "App/Screens/Status/Common/StatusDetailDD.h"

namespace sweepora {

// A legend table of the alternate skin's dashboard: per row the name followed by ":", the share
// with two decimals and "%", and a rounded swatch in the colour of ring segment r ("charts-color-r").
class VelmoraStatusDetailDD : public StatusDetailDD {
public:
    using StatusDetailDD::StatusDetailDD;

    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
};

}  // namespace sweepora
