#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// The word count window: the last one loaded is kept in `windowController`.
class FileManagerCountWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<FileManagerCountWindowController>& windowController();
    void windowDidLoad() override;
};

// Shows how many words and characters `currentURL` holds, counted again at every appearance, off the
// main thread; a count of a file no longer shown is dropped, and the same file is not counted twice
// at once.
class FileManagerCountViewController : public ToolKitSuperViewController {
public:
    std::shared_ptr<platform::View> topCustomView, bottomCustomView;
    std::shared_ptr<platform::TextField> titleTextField, charactersTextField, wordTextField, charactersLabel, wordLabel;
    std::optional<platform::URL> currentURL;

    void loadView() override;
    void viewWillAppear() override;
    void calacuteWord();
    bool isCounting() const { return counting_.has_value(); }

private:
    // The headings, in English whatever the language.
    void setView();
    void setWindowWithoutTitle();
    void showCounts(const std::vector<std::int64_t>& counts);

    std::optional<platform::URL> counting_;  // main thread
    unsigned generation_ = 0;                // main thread
};

}  // namespace sweepora
