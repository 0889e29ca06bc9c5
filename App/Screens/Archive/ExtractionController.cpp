#include "App/Screens/Archive/ExtractionController.h"

#include "App/Service/Archive/ArchiveKind.h"
#include "App/Service/Archive/ArchiveNames.h"
#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Archive/ArchiveReader.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

constexpr std::size_t refusalsShown = 8;

}  // namespace

ExtractionController::ExtractionController(ExtractionViewProtocol& view, std::optional<std::string> archive,
                                           std::weak_ptr<DecompressionSignleViewDelete> receiver)
    : view_(view),
      archive_(std::move(archive)),
      receiver_(std::move(receiver)),
      self_(std::make_shared<ExtractionController*>(this)) {}

ExtractionController::~ExtractionController() { *self_ = nullptr; }

std::string ExtractionController::failureText(const platform::ArchiveExtraction& result) {
    std::string text = result.error;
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
    if (!archive_ || extracting_) return;
    switch (archiveKind(*archive_)) {
        case ArchiveKind::sevenZip:
            runSevenZip(*archive_);
            return;
        case ArchiveKind::rar:
            runRAR(*archive_);
            return;
        case ArchiveKind::none:
            // Only archives reach this window from the page; a file opened from elsewhere may be
            // anything, and the window must not wait for ever.
            report(false);
            view_.confirm("Decompress Fail", "Not a RAR or 7z archive: " + ArchiveNames::nameOf(*archive_));
            view_.closeWindow();
            return;
    }
}

void ExtractionController::doneAction(const std::string& password) {
    passcode_ = password;
    run();
}

void ExtractionController::runSevenZip(const std::string& path) {
    std::string error;
    auto reader = std::shared_ptr<platform::ArchiveReader>(platform::ArchiveReader::open(path, error));
    if (!reader) {
        report(false);
        view_.confirm("Decompress Fail", "Can't open: " + error);
        view_.closeWindow();
        return;
    }
    const auto destination = ArchiveNames::parentOf(path);
    start([reader,
           destination](const platform::ArchiveProgress& progress) { return reader->extract(destination, "", progress); },
          [this](const platform::ArchiveExtraction& result) {
              report(result.succeeded());
              if (!result.succeeded()) view_.confirm("Decompress Failed", "Can't Decompress\n" + failureText(result));
              view_.closeWindow();
          });
}

void ExtractionController::runRAR(const std::string& path) {
    const bool protectedArchive = DecompressionService::RaRIsPasswordProtected(path);
    if (protectedArchive && !passcode_) {
        view_.setView(true);
        return;
    }
    const auto password = protectedArchive ? *passcode_ : std::string();
    const auto target = ArchiveNames::extractionFolder(path);
    start(
        [password, path, target](const platform::ArchiveProgress& progress) {
            return DecompressionService::uncompressionRAR(password, path, target, progress);
        },
        [this](const platform::ArchiveExtraction& result) {
            if (result.succeeded()) {
                report(true);
                view_.closeWindow();
            } else if (view_.confirm("Decompress Failed", failureText(result))) {
                report(false);
                view_.closeWindow();
            }
        });
}

void ExtractionController::start(std::function<platform::ArchiveExtraction(const platform::ArchiveProgress&)> work,
                                 std::function<void(const platform::ArchiveExtraction&)> ended) {
    extracting_ = true;
    const auto self = self_;
    platform::DispatchQueue::global().async([self, receiver = receiver_, work = std::move(work), ended = std::move(ended)] {
        // Only fractions short of the end: the end is the result itself.
        const auto result = work([self](const platform::ArchiveEntryInfo&, double fraction) {
            if (fraction < 0 || fraction >= 1) return;
            platform::DispatchQueue::main().async([self, fraction] {
                if (*self) (*self)->view_.setProgress(fraction);
            });
        });
        platform::DispatchQueue::main().async([self, receiver, ended, result] {
            if (!*self) {
                // The window was closed meanwhile: its opener still hears how it ended.
                if (const auto opener = receiver.lock()) opener->done(result.succeeded());
                return;
            }
            (*self)->extracting_ = false;
            if (result.succeeded()) (*self)->view_.setProgress(1.0);
            ended(result);
        });
    });
}

void ExtractionController::report(bool result) {
    if (const auto receiver = receiver_.lock()) receiver->done(result);
}

}  // namespace sweepora
