#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Screens/Archive/DecompressionSignleViewDelete.h"
#include "Platform/Archive/ArchiveEntry.h"
#include "Platform/Archive/ArchiveReader.h"

namespace sweepora {

// What an extraction page asks of its views. Texts are shown as given.
class ExtractionViewProtocol {
public:
    virtual ~ExtractionViewProtocol() = default;
    // The password view, or the progress view.
    virtual void setView(bool isPassword) = 0;
    virtual void setProgress(double fraction) = 0;
    // Modal; true when "Confirm" is chosen.
    virtual bool confirm(const std::string& title, const std::string& text) = 0;
    // Modal, with the one button: `title` and `text` are text keys, localised by the view, and
    // `detail` follows the text as given.
    virtual void inform(const std::string& title, const std::string& text, const std::string& detail) = 0;
    // Closes the page's own window.
    virtual void closeWindow() = 0;
};

// The extraction window's behaviour, shared by the skins. The archive and the receiver are taken
// when the page is made, so every window works on its own. Every archive unpacks into a new folder
// beside it, made for it alone, and the person is told where: a 7z archive's items spilt beside it
// would mix with the files already there, and one named like them could not be written. The archive is opened once, off the
// main thread like the extraction, and only while it is the one shown; everything the view hears
// comes on the main thread.
class ExtractionController {
public:
    ExtractionController(ExtractionViewProtocol& view, std::optional<platform::ShownArchive> archive,
                         std::weak_ptr<DecompressionSignleViewDelete> receiver);
    ~ExtractionController();

    // The page came on screen: extracts, or asks first for the password of a protected RAR.
    void run();
    // The password view's button: extracts with what was typed, even when empty.
    void doneAction(const std::string& password);
    // The page left the screen: the password is forgotten.
    void viewDidDisappear() { passcode_.reset(); }

    const std::optional<std::string>& passcode() const { return passcode_; }
    bool isExtracting() const { return extracting_; }

    // The alert text for an extraction that did not complete: the reason (in the person's language
    // where the string tables hold it) and the entries left out.
    static std::string failureText(const platform::ArchiveExtraction& result);

private:
    // Opens the archive on a global queue, then goes on with `extract` on the main queue.
    void open();
    void extract();
    void ended(const platform::ArchiveExtraction& result, const std::string& folder);
    void report(bool result);

    ExtractionViewProtocol& view_;
    const std::optional<platform::ShownArchive> shown_;
    const std::weak_ptr<DecompressionSignleViewDelete> receiver_;
    std::optional<std::string> passcode_;
    std::shared_ptr<const platform::ArchiveReader> reader_;
    bool extracting_ = false;
    std::shared_ptr<ExtractionController*> self_;  // what the queued work reaches; cleared when this goes
};

}  // namespace sweepora
