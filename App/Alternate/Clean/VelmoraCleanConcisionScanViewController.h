#pragma once
#include <memory>

#include "App/Alternate/Clean/VelmoraScanScreen.h"

namespace platform {
class Button;
}

namespace sweepora {

// The scan screen of the similar pictures, the trash bins, the large and old files and the
// duplicates: the View button's total is all it shows of the results; the duplicate and
// similar-picture finders also offer the folder their next scan walks (from any screen).
class VelmoraCleanConcisionScanViewController : public VelmoraScanScreen {
public:
    std::weak_ptr<platform::Button> selectPathBtn;

    void loadView() override;
    void setView() override;
    void selectPathAction();

    ScanFlow::Parameters flowParameters() const override;

protected:
    // "Scan" as the brand's settings name it.
    std::string scanWord() const override;
};

}  // namespace sweepora
