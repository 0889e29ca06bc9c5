#pragma once

#include "App/Screens/Archive/CompressSheet.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"

namespace sweepora {

// The standard skin's compress window page: one small panel on the theme gradient.
class CompressSingleViewViewController : public CompressSheet<ToolKitSuperViewController> {
public:
    void loadView() override;

protected:
    void stylePage() override;
};

}  // namespace sweepora
