#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "App/Screens/Hide/Flow/HiddenItemsFlow.h"
#include "App/Screens/Hide/Flow/HidePasscodeFlow.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/AppKit/View.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HideFlows : public test::HideScreensFixture {
protected:
    // A list made with `passcode`, opened for `kind`.
    void openList(const std::string& passcode, HideKind kind = HideKind::Hide) {
        ASSERT_FALSE(HidePasscodeFlow::confirm(0, passcode, passcode));
        EXPECT_TRUE(items.open(kind).empty());
        ASSERT_TRUE(items.loaded());
    }
    HideInfoRef onlyEntry() {
        EXPECT_EQ(items.model()->infos.size(), 1u);
        return items.model()->infos.empty() ? nullptr : items.model()->infos.front();
    }

    HiddenItemsFlow items;
};

TEST_F(HideFlows, ThePasscodeIsAcceptedOnlyAsTheRulesSay) {
    struct Case {
        int status;
        std::string passcode, again;
        std::optional<std::string> title;  // no alert when accepted
    };
    // Set state first (no list), then the enter state of the list it made.
    const std::vector<Case> cases{
        {0, "", "typed", "Please Enter Password"},
        {0, "secret", "", "Enter Password Error"},
        {0, "secret ", "secret", "Enter Password Error"},
        {0, " s ", " s ", std::nullopt},
        {1, "", "", "Please Enter Password"},
        {1, "s", "", "Enter Password Error"},
        {1, " s ", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const bool hadList = HideService::hadHidePlist();
        const auto notice = HidePasscodeFlow::confirm(c.status, c.passcode, c.again);
        EXPECT_EQ(notice ? std::optional(notice->title) : std::nullopt, c.title) << c.status << " '" << c.passcode << "'";
        EXPECT_EQ(HideService::hasPassword(), !c.title) << "a refused passcode is not held";
        if (c.status == 0 && c.title) {
            EXPECT_EQ(HideService::hadHidePlist(), hadList) << "nothing is made";
        }
        HideService::clearPassword();
    }
}

TEST_F(HideFlows, AListThatDidNotOpenRefusesEveryChangeAndStaysAsItWas) {
    openList("right");
    const auto file = userFile("kept.txt", "kept");
    ASSERT_FALSE(items.add(file));
    const auto entry = onlyEntry();
    entry->state = 1;
    const auto listed = bytesOf(HideService::hidePath());

    HideService::setPassword("wrong");
    HiddenItemsFlow refusing;
    const auto notices = refusing.open(HideKind::Hide);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Fail");
    EXPECT_FALSE(refusing.loaded());
    const auto other = userFile("other.txt", "other");
    for (const auto& notice : {refusing.add(other), refusing.setShown(entry, false), refusing.reset()}) {
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text, "The hidden items could not be opened, so nothing was changed.");
    }
    EXPECT_EQ(bytesOf(HideService::hidePath()), listed) << "the real list is not replaced";
    EXPECT_TRUE(fs::exists(other));
    EXPECT_FALSE(fs::exists(file)) << "the hidden file stays hidden";
}

TEST_F(HideFlows, AFileTheEngineRefusesLeavesNoEntry) {
    openList("right", HideKind::Encrypt);
    const auto target = userFile("target.txt", "target");
    const auto link = platform::Locations::home() + "/Documents/link.txt";
    fs::create_symlink(target, link);
    const auto notice = items.add(link);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, "Fail");
    EXPECT_TRUE(items.model()->infos.empty());
    // Nor does it come back with the next save.
    ASSERT_FALSE(items.add(target));
    HiddenItemsFlow reread;
    reread.open(HideKind::Encrypt);
    ASSERT_EQ(reread.model()->infos.size(), 1u);
    EXPECT_EQ(reread.model()->infos[0]->originalPath, target);
}

TEST_F(HideFlows, ResetLeavesShownEntriesAndSaysWhichFailed) {
    openList("right");
    const auto shown = userFile("shown.txt", "shown");
    const auto broken = userFile("broken.txt", "broken");
    const auto fine = userFile("fine.txt", "fine");
    for (const auto& path : {shown, broken, fine}) ASSERT_FALSE(items.add(path));
    const auto entryOf = [&](const std::string& path) {
        for (const auto& info : items.model()->infos)
            if (info->originalPath == path) return info;
        return HideInfoRef();
    };
    ASSERT_FALSE(items.setShown(entryOf(shown), false));
    ASSERT_TRUE(fs::exists(shown));
    fs::remove(entryOf(broken)->encryptPath);
    for (const auto& info : items.model()->infos) info->state = 1;

    const auto notice = items.reset();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "1 file(s) could not be reset and stay listed.");
    EXPECT_EQ(bytesOf(fine), "fine");
    EXPECT_EQ(bytesOf(shown), "shown");
    ASSERT_EQ(items.model()->infos.size(), 2u);
    EXPECT_TRUE(entryOf(shown)) << "a shown entry is left as it is";
    EXPECT_TRUE(entryOf(broken)) << "a failed entry stays listed";

    // Only the shown entry ticked: nothing to give back, nothing to say.
    for (const auto& info : items.model()->infos) info->state = info->originalPath == shown ? 1 : 0;
    EXPECT_FALSE(items.reset());
}

TEST_F(HideFlows, AnOlderOrDamagedListIsAskedAboutAndOpensOnlyOnceAccepted) {
    openList("right");
    ASSERT_FALSE(items.add(userFile("a.txt", "a")));
    const auto old = bytesOf(HideService::hidePath());
    ASSERT_FALSE(items.add(userFile("b.txt", "b")));
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    const std::vector<std::pair<std::string, std::function<void()>>> spoilers{
        {"older", [&] {
             for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) write(list, old);
         }},
        {"damaged", [&] {
             for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) {
                 auto bytes = bytesOf(list);
                 bytes[30] ^= 1;  // the salt
                 write(list, bytes);
             }
         }},
    };
    for (const auto& [name, spoil] : spoilers) {
        spoil();
        HiddenItemsFlow flow;
        EXPECT_TRUE(flow.open(HideKind::Hide).empty()) << name << ": asked, not failed";
        ASSERT_TRUE(flow.question()) << name;
        EXPECT_NE(flow.question()->text.find(name), std::string::npos) << flow.question()->text;
        EXPECT_FALSE(flow.loaded());
        ASSERT_TRUE(flow.add(userFile(name + ".txt", name))) << "closed until the user agrees";

        const auto notices = flow.accept();
        EXPECT_TRUE(flow.loaded()) << name;
        EXPECT_FALSE(flow.question());
        EXPECT_EQ(notices.size(), 1u) << name << ": the stored copies listed again are said";
        EXPECT_EQ(flow.model()->infos.size(), 2u) << name << ": no file is lost";
    }
}

}  // namespace
}  // namespace sweepora
