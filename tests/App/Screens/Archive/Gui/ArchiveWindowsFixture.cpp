#include "tests/App/Screens/Archive/Gui/ArchiveWindowsFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "App/Screens/Archive/ArchiveScenes.h"
#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Screens/Archive/Gui/ArchiveWindowShots.h"

namespace sweepora::test {

ArchiveWindowsFixture::ArchiveWindowsFixture() {
    ArchiveScenes::registerAll();
    std::filesystem::create_directories(ARCHIVE_SHOTS_DIR);
}

ArchiveWindowsFixture::~ArchiveWindowsFixture() {
    for (const auto& shown : platform::Application::shared().windows())
        if (shown->title() == "Decompression" || shown->title() == "Compress Folder") shown->close();
    ExternalWindows::decompressionFiles().reset();
    ExternalWindows::compressFiles().reset();
    extractionReceiver().reset();
}

std::vector<std::shared_ptr<platform::Window>> ArchiveWindowsFixture::windowsTitled(const std::string& title) {
    std::vector<std::shared_ptr<platform::Window>> found;
    for (const auto& shown : platform::Application::shared().windows())
        if (shown->title() == title && shown->isVisible()) found.push_back(shown);
    return found;
}

std::shared_ptr<platform::Window> ArchiveWindowsFixture::openExtraction(
    const std::string& archive, const std::shared_ptr<DecompressionSignleViewDelete>& receiver) {
    ExternalWindows::decompressionFiles() = archive;
    extractionReceiver() = receiver;
    const auto before = platform::Application::shared().windows();
    if (!showArchiveWindow("DecompressionWindowController")) return nullptr;
    platform::QtBackend::processEvents();
    // The window this call opened, even when it has already reported and closed: a small archive
    // may be done within these events, and the newest window still shown is then another one.
    for (const auto& shown : platform::Application::shared().windows())
        if (shown->title() == "Decompression" && std::ranges::find(before, shown) == before.end()) return shown;
    return nullptr;
}

void ArchiveWindowsFixture::shootWindow(platform::Window& shown, const std::string& name) {
    shootArchiveWindow(shown, ARCHIVE_SHOTS_DIR, name);
}

const std::vector<std::string>& ArchiveWindowsFixture::asked() { return platform::ModalHost::shared().questions(); }

std::string ArchiveWindowsFixture::home() const { return platform::Locations::home(); }

std::string ArchiveWindowsFixture::write(const std::string& relative, const std::string& contents) const {
    const auto path = home() + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << contents;
    return path;
}

}  // namespace sweepora::test
