#pragma once

#include "App/Screens/Archive/ExtractionSheet.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"

namespace sweepora {

// The standard skin's extraction window page: two small panels on the theme gradient.
class DecompressionSignleViewController : public ExtractionSheet<ToolKitSuperViewController> {
public:
    void loadView() override;

protected:
    void stylePanel(bool isPassword) override;
};

}  // namespace sweepora
