#include "App/Screens/Archive/ArchivePageController.h"

#include "App/Service/Archive/ArchiveKind.h"
#include "App/Service/Archive/ArchiveNames.h"
#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

const ArchivePageController::Skin ArchivePageController::standardSkin{
    "Compress Successfully", "Compress Failed", "Unkown", ArchiveNames::numberedArchive, false, false};
const ArchivePageController::Skin ArchivePageController::alternateSkin{
    "Compression Success", "Compression Fail", nullptr, ArchiveNames::besideArchive, true, true};

ArchivePageController::ArchivePageController(ArchivePageViewProtocol& view, ExtractionOpener openExtraction,
                                             const Skin& skin)
    : view_(view),
      openExtraction_(std::move(openExtraction)),
      skin_(skin),
      self_(std::make_shared<ArchivePageController*>(this)) {}

ArchivePageController::~ArchivePageController() { *self_ = nullptr; }

void ArchivePageController::processURL(const std::vector<std::string>& paths) {
    if (paths.empty() || !takesItems()) return;
    const auto& item = paths.front();
    switch (archiveKind(item)) {
        case ArchiveKind::rar:
        case ArchiveKind::sevenZip:
            mode_ = Mode::extract;
            outputPath_ = ArchiveNames::extractionFolder(item);
            shown_ = platform::ShownArchive::at(item);
            break;
        case ArchiveKind::none:
            mode_ = Mode::pack;
            outputPath_ = skin_.packedArchive(item);
            break;
    }
    currentPath_ = lastItem_ = item;
    view_.update();
}

void ArchivePageController::unRarAction(const std::string& outputPath,
                                        std::weak_ptr<DecompressionSignleViewDelete> receiver) {
    if (!currentPath_ || packing_) return;
    if (mode_ == Mode::extract) {
        // The page stays as it is until the window reports; pressing again opens another window,
        // as a window closed while it asks for a password reports nothing.
        if (openExtraction_ && shown_) openExtraction_(*shown_, std::move(receiver));
        return;
    }
    packing_ = true;
    view_.update();
    const auto source = ArchiveNames::parentOf(*currentPath_) + "/" + ArchiveNames::nameOf(*currentPath_);
    platform::DispatchQueue::global().async([self = self_, source, goal = outputPath] {
        const auto [packed, output] = DecompressionService::createRAR("", {source}, goal);
        platform::DispatchQueue::main().async([self, packed = packed, output = output] {
            if (!*self) return;
            auto& page = **self;
            const std::string why = page.skin_.failedText ? page.skin_.failedText : output;
            page.view_.alert(packed ? page.skin_.packed : page.skin_.failed, packed ? "" : why);
            page.packing_ = false;
            if (page.skin_.extractsAfterPacking) page.mode_ = Mode::extract;
            page.reset(!packed);
        });
    });
}

void ArchivePageController::done(bool) {
    platform::DispatchQueue::main().async([self = self_] {
        if (*self) (*self)->reset();
    });
}

void ArchivePageController::reset(bool keepsLastItem) {
    currentPath_.reset();
    if (!keepsLastItem) lastItem_.reset();
    shown_.reset();
    outputPath_.clear();
    view_.update();
}

}  // namespace sweepora
