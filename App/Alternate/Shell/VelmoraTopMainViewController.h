#pragma once
#include <memory>

#include "App/Alternate/Shell/VelmoraSuperViewController.h"

namespace platform {
class TextField;
}

namespace sweepora {

// The bar across the top of the window: the product name, centred, over a diagonal gradient. Restyled
// each time it appears; a language change shows at its next appearance.
class VelmoraTopMainViewController : public VelmoraSuperViewController {
public:
    std::weak_ptr<platform::TextField> nameTextField;

    void loadView() override;
    void viewWillAppear() override;
};

}  // namespace sweepora
