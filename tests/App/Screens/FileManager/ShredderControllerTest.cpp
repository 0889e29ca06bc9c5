/*
 * Tests ShredderController without a window or a real helper: Page takes the place of the view and
 * Helper that of the sender. processURL chooses an item, and shredFilesAction either refuses it or
 * asks the page and then sends a request away from the main thread. The test answers through the
 * receiver that came with the request, and settle pumps the main queue until the controller has
 * taken the answer in. Page and Helper are declared before the controller because it refers to
 * both, so they are destroyed after it.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Screens/FileManager/ShredderController.h"
#include "App/Service/Clean/RemovalFailure.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/Volumes.h"
#include "Shared/Messages/XPCServiceProtocol.h"
#include "tests/Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using sweepora::Folders;
using sweepora::ShredderController;
using testing::ElementsAre;

// Records what the controller tells the user and answers its confirmations with a preset value, so
// a test can agree or decline without a dialog.
class Page : public sweepora::ShredderViewProtocol {
public:
    bool answer = true;
    std::vector<std::string> alerts;
    // Runs parallel to alerts: the entry at one index is the body of the alert whose title has the
    // same index there.
    std::vector<std::string> texts;
    int questions = 0;
    void update() override {}
    void alert(const std::string& title, const std::string& text) override {
        alerts.push_back(title);
        texts.push_back(text);
    }
    bool confirm(const std::string&, const std::string&) override {
        ++questions;
        return answer;
    }
};

// The helper's side: records each request and answers only when the test says so.
struct Helper {
    std::vector<Folders> requests;
    std::shared_ptr<sweepora::DeleteFilesProgressProtocol> receiver;
    // The returned function holds a pointer to this Helper, which must therefore stay in place for
    // as long as a job may still call it. Keeping the receiver lets the test answer later, or not
    // at all.
    sweepora::ShredJob::Sender sender() {
        return [this](const Folders& request, std::shared_ptr<sweepora::DeleteFilesProgressProtocol> to) {
            requests.push_back(request);
            receiver = to;
        };
    }
};

// Gives up after five seconds without reporting it, so callers check the awaited state themselves
// afterwards.
void settle(const std::function<bool()>& until) {
    platform::DispatchQueue::pumpMainUntil(until, std::chrono::seconds(5));
}

TEST(Shredder, CrushAsksFirstAndRefusesWithoutAnItemOrDuringAJob) {
    testsupport::TempDir dir;
    const auto file = dir.write("secret", "s");
    Page page;
    Helper helper;
    ShredderController shredder(page, helper.sender());
    shredder.shredFilesAction();
    EXPECT_THAT(page.alerts, ElementsAre(ShredderController::nothingChosenText));

    shredder.processURL({file, dir / "other"});
    page.answer = false;
    // Declining counts as one question and sends nothing; the item stays chosen, so the next call
    // can ask again.
    shredder.shredFilesAction();
    EXPECT_EQ(page.questions, 1);
    EXPECT_TRUE(helper.requests.empty()) << "shredded without asking";

    page.answer = true;
    shredder.shredFilesAction();
    // The second call meets the job started by the first. It adds the busy alert and no second
    // request, which is why one request is expected below.
    shredder.shredFilesAction();
    settle([&] { return helper.receiver != nullptr; });  // the request is made off the main thread
    EXPECT_EQ(helper.requests.size(), 1u);
    EXPECT_FALSE(shredder.crushEnabled());
    EXPECT_EQ(shredder.statusText(), ShredderController::shreddingText);
    EXPECT_EQ(page.alerts.back(), ShredderController::busyText);

    fs::remove(file);
    helper.receiver->finished(true, Folders{{file, {0, 1}}}, 0);
    settle([&] { return shredder.crushEnabled(); });
    EXPECT_EQ(shredder.status(), ShredderController::Status::succeeded);
    // After a success the shredded item is no longer chosen, so another Crush would need a new
    // one.
    EXPECT_FALSE(shredder.shredFile());
    EXPECT_EQ(page.alerts.back(), ShredderController::successText);
}

TEST(Shredder, TheRootTheHomeFolderAndVolumeRootsAreRefused) {
    // Other tests mount scratch file systems in the temporary folder for a moment: not those.
    auto volumes = platform::Volumes::mounted();
    const std::string scratch = fs::temp_directory_path().string();
    std::erase_if(volumes, [&](const auto& volume) { return volume.mountPoint.starts_with(scratch); });
    // Guards the call to back() below, which needs at least one volume left after the filter.
    ASSERT_FALSE(volumes.empty());
    // The doubled slash and the home folder with a trailing slash are other spellings of the same
    // places, so a plain comparison of the text would let them through.
    for (const std::string& path : {std::string("/"), std::string("//"), platform::Locations::home(),
                                    platform::Locations::home() + "/", volumes.back().mountPoint}) {
        Page page;
        Helper helper;
        ShredderController shredder(page, helper.sender());
        shredder.processURL(std::vector<std::string>{path});
        shredder.shredFilesAction();
        EXPECT_TRUE(helper.requests.empty()) << path;
        EXPECT_THAT(page.alerts, ElementsAre(ShredderController::refusedText)) << path;
        // Requests are sent off the main thread, so an empty list alone could just mean that one
        // is still on its way. Crush being enabled shows that no job was started.
        EXPECT_TRUE(shredder.crushEnabled()) << path;
    }
}

TEST(Shredder, AnAnswerNeverComingEndsInFailureAndCrushComesBack) {
    testsupport::TempDir dir;
    const auto file = dir.write("secret", "s");
    Page page;
    Helper helper;
    // The last argument shortens the wait for an answer to 100 milliseconds, well inside the five
    // seconds that settle allows. The helper takes the request and stays silent.
    ShredderController shredder(page, helper.sender(), std::chrono::milliseconds(100));
    shredder.processURL({file});
    shredder.shredFilesAction();
    settle([&] { return shredder.crushEnabled(); });
    EXPECT_TRUE(shredder.crushEnabled());
    EXPECT_EQ(shredder.status(), ShredderController::Status::failed);
    // Unlike a success, a failure keeps the item chosen, so Crush can be tried again without
    // picking it anew.
    EXPECT_EQ(shredder.shredFile(), file);
    EXPECT_EQ(page.alerts.back(), ShredderController::failedText);
    EXPECT_EQ(page.texts.back(), sweepora::RemovalFailures::unanswered);
}

// A helper that cannot be installed or reached: the failure says the install's own reason, as a
// clean does, with the way to install what is missing.
TEST(Shredder, AHelperThatCannotBeReachedIsSaidWithTheInstallsReason) {
    // Each pair is the error handed to installFail and the text the user should read. For example,
    // "1020" must become the sentence about a wrong password, while "error" gets the general one.
    const std::pair<const char*, std::string> cases[] = {
        {"1022", sweepora::noAuthorizationAgentText},
        {"1020", "You entered an incorrect administrator password."},
        {"error", "The helper could not be reached."},
    };
    for (const auto& [error, reason] : cases) {
        testsupport::TempDir dir;
        const auto file = dir.write("secret", "s");
        Page page;
        Helper helper;
        ShredderController shredder(page, helper.sender());
        shredder.processURL({file});
        shredder.shredFilesAction();
        settle([&] { return helper.receiver != nullptr; });
        helper.receiver->installFail(error, 0);
        settle([&] { return shredder.crushEnabled(); });
        // The title is the same for each of these failures; the reason appears only in the alert's
        // body.
        EXPECT_EQ(page.alerts.back(), ShredderController::failedText) << error;
        EXPECT_EQ(page.texts.back(), reason) << error;
        EXPECT_TRUE(fs::exists(file)) << error;
    }
}

TEST(Shredder, ASuccessLeavesAnItemChosenMeanwhileAlone) {
    testsupport::TempDir dir;
    const auto first = dir.write("first", "1"), second = dir.write("second", "2");
    Page page;
    Helper helper;
    ShredderController shredder(page, helper.sender());
    shredder.processURL({first});
    shredder.shredFilesAction();
    settle([&] { return helper.receiver != nullptr; });
    // A new item may be chosen while the first job is still running. The success that follows
    // names only the first file, so it must not clear the second, as it would have cleared the
    // first had that still been chosen.
    shredder.processURL({second});
    fs::remove(first);
    helper.receiver->finished(true, Folders{{first, {0, 1}}}, 0);
    settle([&] { return shredder.crushEnabled(); });
    EXPECT_EQ(shredder.shredFile(), second);
    EXPECT_TRUE(fs::exists(second));
}

}  // namespace
