/*
 * Follows simulated events from a window to whoever should receive them. Mouse events go to the
 * view under the pointer and to tracking rectangles, keys to the first responder or the main menu,
 * and drags to views registered for a type they carry. The small view classes here record what
 * reaches them, and the tests compare that record. The menu test resets the shared application
 * before and after itself.
 */
#include <gtest/gtest.h>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Cursor.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

using namespace platform;

namespace {

// Adds a tracking rectangle each time it joins a window, as the hover widgets do.
class HoverView : public View {
public:
    using View::View;
    // Also called when the view leaves its window, hence the check. shared_from_this() needs the
    // view to be owned by a shared_ptr already, so it must be made with make_shared and not on the
    // stack.
    void viewDidMoveToWindow() override {
        if (window()) addTrackingRect(bounds(), shared_from_this(), true);
    }
    void mouseEntered(const Event&) override { log += "in "; }
    void mouseExited(const Event&) override { log += "out "; }
    void mouseDown(const Event&) override { log += "down "; }
    std::string log;
};

// The members are built before the constructor body adds hover to the window. In window
// coordinates hover covers x 50 to 150 and y 50 to 100.
struct Fixture {
    std::shared_ptr<Window> window = Window::make({0, 0, 300, 200});
    std::shared_ptr<HoverView> hover = std::make_shared<HoverView>(Rect{50, 50, 100, 50});
    Fixture() { window->contentView()->addSubview(hover); }
};

TEST(Tracking, AssumedInsideThenEnteredAndExited) {
    Fixture f;
    // Because the rectangle starts as assumed inside, the first move outside it already logs "out"
    // with no "in" before it.
    EventSimulator::moveMouse(*f.window, {5, 5});  // assumed inside, found outside
    EventSimulator::hover(*f.hover);
    EventSimulator::moveMouse(*f.window, {60, 60});  // still inside: nothing new
    EventSimulator::leave(*f.window);
    EXPECT_EQ(f.hover->log, "out in out ");
}

TEST(Tracking, RectangleIsAddedOnceAndFollowsTheBounds) {
    Fixture f;
    f.hover->removeFromSuperview();
    // viewDidMoveToWindow runs again and asks for the same rectangle, which must not be added
    // twice, or each crossing would be reported twice.
    f.window->contentView()->addSubview(f.hover);  // joins a window a second time
    EXPECT_EQ(f.hover->trackingAreas().size(), 1u);

    f.hover->setFrameSize({200, 100});
    EXPECT_EQ(f.hover->trackingAreas().front()->rect(), (Rect{0, 0, 200, 100}));
    EventSimulator::moveMouse(*f.window, {5, 5});
    // The view now reaches to (250, 150) in the window; with its old size it ended at (150, 100),
    // so this point would have missed it.
    EventSimulator::moveMouse(*f.window, {220, 120});  // only inside the grown bounds
    EXPECT_EQ(f.hover->log, "out in ");

    // A different rectangle is a different area.
    f.hover->addTrackingRect({0, 0, 10, 10}, f.hover, false);
    EXPECT_EQ(f.hover->trackingAreas().size(), 2u);
}

TEST(Events, ClicksGoToTheViewUnderThePointerAndKeysToTheFirstResponder) {
    Fixture f;
    auto field = TextField::make({10, 150, 100, 22});
    f.window->contentView()->addSubview(field);
    int sent = 0;
    field->action = [&](Control&) { ++sent; };

    EventSimulator::click(*f.hover);
    // Searches for "down" instead of comparing the whole log, because the click may also bring
    // tracking calls.
    EXPECT_NE(f.hover->log.find("down"), std::string::npos);

    EventSimulator::click(*field);
    EXPECT_EQ(f.window->firstResponder(), field);
    EXPECT_TRUE(field->isEditing());
    // The last character is two bytes in UTF-8. One delete must remove both, leaving "ab" and not
    // half a character.
    EventSimulator::type(*f.window, "ab\xC3\xA9");
    EventSimulator::key(*f.window, "\x7f");
    EXPECT_EQ(field->stringValue(), "ab");
    EventSimulator::key(*f.window, "\r");
    // Typing and deleting sent nothing; only Return sends the action.
    EXPECT_EQ(sent, 1);

    // A removed first responder stops receiving keys.
    field->removeFromSuperview();
    EXPECT_NE(f.window->firstResponder(), field);
}

TEST(Cursor, CurrentCursorIsModelState) {
    Cursor::pointingHand().set();
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    Cursor::arrow().set();
    EXPECT_EQ(Cursor::current().kind(), Cursor::Kind::arrow);
}

// A drop target shaped like the application's: highlights while a drag is over it.
class DropView : public View {
public:
    using View::View;
    unsigned draggingEntered(const DraggingInfo&) override {
        highlighted = true;
        return dragOperationCopy;
    }
    void draggingExited(const DraggingInfo*) override { highlighted = false; }
    // A refused drop returns before the highlight is cleared, while an accepted one clears it
    // here. Of several files only the first is kept.
    bool performDragOperation(const DraggingInfo& info) override {
        const auto* list = info.draggingPasteboard->propertyList(PasteboardType::filenames);
        if (!list || !list->asArray() || list->asArray()->empty()) return false;
        dropped = list->asArray()->front().asString().value_or("");
        highlighted = false;
        return true;
    }
    bool highlighted = false;
    std::string dropped;
};

TEST(DragAndDrop, RoutesToRegisteredViewsOnly) {
    auto window = Window::make({0, 0, 200, 200});
    auto target = std::make_shared<DropView>(Rect{0, 0, 100, 100});
    window->contentView()->addSubview(target);

    DraggingInfo files;
    files.draggingPasteboard->setFileNames({"/tmp/a", "/tmp/b", "/tmp/c"});
    EXPECT_FALSE(EventSimulator::dragOnto(*target, files, true));  // not registered yet
    EXPECT_TRUE(target->dropped.empty());

    // File names are not among the registered types, yet the drag is accepted below, so a
    // pasteboard holding file names must also offer one of these two.
    target->registerForDraggedTypes({PasteboardType::string, PasteboardType::url});
    // With false the drag enters and leaves without dropping, so the highlight must be off again.
    EventSimulator::dragOnto(*target, files, false);
    EXPECT_FALSE(target->highlighted);
    EXPECT_TRUE(EventSimulator::dragOnto(*target, files, true));
    EXPECT_EQ(target->dropped, "/tmp/a");

    DraggingInfo text;
    text.draggingPasteboard->setString("hello", PasteboardType::string);
    // The text passes the registration as a string, but performDragOperation finds no list of file
    // names and refuses it.
    EXPECT_FALSE(EventSimulator::dragOnto(*target, text, true));
    EXPECT_TRUE(target->highlighted);  // the view itself decides what a refused drop leaves
}

// Command keys no view takes reach the application's menus, but not their hidden items.
TEST(Events, CommandKeysReachTheMainMenu) {
    // Clears any menu left by another test. The reset at the end matters too: the items' actions
    // refer to the local string chosen and must not outlive it in the shared application.
    Application::shared().reset();
    std::string chosen;
    auto bar = Menu::make();
    auto file = Menu::make("File");
    bar->addItem("File")->setSubmenu(file);
    file->addItem("Close", [&](MenuItem&) { chosen += "close "; }, "w");
    file->addItem("Secret", [&](MenuItem&) { chosen += "secret "; }, "s")->isHidden = true;
    Application::shared().setMainMenu(bar);
    const auto window = Window::make({0, 0, 100, 100});
    // Only the first key chooses anything: the item for s is hidden, and the last w comes without
    // the command key.
    EventSimulator::key(*window, "w", commandKey);
    EventSimulator::key(*window, "s", commandKey);
    EventSimulator::key(*window, "w");
    EXPECT_EQ(chosen, "close ");
    Application::shared().reset();
}

}  // namespace
