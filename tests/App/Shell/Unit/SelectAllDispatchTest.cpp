#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "App/Shell/Base/CleanSuperViewController.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

class Window : public CleanWindowControllerProtocol {
public:
    std::optional<FeatureInfo> feature = FeatureInfo{};
    std::shared_ptr<platform::WindowController> windowController() const override { return nullptr; }
    std::optional<FeatureInfo>& featureInfo() override { return feature; }
    ModuleInfoPtr& modelInfo() override { return module_; }

private:
    ModuleInfoPtr module_;
};

CategoryInfo category(int64_t state, std::vector<int64_t> itemStates = {}) {
    CategoryInfo info;
    info.state = state;
    for (auto itemState : itemStates) info.details.push_back(DetailInfo::make({.state = itemState}));
    return info;
}

class SelectAllDispatchTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places{dir.path()};  // the box's label is looked up in the language tables
    SelectAllDispatchTest() {
        page->setWindowDelegate(window);
        label->setStringValue("unset");
    }
    // Runs what the dispatching form left for the main queue until the box shows something.
    bool shown() {
        return platform::DispatchQueue::pumpMainUntil([&] { return label->stringValue() != "unset"; }, std::chrono::seconds(5));
    }
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<CleanSuperViewController> page = std::make_shared<CleanSuperViewController>();
    std::shared_ptr<platform::Button> box = platform::Button::checkBox("");
    std::shared_ptr<platform::TextField> label = platform::TextField::label("");
};

// The states are the ones of the moment of the call on the main thread; the box changes only on
// the main queue.
TEST_F(SelectAllDispatchTest, TheBoxesShowTheModelAsItWasWhenAsked) {
    window->feature->categoryInfo = {category(1, {1, 0}), category(1, {1, 1})};
    page->gobalDispatchHandlerUpdateLaftSelectAll(*box, *label);
    window->feature->categoryInfo[0].state = 0;
    EXPECT_EQ(label->stringValue(), "unset");
    ASSERT_TRUE(shown());
    EXPECT_EQ(box->state(), platform::stateOn);
    EXPECT_EQ(label->stringValue(), "Deselect All");

    struct Case {
        int64_t cateFinder;
        int state;
        const char* label;
    };
    for (const Case& c : {Case{0, platform::stateMixed, "Select All"}, Case{1, platform::stateOn, "Deselect All"},
                          Case{-1, platform::stateOff, "Select All"}, Case{2, platform::stateOff, "Select All"}}) {
        label->setStringValue("unset");
        page->gobalDispatchHandlerUpdateRightSelectAll(*box, *label, c.cateFinder);
        ASSERT_TRUE(shown()) << c.cateFinder;
        EXPECT_EQ(box->state(), c.state) << c.cateFinder;
        EXPECT_EQ(label->stringValue(), c.label) << c.cateFinder;
    }
}

// Asked from another thread, the model is read on the main thread, not on the asking one.
TEST_F(SelectAllDispatchTest, AskedFromAnotherThreadTheModelIsReadOnTheMainThread) {
    window->feature->categoryInfo = {category(0, {0}), category(0, {0})};
    std::thread([&] { page->gobalDispatchHandlerUpdateLaftSelectAll(*box, *label); }).join();
    window->feature->categoryInfo[1].state = 1;  // still the main thread's before the queue runs
    ASSERT_TRUE(shown());
    EXPECT_EQ(box->state(), platform::stateMixed);

    // A label gone before the answer arrives is left alone.
    auto gone = platform::TextField::label("");
    page->gobalDispatchHandlerUpdateLaftSelectAll(*box, *gone);
    gone.reset();
    platform::DispatchQueue::pumpMainUntil([] { return false; }, std::chrono::milliseconds(50));
    window.reset();
    label->setStringValue("unset");
    page->gobalDispatchHandlerUpdateLaftSelectAll(*box, *label);
    ASSERT_TRUE(shown());
    EXPECT_EQ(box->state(), platform::stateOff);  // no window: nothing listed
}

}  // namespace
}  // namespace sweepora
