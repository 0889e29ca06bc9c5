/*
 * Shows how many words and characters a file holds, counting in the background so that the window
 * stays responsive. Each appearance styles the page and then calls `calacuteWord`, which works on
 * a global queue and returns to the main queue to fill in the numbers. `counting_` and
 * `generation_` are read and changed outside the background block; they stop a repeated count of
 * the same file and discard results that have been overtaken.
 */
#include "App/Screens/FileManager/FileManagerCountViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Service/FileManager/FileManagerService.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// Returns a reference so that `windowDidLoad` can store into it. The pointer is strong: the
// published controller lives until another one replaces it or the slot is cleared.
std::shared_ptr<FileManagerCountWindowController>& FileManagerCountWindowController::windowController() {
    static std::shared_ptr<FileManagerCountWindowController> published;
    return published;
}

void FileManagerCountWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    window()->alphaValue = 0.98;
    windowController() = std::static_pointer_cast<FileManagerCountWindowController>(shared_from_this());
}

void FileManagerCountViewController::loadView() {
    auto page = platform::View::make({0, 0, 360, 220});
    topCustomView = platform::View::make({0, 150, 360, 70});
    bottomCustomView = platform::View::make({0, 0, 360, 150});
    titleTextField = hidestyle::caption({20, 170, 320, 30});
    wordLabel = hidestyle::caption({20, 80, 150, 36});
    charactersLabel = hidestyle::caption({190, 80, 150, 36});
    // Despite their names, the text fields hold the fixed headings, while the labels above them at
    // y 80 show the numbers.
    wordTextField = hidestyle::caption({20, 50, 150, 24});
    charactersTextField = hidestyle::caption({190, 50, 150, 24});
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{topCustomView, bottomCustomView, titleTextField, wordLabel,
                                                      charactersLabel, wordTextField, charactersTextField})
        page->addSubview(view);
    // The qualified name is needed because this class has a `setView` of its own without
    // parameters, which hides the inherited one.
    platform::ViewController::setView(page);
}

void FileManagerCountViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setWindowWithoutTitle();
    setView();
    calacuteWord();
}

void FileManagerCountViewController::setWindowWithoutTitle() {
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
}

void FileManagerCountViewController::setView() {
    // The view has to ask for a layer before `layer()` is used on the next statement.
    topCustomView->setWantsLayer(true);
    // The page's own colour rather than a fixed light grey: the dark look's light heading would not
    // read on that grey.
    topCustomView->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    for (const auto& [field, text, font] :
         {std::tuple{titleTextField, "Count Words", "filemanager_countword_title_font"},
          std::tuple{charactersTextField, "Characters", "filemanager_countword_desc_font"},
          std::tuple{wordTextField, "Words", "filemanager_countword_desc_font"}}) {
        field->setStringValue(text);
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(font), platform::TextAlignment::center);
    }
}

void FileManagerCountViewController::calacuteWord() {
    // Leaves when there is no file or when this very file is still being counted. Once a count has
    // finished, the next appearance counts again, so edits to the file are picked up.
    if (!currentURL || counting_ == currentURL) return;
    counting_ = currentURL;
    // Numbers the request. If file A is asked for as 1 and file B as 2 before A is done, A's
    // result arrives with 1, differs from 2 and is dropped, and `counting_` still names B.
    const unsigned asked = ++generation_;
    for (const auto& field : {wordLabel, charactersLabel})
        field->setStringValue(SwitchLanguageService::getLocalString("Calculating"));
    // A weak link lets the page go away during a long count; the result is then simply discarded.
    const std::weak_ptr<FileManagerCountViewController> weak = sharedAs<FileManagerCountViewController>();
    // The URL is copied into the block, since `currentURL` may change while the count runs.
    platform::DispatchQueue::global(platform::QoS::userInitiated).async([weak, asked, url = *currentURL] {
        // Characters are code points, as the information table counts them, not bytes.
        auto counts = FileManagerService::calacuteWord(url);
        platform::DispatchQueue::main().async([weak, asked, counts = std::move(counts)] {
            const auto self = weak.lock();
            if (!self || self->generation_ != asked) return;
            // Cleared only by the newest request, which opens the way for counting the same file
            // again.
            self->counting_.reset();
            self->showCounts(counts);
        });
    });
}

void FileManagerCountViewController::showCounts(const std::vector<std::int64_t>& counts) {
    // Only a list of exactly three counts is accepted; any other length, empty included, shows
    // "Unknown" in both places. From {12, 80, 431} the page shows 80 words and 431 characters, and
    // the first entry is not displayed.
    const auto shown = [&](std::size_t i) {
        return counts.size() == 3 ? std::to_string(counts[i]) : SwitchLanguageService::getLocalString("Unknown");
    };
    wordLabel->setStringValue(shown(1));
    charactersLabel->setStringValue(shown(2));
    for (const auto& field : {wordLabel, charactersLabel})
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("filemanager_countword_desc1_font"),
                                 platform::TextAlignment::center);
}

}  // namespace sweepora
