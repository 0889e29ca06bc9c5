#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/DraggingInfo.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/View.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

class DestinationViewDelegate {
public:
    virtual ~DestinationViewDelegate() = default;
    // A drop hands one file URL; the open panel the chosen ones.
    virtual void processURL(const std::vector<platform::URL>& urls) = 0;
};

// Hands drops on to a page without keeping it alive: the page owns its drop area.
template <typename Page>
class WeakDestinationDelegate : public DestinationViewDelegate {
public:
    explicit WeakDestinationDelegate(std::weak_ptr<Page> page) : page_(std::move(page)) {}
    void processURL(const std::vector<platform::URL>& urls) override {
        if (const auto page = page_.lock()) page->processURL(urls);
    }

private:
    std::weak_ptr<Page> page_;
};

// The parts of a drop area that need no view type.
namespace FileDrop {
std::vector<std::string> acceptableTypes();
// The first path of a file drag, as a file URL; nothing for anything else.
std::optional<platform::URL> droppedFile(const platform::DraggingInfo& info);
// Strokes the inner half of a line `lineWidth` wide along the edge of `bounds`, in the selection colour.
void drawHighlight(const platform::Rect& bounds, double lineWidth);
// Runs an open panel as a sheet of `view`'s window (a new, empty one when it has none) and hands
// the chosen URLs to `delegate` on OK.
void openPanel(platform::View& view, bool canChooseFile, bool canChooseFolder,
               const std::shared_ptr<DestinationViewDelegate>& delegate);
}  // namespace FileDrop

// A drop area on a view of type Base: a frame in the selection colour while a drag hovers, the
// first dropped file to the delegate, an open panel on a click.
template <typename Base>
class DropTarget : public Base {
public:
    using Base::Base;

    const double lineWidth = 5.0;
    bool canChooseFile = false;
    bool canCHooseFolder = true;
    bool canOpenPanel = true;

    std::vector<std::string> acceptableTypes() const { return FileDrop::acceptableTypes(); }
    bool isReceivingDrag() const { return receivingDrag_; }
    void setReceivingDrag(bool receiving) {
        receivingDrag_ = receiving;
        this->setNeedsDisplay();
    }
    // Registers the view for the drags of acceptableTypes().
    void setup() { this->registerForDraggedTypes(acceptableTypes()); }
    // After a storyboard factory built the view: a clear layer.
    void awakeFromNib() {
        this->setWantsLayer(true);
        this->layer()->setBackgroundColor(platform::Color::clear());
    }

    bool acceptsFirstResponder() const override { return true; }
    unsigned draggingEntered(const platform::DraggingInfo&) override {
        setReceivingDrag(true);
        return platform::dragOperationCopy;
    }
    void draggingExited(const platform::DraggingInfo*) override { setReceivingDrag(false); }
    bool prepareForDragOperation(const platform::DraggingInfo&) override { return true; }
    // Takes the first file of the drop. A drop without one is refused and clears the highlight too:
    // no exit follows a drop, so a refused text drop left the frame lit until the next drag.
    bool performDragOperation(const platform::DraggingInfo& info) override {
        const auto file = FileDrop::droppedFile(info);
        setReceivingDrag(false);
        if (!file) return false;
        if (const auto receiver = dropDelegate()) receiver->processURL({*file});
        return true;
    }
    // A drop area in a window takes file drags whether or not its page registered it: an area its
    // page forgot to register framed nothing and refused every file dropped on it.
    void viewDidMoveToWindow() override {
        Base::viewDidMoveToWindow();
        Pointer::trackBounds(*this);
        setup();
    }
    void mouseEntered(const platform::Event& event) override {
        Base::mouseEntered(event);
        if (canOpenPanel) Pointer::showHand();
    }
    void mouseExited(const platform::Event& event) override {
        Base::mouseExited(event);
        Pointer::showArrow();
    }
    void mouseDown(const platform::Event& event) override {
        Base::mouseDown(event);
        if (canOpenPanel) FileDrop::openPanel(*this, canChooseFile, canCHooseFolder, dropDelegate());
    }
    // Only the highlight: the outline-view form does not run the outline's own drawing either.
    void draw(const platform::Rect&) override {
        if (receivingDrag_) FileDrop::drawHighlight(this->bounds(), lineWidth);
    }

protected:
    virtual std::shared_ptr<DestinationViewDelegate> dropDelegate() const = 0;

private:
    bool receivingDrag_ = false;
};

// A transparent drop area for a file or folder.
class DestinationView : public DropTarget<platform::View> {
public:
    using DropTarget::DropTarget;
    std::shared_ptr<DestinationViewDelegate> delegate;

protected:
    std::shared_ptr<DestinationViewDelegate> dropDelegate() const override { return delegate; }
};

// A page that takes drags over every part of it for its drop area `area`: the area lights and takes
// the drop as if the drag were over it, so a list or a panel beside the area refuses nothing. The
// viewer's drop area is a small part of its page: a file let go over the preview beside it would
// otherwise fly back, which reads as a page that takes no files.
class DropPageView : public platform::View {
public:
    using View::View;
    std::weak_ptr<platform::View> area;

    void viewDidMoveToWindow() override {
        View::viewDidMoveToWindow();
        registerForDraggedTypes(FileDrop::acceptableTypes());
    }
    unsigned draggingEntered(const platform::DraggingInfo& info) override {
        const auto target = area.lock();
        return target ? target->draggingEntered(info) : platform::dragOperationNone;
    }
    void draggingExited(const platform::DraggingInfo* info) override {
        if (const auto target = area.lock()) target->draggingExited(info);
    }
    bool prepareForDragOperation(const platform::DraggingInfo& info) override {
        const auto target = area.lock();
        return target && target->prepareForDragOperation(info);
    }
    bool performDragOperation(const platform::DraggingInfo& info) override {
        const auto target = area.lock();
        return target && target->performDragOperation(info);
    }
};

// The same drop target on an outline view, for lists that take drops; its own `delegate` stays the
// outline's, and controls in its rows take clicks directly.
class DestinationTableView : public DropTarget<platform::OutlineView> {
public:
    using DropTarget::DropTarget;
    std::shared_ptr<DestinationViewDelegate> destinationDelegate;

    bool validateProposedFirstResponder(const std::shared_ptr<platform::Responder>&, const platform::Event&) override {
        return true;
    }

protected:
    std::shared_ptr<DestinationViewDelegate> dropDelegate() const override { return destinationDelegate; }
};

}  // namespace sweepora
