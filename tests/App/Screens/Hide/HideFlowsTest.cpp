/*
 * Tests the hide feature below its screens, through the flow that opens, adds, shows and resets
 * hidden items and the flow that checks the passcode. Answers come later through callbacks, so
 * small wrappers ask, pump the main queue and return the result, which lets a test read as a plain
 * sequence. An empty result means that nothing had to be reported, so success is mostly asserted
 * with ASSERT_FALSE. The passcode is state shared through HideService: confirming one holds it,
 * and opening a list uses it. The last tests stop file steps on the vault's queue with a hook, to
 * check their order and that the main thread stays free.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "App/Screens/Hide/Flow/HiddenItemsFlow.h"
#include "App/Screens/Hide/Flow/HidePasscodeFlow.h"
#include "App/Screens/Hide/HideDetailOutlineViewCell.h"
#include "App/Screens/Hide/HideSetPasscodeViewController.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/Model/AppModuleService.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/View.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/System/FileSteps.h"
#include "Platform/System/SealedFiles.h"
#include "tests/App/Screens/Hide/HideScreensFixture.h"

namespace sweepora {
namespace {

namespace fs = std::filesystem;

// Reads the whole file without changing any byte. A file that cannot be opened gives an empty
// string.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The flow's answers, waited for on the main queue as the screens get them.
template <typename Result, typename Ask>
Result answered(Ask ask) {
    // Wrapped in its own optional because Result may be an optional too: an answer of "no notice"
    // must differ from no answer yet.
    std::optional<Result> got;
    ask([&](Result result) { got = std::move(result); });
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return got.has_value(); }, std::chrono::seconds(30)));
    // On a timeout the expectation above has already failed the test; the default value merely
    // lets the caller go on instead of throwing on an empty optional.
    return got.value_or(Result{});
}

// An empty vector means the list opened with nothing to tell. It can also mean that the flow has a
// question for the user, so tests check loaded() or question() as well.
std::vector<HideNotice> opened(HiddenItemsFlow& flow, HideKind kind) {
    return answered<std::vector<HideNotice>>([&](auto done) { flow.open(kind, done); });
}
// The user's yes to the question an opening left behind; it gives the notices of the opening that
// follows.
std::vector<HideNotice> accepted(HiddenItemsFlow& flow) {
    return answered<std::vector<HideNotice>>([&](auto done) { flow.accept(done); });
}
// Status 0 sets a new passcode, which must be typed twice; status 1 enters the one of an existing
// list, and `again` stays empty. No notice means it was accepted and is now held.
std::optional<HideNotice> confirmed(int status, const std::string& passcode, const std::string& again) {
    return answered<std::optional<HideNotice>>(
        [&](auto done) { HidePasscodeFlow::confirm(status, passcode, again, done); });
}
std::optional<HideNotice> added(HiddenItemsFlow& flow, const std::string& path) {
    return answered<std::optional<HideNotice>>([&](auto done) { flow.add(path, done); });
}
// `on` stands for hidden, as on the row's switch: false gives the file back in clear, true hides
// it again.
std::optional<HideNotice> switched(HiddenItemsFlow& flow, const HideInfoRef& entry, bool on) {
    return answered<std::optional<HideNotice>>([&](auto done) { flow.setShown(entry, on, done); });
}
std::optional<HideNotice> wasReset(HiddenItemsFlow& flow) {
    return answered<std::optional<HideNotice>>([&](auto done) { flow.reset(done); });
}

// Keeps one flow per test. Tests that want to see what is really on disk open a second flow, since
// this one already has its model in memory.
class HideFlows : public test::HideScreensFixture {
protected:
    // A list made with `passcode`, opened for `kind`.
    void openList(const std::string& passcode, HideKind kind = HideKind::Hide) {
        // A failed ASSERT returns from this helper alone, which is also why it must return void.
        // The confirmation makes the list and leaves the passcode held, and the opening on the
        // next line needs both.
        ASSERT_FALSE(confirmed(0, passcode, passcode));
        EXPECT_TRUE(opened(items, kind).empty());
        ASSERT_TRUE(items.loaded());
    }
    HideInfoRef onlyEntry() {
        // Checked with EXPECT because the function returns a value. The next line handles an empty
        // list itself and returns null, so callers assert on the entry before they use it.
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
    // The rows depend on their order: the fourth, " s " typed twice, makes the list that the last
    // three enter. Spaces count, so "secret " does not match "secret", and "s" does not open a
    // list made with " s ".
    for (const auto& c : cases) {
        const bool hadList = HideService::hadHidePlist();
        const auto notice = confirmed(c.status, c.passcode, c.again);
        EXPECT_EQ(notice ? std::optional(notice->title) : std::nullopt, c.title) << c.status << " '" << c.passcode << "'";
        EXPECT_EQ(HideService::hasPassword(), !c.title) << "a refused passcode is not held";
        // Only refused attempts to set a passcode are looked at; an accepted one is meant to make
        // the list.
        if (c.status == 0 && c.title) {
            EXPECT_EQ(HideService::hadHidePlist(), hadList) << "nothing is made";
        }
        // Cleared after each row, so the next check of hasPassword speaks of that row alone.
        HideService::clearPassword();
    }
}

TEST_F(HideFlows, AListThatDidNotOpenRefusesEveryChangeAndStaysAsItWas) {
    openList("right");
    const auto file = userFile("kept.txt", "kept");
    ASSERT_FALSE(added(items, file));
    const auto entry = onlyEntry();
    entry->state = 1;
    // The list's bytes before the wrong passcode is tried, to be compared at the end.
    const auto listed = bytesOf(HideService::hidePath());

    HideService::setPassword("wrong");
    // A new flow, because `items` has the list open already and would not show what a failed
    // opening does.
    HiddenItemsFlow refusing;
    const auto notices = opened(refusing, HideKind::Hide);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Fail");
    EXPECT_FALSE(refusing.loaded());
    const auto other = userFile("other.txt", "other");
    // A braced list is evaluated from left to right and each call waits for its answer, so add,
    // show and reset are tried one after the other.
    for (const auto& notice : {added(refusing, other), switched(refusing, entry, false), wasReset(refusing)}) {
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
    // The link is a symbolic link to an ordinary file. The link is refused, and the target itself
    // is added without trouble further down, so the refusal is about the link.
    const auto link = platform::Locations::home() + "/Documents/link.txt";
    fs::create_symlink(target, link);
    SwitchLanguageService::changeLanguage("ja");  // the engine's reason in the user's language
    const auto notice = added(items, link);
    // English is set again before the ASSERT, which could leave the test early and would otherwise
    // leave the language changed. The other tests here do the same.
    SwitchLanguageService::changeLanguage("en");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "リンクは隠すことも暗号化することもできません。");
    EXPECT_TRUE(items.model()->infos.empty());
    // Nor does it come back with the next save.
    ASSERT_FALSE(added(items, target));
    // Reads the list that the second add saved. Had the refused link left an entry behind, it
    // would show up here next to the target.
    HiddenItemsFlow reread;
    opened(reread, HideKind::Encrypt);
    ASSERT_EQ(reread.model()->infos.size(), 1u);
    EXPECT_EQ(reread.model()->infos[0]->originalPath, target);
}

// A file encrypted in place whose vault folder and settings are gone: adding it asks for its own
// passcode; Cancel and a wrong passcode change nothing, the right one takes it back.
TEST_F(HideFlows, AFileOfALostVaultIsTakenBackWithThePasscodeAskedForIt) {
    openList("first", HideKind::Encrypt);
    // Encrypting leaves the file at its own path with sealed content, so it outlives the vault
    // folder that is removed below.
    const auto file = userFile("kept.txt", "kept across accounts");
    ASSERT_FALSE(added(items, file));
    fs::remove_all(HideService::vaultFolder());
    // The record kept in the user defaults goes too, so that nothing remains of the first vault
    // but the encrypted file.
    platform::UserDefaults(AppModuleService::bundleIdentifier()).removeObject("HideListGenerations");
    HideService::clearPassword();
    // The same passcode makes a new vault with a different key. The old file is therefore not
    // opened by the vault itself, and its passcode has to be asked for.
    openList("first", HideKind::Encrypt);
    const auto sealed = bytesOf(file);

    auto& modal = platform::ModalHost::shared();
    // The answer is set up before the add, since the question comes up while the add is running.
    // Cancelling is the user's choice, so no notice follows.
    modal.pressButton(1);  // Cancel
    EXPECT_FALSE(added(items, file));
    modal.typeAndPressButton("not it", 0);
    const auto wrong = added(items, file);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->text, "The passcode does not open this file.");
    // The question was asked twice, for the cancelled try and for the wrong passcode. The file is
    // named in both.
    EXPECT_EQ(alerts(), (std::vector<std::string>{"kept.txt", "kept.txt"}));
    EXPECT_EQ(bytesOf(file), sealed);
    EXPECT_TRUE(items.model()->infos.empty());

    modal.typeAndPressButton("first", 0);
    EXPECT_FALSE(added(items, file));
    const auto entry = onlyEntry();
    ASSERT_TRUE(entry);
    EXPECT_NE(bytesOf(file), sealed) << "encrypted again under the new vault's key";
    // Shows the file in clear to prove that the new vault can really open what it has just taken
    // back.
    EXPECT_FALSE(switched(items, entry, false));
    EXPECT_EQ(bytesOf(file), "kept across accounts");
}

// An entry whose sealed copy is gone cannot be shown; the engine's reason is said in the user's
// language.
TEST_F(HideFlows, AnEntryThatCannotBeShownSaysWhyInTheUsersLanguage) {
    openList("right");
    const auto file = userFile("gone.txt", "gone");
    ASSERT_FALSE(added(items, file));
    const auto entry = onlyEntry();
    // Only the stored copy goes; the entry stays listed, so showing it has to fail at the missing
    // file.
    fs::remove(entry->encryptPath);
    SwitchLanguageService::changeLanguage("ja");
    const auto notice = switched(items, entry, false);
    SwitchLanguageService::changeLanguage("en");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "暗号化ファイルを読み込めませんでした。");
}

// A vault that cannot be locked (here a folder where its lock file belongs) says why, in the user's
// language, at the passcode and at the opening, and is not taken for a wrong passcode or a failed list.
TEST_F(HideFlows, AVaultThatCannotBeLockedSaysWhyAtThePasscodeAndTheOpening) {
    const fs::path vault = HideService::vaultFolder();
    // The lock file lies beside the vault folder and not in it: for a folder named "Vault" it
    // would be ".Vault.lock" in the same parent.
    const auto lockFile = vault.parent_path() / ("." + vault.filename().string() + ".lock");
    const std::string why =
        "保管庫フォルダの横、保管庫のロックファイルの場所に、あなたのロックファイルではないもの（リンク、フォルダ、"
        "または別のアカウントのファイル）があるため、保管庫を開かず、何も行いませんでした。それを取り除いてからもう一度"
        "お試しください。";
    // A folder cannot serve as a lock file. What stands in its place is removed first, as the
    // second call comes when a vault has been opened and its lock file may be there.
    const auto block = [&] {
        fs::remove(lockFile);
        fs::create_directories(lockFile);
    };
    block();
    SwitchLanguageService::changeLanguage("ja");
    const auto first = confirmed(0, "right", "right");
    SwitchLanguageService::changeLanguage("en");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, why);
    EXPECT_FALSE(fs::exists(HideService::vaultFolder())) << "nothing is made";
    // The obstacle must go first, or the list that the rest of the test needs could not be made.
    fs::remove(lockFile);
    openList("right");
    block();
    SwitchLanguageService::changeLanguage("ja");
    const auto again = confirmed(1, "right", "");
    HideService::setPassword("right");  // a refused confirmation keeps none
    // A second flow meets the blocked lock while opening. It has to give the same reason as the
    // passcode step did, as its single notice.
    HiddenItemsFlow opening;
    const auto notices = opened(opening, HideKind::Hide);
    SwitchLanguageService::changeLanguage("en");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, why);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, why);
}

// A file whose name says nothing of its type is read to learn it, after its times were sealed:
// its access time comes back as it was.
TEST_F(HideFlows, AFileTypedByWhatItHoldsGetsItsAccessTimeBack) {
    openList("right");
    std::string tune = "ID3\x03";
    tune.resize(2048, '\0');
    // One name has no extension and the other one that says nothing, once hidden and once
    // encrypted in place. Opening `items` anew for each kind lists that kind alone, so onlyEntry
    // still finds one entry in the second round.
    for (const auto& [kind, name] : {std::pair{HideKind::Hide, "memo"}, std::pair{HideKind::Encrypt, "memo.bin"}}) {
        EXPECT_TRUE(opened(items, kind).empty());
        const auto file = userFile(name, tune);
        // The first pair is the access time and the second the modification time, each in seconds
        // and nanoseconds. The 5 nanoseconds show that the time comes back exactly and not rounded
        // to a second.
        const struct timespec times[2] = {{1200000000, 5}, {1300000000, 999}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        ASSERT_FALSE(added(items, file));
        const auto entry = onlyEntry();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->type, HideType::music) << name << " is still typed by what it holds";
        ASSERT_FALSE(switched(items, entry, false));
        struct stat st {};
        // Asked for before bytesOf reads the file, because reading may itself move the access
        // time.
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_atim.tv_sec, 1200000000) << name;
        EXPECT_EQ(st.st_atim.tv_nsec, 5) << name;
        EXPECT_EQ(bytesOf(file), tune);
    }
}

TEST_F(HideFlows, ResetLeavesShownEntriesAndSaysWhichFailed) {
    openList("right");
    const auto shown = userFile("shown.txt", "shown");
    const auto broken = userFile("broken.txt", "broken");
    const auto fine = userFile("fine.txt", "fine");
    for (const auto& path : {shown, broken, fine}) ASSERT_FALSE(added(items, path));
    // Looked up by original path each time, since a reset changes the list. A path that is no
    // longer listed gives a null reference.
    const auto entryOf = [&](const std::string& path) {
        for (const auto& info : items.model()->infos)
            if (info->originalPath == path) return info;
        return HideInfoRef();
    };
    ASSERT_FALSE(switched(items, entryOf(shown), false));
    ASSERT_TRUE(fs::exists(shown));
    fs::remove(entryOf(broken)->encryptPath);
    // All three are ticked, so the reset meets each case at once: one already shown, one without
    // its stored copy and one that works.
    for (const auto& info : items.model()->infos) info->state = 1;

    // Said in the user's language, with its count.
    SwitchLanguageService::changeLanguage("ja");
    const auto notice = wasReset(items);
    SwitchLanguageService::changeLanguage("en");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "1 件のファイルはリセットできなかったため、一覧に残っています。");
    EXPECT_EQ(bytesOf(fine), "fine");
    EXPECT_EQ(bytesOf(shown), "shown");
    // Three entries less the one given back. The shown entry does not count as a failure, which is
    // why the notice speaks of one file.
    ASSERT_EQ(items.model()->infos.size(), 2u);
    EXPECT_TRUE(entryOf(shown)) << "a shown entry is left as it is";
    EXPECT_TRUE(entryOf(broken)) << "a failed entry stays listed";

    // Only the shown entry ticked: nothing to give back, nothing to say.
    for (const auto& info : items.model()->infos) info->state = info->originalPath == shown ? 1 : 0;
    EXPECT_FALSE(wasReset(items));
}

TEST_F(HideFlows, AnOlderOrDamagedListIsAskedAboutAndOpensOnlyOnceAccepted) {
    openList("right");
    ASSERT_FALSE(added(items, userFile("a.txt", "a")));
    // The list naming a.txt alone; once b.txt has been added, these bytes are an older state.
    const auto old = bytesOf(HideService::hidePath());
    ASSERT_FALSE(added(items, userFile("b.txt", "b")));
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Each name is used three times: as the word the question must contain, as the name of the
    // file whose adding is refused, and as the label in messages.
    const std::vector<std::pair<std::string, std::function<void()>>> spoilers{
        {"older", [&] {
             for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) write(list, old);
         }},
        {"damaged", [&] {
             // List and backup are both spoiled, so that no good copy is left to open without
             // asking.
             for (const auto& list : {HideService::hidePath(), HideService::hideBackupPath()}) {
                 auto bytes = bytesOf(list);
                 bytes[70] ^= 1;  // the sealed metadata (a damaged salt is put right)
                 write(list, bytes);
             }
         }},
    };
    for (const auto& [name, spoil] : spoilers) {
        spoil();
        HiddenItemsFlow flow;
        EXPECT_TRUE(opened(flow, HideKind::Hide).empty()) << name << ": asked, not failed";
        ASSERT_TRUE(flow.question()) << name;
        EXPECT_NE(flow.question()->text.find(name), std::string::npos) << flow.question()->text;
        EXPECT_FALSE(flow.loaded());
        // A notice is expected here: the add is refused while the question stands. The file stays
        // out of the vault, so the count of two below holds in both rounds.
        ASSERT_TRUE(added(flow, userFile(name + ".txt", name))) << "closed until the user agrees";

        const auto notices = accepted(flow);
        EXPECT_TRUE(flow.loaded()) << name;
        EXPECT_FALSE(flow.question());
        EXPECT_EQ(notices.size(), 1u) << name << ": the stored copies listed again are said";
        // a.txt and b.txt are both back, although the spoiled list named one of them or could not
        // be read.
        EXPECT_EQ(flow.model()->infos.size(), 2u) << name << ": no file is lost";
    }
}

// A stored copy that the passcode does not open is kept apart, and the opening says where it lies.
TEST_F(HideFlows, ACopyKeptApartIsSaidWithWhereItLies) {
    openList("right");
    const auto planted = HideService::vaultFolder() + "/7";
    // The cost matches the vault's own, while passcode and salt differ, so the copy is well formed
    // but cannot be opened with this vault's key.
    const auto otherKey = platform::SealKey::derive(platform::SecretText("another passcode"),
                                                    platform::Sealing::newSalt(), HideService::keyCost());
    platform::FileIdentity read;
    // Written straight into the vault folder, past the flow, so the list knows nothing of this
    // copy until the next opening finds it.
    ASSERT_FALSE(platform::SealedFiles::sealInto(userFile("theirs.txt", "theirs"), planted, *otherKey, &read));
    HiddenItemsFlow flow;
    const auto notices = opened(flow, HideKind::Hide);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].text.find("kept as they are"), std::string::npos) << notices[0].text;
    EXPECT_NE(notices[0].text.find(planted), std::string::npos) << notices[0].text;
    // The copy still lies at its path and is still sealed: it was reported, neither opened nor
    // removed.
    EXPECT_TRUE(platform::SealedFiles::isSealed(planted));
}

// Holds every file-system step off the main thread until released (or for 15 seconds).
struct HeldSteps {
    // Static because the hook is a plain function without an object to keep state in. The mutex
    // guards `released`; the two flags read from the main thread without it are atomic.
    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline bool released = false;
    static inline std::atomic<bool> holding{false};
    static inline std::atomic<bool> gaveUp{false};
    // Steps on the main thread pass straight through, since the main thread is the one that calls
    // release and would otherwise wait for itself. A vault step reports through `holding` that it
    // has got here.
    static void hook() {
        // Once given up, the steps go on, so that a fault fails the test instead of hanging it.
        if (platform::DispatchQueue::isMainThread() || gaveUp) return;
        std::unique_lock lock(mutex);
        holding = true;
        // Bounded, so that a step run where it must not be fails the test rather than hanging it.
        if (!changed.wait_for(lock, std::chrono::seconds(15), [] { return released; })) gaveUp = true;
    }
    // Puts the flags back before the hook is installed for another round, at a time when no step
    // is waiting.
    static void reset() {
        released = false;
        holding = false;
        gaveUp = false;
    }
    static void release() {
        {
            // Set under the mutex so that a step between its test of the flag and its sleep cannot
            // miss the change.
            const std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
};

TEST_F(HideFlows, StepsRunOffTheMainQueueInOrderAndAnswersForAnEarlierOpeningAreDropped) {
    openList("right");
    // 3 << 20 is 3,145,728 bytes, or 3 MiB.
    const auto file = userFile("large.bin", std::string(3 << 20, 'x'));
    ASSERT_FALSE(added(items, file));
    const auto entry = onlyEntry();

    // Installed only after the file has been added, or the setup itself would be held.
    platform::FileSteps::setHook(HeldSteps::hook);
    bool firstAnswered = false, secondAnswered = false;
    items.setShown(entry, false, [&](auto) { firstAnswered = true; });
    items.setShown(entry, true, [&](auto) { secondAnswered = true; });  // waits for the first
    int turns = 0;
    for (int i = 0; i < 3; ++i) platform::DispatchQueue::main().async([&] { ++turns; });
    // Both conditions together show that blocks on the main queue run while a step stands still on
    // the other one.
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return turns == 3 && HeldSteps::holding; },
                                                       std::chrono::seconds(10)))
        << "the main queue turns while a step is held on the vault's queue";
    EXPECT_FALSE(HeldSteps::gaveUp) << "the step was still held while the main queue turned";
    // Two steps are still unanswered, and the first has not written anything.
    EXPECT_TRUE(items.busy());
    EXPECT_FALSE(fs::exists(file)) << "nothing given back before the step goes on";

    // The page comes back meanwhile: the steps asked before still run, in order, but their answers go.
    std::optional<std::vector<HideNotice>> reopened;
    // Asked while the first step is held. The opening waits behind both steps, and from now on
    // their answers belong to an earlier opening, so the two flags must stay false.
    items.open(HideKind::Hide, [&](auto notices) { reopened = notices; });
    HeldSteps::release();
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return reopened.has_value(); }, std::chrono::seconds(30)));
    platform::FileSteps::setHook(nullptr);
    EXPECT_FALSE(firstAnswered);
    EXPECT_FALSE(secondAnswered);
    EXPECT_FALSE(items.busy());
    // The file is absent both when the steps ran in order and when neither ran, which is why the
    // entry's own state is checked as well.
    EXPECT_FALSE(fs::exists(file)) << "shown, then hidden again";
    ASSERT_EQ(items.model()->infos.size(), 1u);
    EXPECT_TRUE(items.model()->infos[0]->showOrHide);

    // The window closes while a step runs: the key it uses is wiped once it ends, not under it.
    HeldSteps::released = false;
    HeldSteps::holding = false;
    platform::FileSteps::setHook(HeldSteps::hook);
    // The outer optional says whether an answer came, the inner one whether it carried a notice.
    std::optional<std::optional<HideNotice>> answer;
    items.setShown(items.model()->infos[0], false, [&](auto notice) { answer = notice; });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return bool(HeldSteps::holding); }, std::chrono::seconds(10)));
    HideService::clearPassword();
    // Clearing was asked for, but the held step still uses the key, so it must be there until the
    // step ends. It is gone in the last check, after the answer.
    EXPECT_TRUE(HideService::hasPassword());
    HeldSteps::release();
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return answer.has_value(); }, std::chrono::seconds(30)));
    platform::FileSteps::setHook(nullptr);
    EXPECT_FALSE(*answer) << "the step finished with its key";
    EXPECT_EQ(bytesOf(file), std::string(3 << 20, 'x'));
    EXPECT_FALSE(HideService::hasPassword());
}

// A preview or a passcode confirmation asked while a long step runs waits for it on the vault
// queue: the window stays free, and the answer comes once the step ends.
TEST_F(HideFlows, APreviewOrAPasscodeAskedDuringAStepLeavesTheMainThreadFree) {
    openList("right");
    const auto large = userFile("large.bin", std::string(3 << 20, 'x'));
    const auto small = userFile("small.txt", "look at me");
    ASSERT_FALSE(added(items, large));
    ASSERT_FALSE(added(items, small));
    const auto entryOf = [&](const std::string& path) {
        for (const auto& info : items.model()->infos)
            if (info->originalPath == path) return info;
        return HideInfoRef();
    };
    // The title field is used on its own, without a page or a row, as it needs only the entry to
    // make a preview.
    const auto title = std::make_shared<HideDetailTitleTextField>();
    title->show(entryOf(small));
    auto passcodeWindow = platform::Storyboard("proToolKitModel")
                              .instantiateAs<HideSetPasscodeWindowController>("HideSetPasscodeWindowController");
    ASSERT_TRUE(passcodeWindow);
    passcodeWindow->showWindow();
    const auto screen =
        std::dynamic_pointer_cast<HideSetPasscodeViewController>(passcodeWindow->window()->contentViewController());
    ASSERT_TRUE(screen);
    screen->viewWillAppear();

    // `ask` starts the request as the user would, and `answered` looks for its visible result: a
    // preview path in one case, a closed passcode window in the other.
    struct Case {
        const char* name;
        std::function<void()> ask;
        std::function<bool()> answered;
    };
    const std::vector<Case> cases{
        {"a preview", [&] { title->mouseDown({}); }, [&] { return title->tempPath.has_value(); }},
        {"the passcode",
         [&] {
             screen->defaultSecureTextField->setStringValue("right");
             screen->confirmAction();
         },
         [&] { return !passcodeWindow->window()->isVisible(); }},
    };
    for (const auto& c : cases) {
        HeldSteps::reset();
        platform::FileSteps::setHook(HeldSteps::hook);
        bool shown = false;
        // The long step that the request has to queue behind. It must really be held before the
        // request is made, or the request could run first.
        items.setShown(entryOf(large), false, [&](auto) { shown = true; });
        ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return bool(HeldSteps::holding); },
                                                           std::chrono::seconds(10)));
        c.ask();
        int turns = 0;
        // A block queued after the request. It can run only if the request returned without
        // waiting for the held step.
        platform::DispatchQueue::main().async([&] { ++turns; });
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return turns == 1; }, std::chrono::seconds(10)));
        EXPECT_FALSE(HeldSteps::gaveUp) << c.name << " waited for the step on the main thread";
        EXPECT_FALSE(c.answered()) << c.name << " answered before the step it follows ended";
        HeldSteps::release();
        EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return shown && c.answered(); },
                                                           std::chrono::seconds(30)))
            << c.name;
        platform::FileSteps::setHook(nullptr);
        // The hook is off by now, so this runs freely. The large file must be hidden again, as
        // each case starts by showing it.
        ASSERT_FALSE(switched(items, entryOf(large), true)) << "hidden again for the next case";
    }
    // The preview made in the first case is still there, since the panel has stayed open. Closing
    // it on the next line ends the preview.
    EXPECT_EQ(bytesOf(*title->tempPath), "look at me");
    platform::PreviewPanel::shared().orderOut();
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(HideService::hasPassword());
}

}  // namespace
}  // namespace sweepora
