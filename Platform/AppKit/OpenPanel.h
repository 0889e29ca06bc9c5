#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Appearance.h"
#include "Platform/Foundation/URL.h"

namespace platform {

class Window;

// Lets the user choose files or folders, answered through ModalHost. What it hands back obeys
// its settings: folders only when it may choose folders, files only when it may choose files,
// one entry unless multiple selection is on.
class OpenPanel {
public:
    static std::shared_ptr<OpenPanel> make() { return std::make_shared<OpenPanel>(); }

    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    bool canCreateDirectories = false;
    bool resolvesAliases = true;
    // Whether the panel goes away with the application when it is hidden.
    bool canHide = true;
    // Whether entries whose names start with a dot are listed.
    bool showsHiddenFiles = false;
    std::optional<URL> directoryURL;
    std::string message;
    std::string prompt;
    std::vector<std::string> allowedFileTypes;

    // modalResponseOK or modalResponseCancel.
    long runModal();
    void beginSheetModal(const std::shared_ptr<Window>& window, std::function<void(long response)> completion);
    // The look it is shown in: its window's as a sheet, else the application's.
    const std::optional<Appearance>& appearance() const { return appearance_; }

    const std::vector<URL>& urls() const { return urls_; }
    std::optional<URL> url() const { return urls_.empty() ? std::nullopt : std::optional(urls_.front()); }
    // For ModalHost: keeps what the settings allow.
    void setChosenURLs(const std::vector<URL>& urls);

private:
    long runIn(const Appearance& look);

    std::vector<URL> urls_;
    std::optional<Appearance> appearance_;
};

}  // namespace platform
