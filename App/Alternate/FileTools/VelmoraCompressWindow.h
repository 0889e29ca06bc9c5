#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Archive/CompressSheet.h"

namespace sweepora {

// This skin's compress window ("Contoller" is how its scene is named); `windowController` is the
// one loaded last.
class VelmoraCompressWindowContoller : public ArchiveWindowController {
public:
    static std::shared_ptr<VelmoraCompressWindowContoller>& windowController();
    void windowDidLoad() override;
};

// This skin's compress page: the prompt, the password and the button on one rounded card.
class VelmoraCompressSingleViewViewController : public CompressSheet<VelmoraToolkitSuperViewController> {
public:
    static constexpr platform::Size size{460, 210};

    void loadView() override;
    // Its title in the person's language.
    void alert(const std::string& title, const std::string& text) override;

protected:
    void stylePage() override;

private:
    std::shared_ptr<platform::View> card_;
};

}  // namespace sweepora
