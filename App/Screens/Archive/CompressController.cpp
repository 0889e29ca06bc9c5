/*
 * Packs one item into a RAR archive on a global queue and answers the view on the main queue. The
 * queued work takes copies of the strings and reaches the controller through a shared cell that
 * holds its address. The destructor nulls that cell, so a result that arrives later finds null and
 * is dropped.
 */
#include "App/Screens/Archive/CompressController.h"

#include "App/Service/Archive/ArchiveNames.h"
#include "App/Service/Archive/DecompressionService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

// Counted in bytes: of 1000 bytes of output the last 600 are shown. Such a cut can split a UTF-8
// character, hence the tolerantUTF8 call on the tail.
constexpr std::size_t outputShown = 600;

}  // namespace

CompressController::CompressController(CompressViewProtocol& view, std::optional<std::string> item)
    : view_(view), item_(std::move(item)), self_(std::make_shared<CompressController*>(this)) {}

CompressController::~CompressController() { *self_ = nullptr; }

void CompressController::createRAR(const std::string& password) {
    if (!item_ || packing_) return;
    packing_ = true;
    view_.setBusy(true);
    const auto source = ArchiveNames::parentOf(*item_) + "/" + ArchiveNames::nameOf(*item_);
    const auto goal = ArchiveNames::besideArchive(*item_);
    platform::DispatchQueue::global().async([self = self_, password, source, goal] {
        const auto [done, output] = DecompressionService::createRAR(password, {source}, goal);
        platform::DispatchQueue::main().async([self, done, goal, output = output] {
            if (!*self) return;
            auto& controller = **self;
            // Cleared before the alert, so that a window left open by a failure can pack again.
            controller.packing_ = false;
            controller.view_.setBusy(false);
            if (done) {
                // Its name may be numbered: the person is told where the archive went.
                controller.view_.alert("Compress Successfully", goal);
                // Closing may destroy the controller, so nothing may touch it after this.
                controller.view_.closeWindow();
                return;
            }
            // The writer's last words tell why; a long report is cut from the front.
            const auto tail = output.size() > outputShown
                                  ? DecompressionService::tolerantUTF8(output.substr(output.size() - outputShown))
                                  : output;
            controller.view_.alert("Compress Failed", "The archive " + goal + " could not be written.\n" + tail);
        });
    });
}

}  // namespace sweepora
