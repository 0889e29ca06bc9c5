#pragma once
#include <optional>

#include "App/Alternate/Clean/VelmoraScanScreen.h"

namespace sweepora {

// The first screen of the uninstaller and of the privacy cleaner, one instance per feature: the
// skin's scan page over the shared scan flow, without a folder access check (the privacy scan
// ignores a stop and ends with its whole result). View opens the feature's result screen in the
// toolkit storyboard; Back returns to the toolkit page. The page has no folder button: neither
// scan takes a folder, so a folder chosen there would be dropped without a word.
class VelmoraUninstallerOverViewController : public VelmoraScanScreen {
public:
    static constexpr std::size_t pathUnits = 30;

    ScanFlow::Parameters flowParameters() const override;
    void backAction() override;

    // The feature's place in the toolkit module (its tag less the clean features'); -1 without one.
    static int toolkitIndex(CleanWindowControllerProtocol* window);

protected:
    std::optional<ResultScreen> resultScreen() const override;
};

}  // namespace sweepora
