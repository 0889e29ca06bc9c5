#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/ExtractionSheet.h"

namespace sweepora {

// This skin's extraction window; `windowController` is the one loaded last.
class VelmoraDecompressionWindowController : public ArchiveWindowController {
public:
    static std::shared_ptr<VelmoraDecompressionWindowController>& windowController();
    void windowDidLoad() override;
};

// This skin's extraction page: one rounded card at a time, the progress card or the password card
// of a protected RAR archive.
class VelmoraDecompressionSignleViewController : public ExtractionSheet<VelmoraToolkitSuperViewController> {
public:
    static constexpr platform::Size size{460, 250};

    void loadView() override;

protected:
    void stylePanel(bool isPassword) override;
};

}  // namespace sweepora
