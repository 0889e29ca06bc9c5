#include "App/Screens/Archive/ExtractionController.h"

#include "App/Service/Archive/ArchiveKind.h"
#include "App/Service/Archive/ArchiveNames.h"
#include "App/Service/Archive/DecompressionService.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/Archive/ExtractionFolder.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

constexpr std::size_t refusalsShown = 8;

}  // namespace

ExtractionController::ExtractionController(ExtractionViewProtocol& view, std::optional<platform::ShownArchive> archive,
                                           std::weak_ptr<DecompressionSignleViewDelete> receiver)
    : view_(view),
      shown_(std::move(archive)),
      receiver_(std::move(receiver)),
      self_(std::make_shared<ExtractionController*>(this)) {}

ExtractionController::~ExtractionController() { *self_ = nullptr; }

std::string ExtractionController::failureText(const platform::ArchiveExtraction& result) {
    std::string text = SwitchLanguageService::getLocalString(result.error);
    if (!result.elsewhere.empty()) {
        if (result.error != platform::ExtractionFolder::movedAway)
            text += "\n" + SwitchLanguageService::getLocalString(platform::ExtractionFolder::movedAway);
        text += "\n" + result.elsewhere;
    }
    if (result.refused.empty()) return text;
    if (!text.empty()) text += "\n";
    text += "Not extracted:";
    for (std::size_t i = 0; i < result.refused.size() && i < refusalsShown; ++i)
        text += "\n" + result.refused[i].pathname + " (" + result.refused[i].reason + ")";
    if (result.refused.size() > refusalsShown)
        text += "\nand " + std::to_string(result.refused.size() - refusalsShown) + " more";
    return text;
}

void ExtractionController::run() {
    view_.setView(false);
    if (!shown_ || extracting_) return;
    if (archiveKind(shown_->path) == ArchiveKind::none) {
        // Only archives reach this window from the page; a file opened from elsewhere may be
        // anything, and the window must not wait for ever.
        report(false);
        view_.confirm("Decompress Fail", "Not a RAR or 7z archive: " + ArchiveNames::nameOf(shown_->path));
        view_.closeWindow();
        return;
    }
    if (reader_) {
        extract();
    } else {
        open();
    }
}

void ExtractionController::doneAction(const std::string& password) {
    passcode_ = password;
    run();
}

void ExtractionController::open() {
    extracting_ = true;
    platform::DispatchQueue::global().async([self = self_, receiver = receiver_, shown = *shown_] {
        std::string error;
        std::shared_ptr<const platform::ArchiveReader> reader(platform::ArchiveReader::open(shown, error));
        platform::DispatchQueue::main().async([self, receiver, reader, error] {
            if (!*self) {
                if (const auto opener = receiver.lock(); opener && !reader) opener->done(false);
                return;
            }
            auto& controller = **self;
            controller.extracting_ = false;
            if (reader) {
                controller.reader_ = reader;
                controller.extract();
            } else if (archiveKind(controller.shown_->path) == ArchiveKind::sevenZip) {
                controller.report(false);
                controller.view_.confirm("Decompress Fail", "Can't open: " + SwitchLanguageService::getLocalString(error));
                controller.view_.closeWindow();
            } else {
                // As a failed extraction: the person may keep the window.
                platform::ArchiveExtraction failure;
                failure.error = error;
                controller.ended(failure, "");
            }
        });
    });
}

void ExtractionController::extract() {
    // A 7z archive is never asked a password for; a protected one fails as its unarchiver says.
    const bool asks = archiveKind(shown_->path) == ArchiveKind::rar && reader_->isPasswordProtected();
    if (asks && !passcode_) {
        view_.setView(true);
        return;
    }
    extracting_ = true;
    const auto password = asks ? *passcode_ : std::string();
    platform::DispatchQueue::global().async([self = self_, receiver = receiver_, reader = reader_, password] {
        std::string folder;
        // Only fractions short of the end: the end is the result itself.
        const auto progress = [self](const platform::ArchiveEntryInfo&, double fraction) {
            if (fraction < 0 || fraction >= 1) return;
            platform::DispatchQueue::main().async([self, fraction] {
                if (*self) (*self)->view_.setProgress(fraction);
            });
        };
        const auto result = DecompressionService::extractBeside(*reader, password, progress, folder);
        platform::DispatchQueue::main().async([self, receiver, result, folder] {
            if (!*self) {
                // The window was closed meanwhile: its opener still hears how it ended.
                if (const auto opener = receiver.lock()) opener->done(result.succeeded());
                return;
            }
            (*self)->extracting_ = false;
            (*self)->ended(result, folder);
        });
    });
}

void ExtractionController::ended(const platform::ArchiveExtraction& result, const std::string& folder) {
    if (result.succeeded()) {
        view_.setProgress(1.0);
        report(true);
        view_.inform("Decompression", "Extracted into", folder);
        view_.closeWindow();
    } else if (archiveKind(shown_->path) == ArchiveKind::sevenZip) {
        report(false);
        view_.confirm("Decompress Failed", "Can't Decompress\n" + failureText(result));
        view_.closeWindow();
    } else if (view_.confirm("Decompress Failed", failureText(result))) {
        // A RAR failure says why it failed, and both skins title it as an extraction: an empty text
        // or a "Compress Failed" title would leave the person to guess what went wrong.
        report(false);
        view_.closeWindow();
    }
}

void ExtractionController::report(bool result) {
    if (const auto receiver = receiver_.lock()) receiver->done(result);
}

}  // namespace sweepora
