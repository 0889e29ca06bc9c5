#include "App/UI/Widgets/DestinationView.h"

#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/Pasteboard.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::FileDrop {

std::vector<std::string> acceptableTypes() { return {platform::PasteboardType::string, platform::PasteboardType::url}; }

std::optional<platform::URL> droppedFile(const platform::DraggingInfo& info) {
    const platform::PlistValue* list = info.draggingPasteboard->propertyList(platform::PasteboardType::filenames);
    const auto* paths = list ? list->asArray() : nullptr;
    if (!paths || paths->empty()) return std::nullopt;
    const auto first = paths->front().asString();
    if (!first) return std::nullopt;
    return platform::URL::fileURLWithPath(*first);
}

void drawHighlight(const platform::Rect& bounds, double lineWidth) {
    // The inner half of a line along the edge, all inside the view: the repaint of a view covers only
    // what lies in it, and a line half outside would lose its outer edge there.
    if (auto* context = platform::GraphicsContext::current())
        context->strokeRect(bounds.insetBy(lineWidth / 4, lineWidth / 4), platform::Color::selectedControlColor(), lineWidth / 2);
}

void openPanel(platform::View& view, bool canChooseFile, bool canChooseFolder,
               const std::shared_ptr<DestinationViewDelegate>& delegate) {
    auto panel = platform::OpenPanel::make();
    // No starting folder: the working directory is wherever the launcher left the process (often
    // "/"), no place to start looking for the user's file.
    panel->allowsMultipleSelection = false;
    panel->canChooseFiles = canChooseFile;
    panel->canChooseDirectories = canChooseFolder;
    auto window = view.window();
    if (!window) window = platform::Window::make({});
    panel->beginSheetModal(window, [panel, delegate](long response) {
        if (response == platform::modalResponseOK && delegate) delegate->processURL(panel->urls());
    });
}

}  // namespace sweepora::FileDrop
