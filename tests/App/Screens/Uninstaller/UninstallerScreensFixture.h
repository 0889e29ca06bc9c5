#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "App/Model/ToolKitWindowProtocol.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace sweepora {

class ToolKitBottomViewTabViewController;
class UninstallerDetailViewController;
class UninstallerScanOverViewController;

namespace test {

// The clean window's fixture with the uninstaller's toolkit window opened from the ToolKit page
// (as `window`) and the uninstaller's scenes registered.
class UninstallerScreensFixture : public CleanWindowFixture {
protected:
    UninstallerScreensFixture();
    ~UninstallerScreensFixture() override;

    std::shared_ptr<platform::Window> openUninstaller();
    std::shared_ptr<ToolKitWindowProtocol> toolKitLink() const { return link_; }
    std::shared_ptr<ToolKitBottomViewTabViewController> toolKitPages() const;
    std::shared_ptr<UninstallerScanOverViewController> scanPage() const;
    std::shared_ptr<UninstallerDetailViewController> resultPage() const;

    static std::string write(const std::string& path, std::size_t bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }

private:
    std::shared_ptr<ToolKitWindowProtocol> link_;
};

}  // namespace test
}  // namespace sweepora
