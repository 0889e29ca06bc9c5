#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/FileSteps.h"
#include "Platform/System/SealedFiles.h"
#include "Platform/System/Sealing.h"
#include "tests/App/Service/Hide/VaultFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PlistValue;
using sweepora::HideInfoRef;
using sweepora::HideKind;
using sweepora::HideModel;
using sweepora::HideService;
using vaulttest::newRecord;
using vaulttest::readFile;

constexpr int crashedExit = 77;
int stepToStopAt = 0;
std::atomic<int> stepsReached{0};

// Ends the process as a kill would: no destructor, no flush, no cleanup.
void stopAtChosenStep() {
    if (++stepsReached == stepToStopAt) ::_exit(crashedExit);
}

// The files one scenario hands to the vault, by original path.
using Handed = std::map<std::string, std::string>;

struct Scenario {
    const char* name;
    // Brings a fresh vault to the state before the operation, recording the files handed to it.
    std::function<void(vaulttest::VaultWorld&)> setUp;
    // The operation under test, run in the child.
    std::function<void()> operation;
    // Whether each handed file left clear must encrypt in place again after the recovery.
    bool encryptsAgain = false;
    // Whether a file still sealed at its own path under a lost vault's key, unlisted, is within reach:
    // adding it again with its passcode takes it back.
    bool ownSealingReachable = false;
    // Whether files of someone's named like the step's temporaries stand beside the file it works on,
    // which must stand there as they were placed after the recovery.
    bool besideLookalikes = false;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// A parameterised test's name: its operation's, spaces made underscores.
const auto nameOf = [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
};

std::optional<std::string> decrypted(const std::string& path) {
    const auto header = platform::SealedFiles::header(path);
    if (!header) return std::nullopt;
    auto key = platform::SealKey::derive(platform::SecretText(vaulttest::passcode), header->salt, header->cost);
    const auto out = path + ".check";
    fs::remove(out);
    if (!key || platform::SealedFiles::openInto(path, out, *key)) return std::nullopt;
    auto content = readFile(out);
    fs::remove(out);
    return content;
}

bool isPrefixOf(const std::string& part, const std::string& whole) {
    return !part.empty() && part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
}

// Whether `path` is a name a reset gives a file whose own path was taken: "<stem> <n>.<ext>" beside it.
bool isFreeNameOf(const std::string& path, const std::string& original) {
    const fs::path p(path), o(original);
    const auto name = p.filename().string();
    const auto stem = o.stem().string() + " ";
    if (p.parent_path() != o.parent_path() || !name.starts_with(stem) || !name.ends_with(o.extension().string()))
        return false;
    const auto number = name.substr(stem.size(), name.size() - stem.size() - o.extension().string().size());
    return !number.empty() && std::all_of(number.begin(), number.end(), ::isdigit);
}

// The start-up recovery, as the hidden items page runs it.
std::optional<HideModel> recover() {
    HideService::cleanLeftovers();
    HideModel model(HideKind::Hide);
    if (!model.reloadData().first) return std::nullopt;
    const auto report = HideService::checkVault(model.plistDictonary);
    for (const auto& copy : report.unlistedCopies) (void)HideService::relistCopy(model.plistDictonary, copy);
    if (!model.reloadData().first) return std::nullopt;
    return model;
}

// Where the list leads a user: the sealed files of protected entries and the clear files of shown ones.
struct Reachable {
    std::set<std::string> sealed, clear;
};

Reachable reachableFrom(const PlistValue& dict) {
    Reachable reachable;
    for (const auto& info : HideService::getHideInfo(dict))
        (info->showOrHide ? reachable.sealed : reachable.clear).insert(info->showOrHide ? info->encryptPath : info->originalPath);
    for (const auto& info : HideService::getEncryptInfo(dict))
        (info->showOrHide ? reachable.sealed : reachable.clear).insert(info->originalPath);
    return reachable;
}

// After a crash and the recovery: every handed file stands exactly once, whole, where the list (or,
// for a file the list never took or gave back, its own path or a free name beside it) leads to it; no partial clear copy and no clear copy
// of the list is anywhere. Gives the problems found.
std::vector<std::string> checkInvariants(const vaulttest::VaultWorld& world, const Handed& handed,
                                         bool ownSealingReachable) {
    const auto model = recover();
    if (!model) return {"the list no longer opens"};
    const auto reachable = reachableFrom(model->plistDictonary);

    std::vector<std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(world.path()))
        if (item.is_regular_file() && item.path().string().find("/Test.app/") == std::string::npos)
            files.push_back(item.path().string());

    std::vector<std::string> problems;
    std::map<std::string, std::vector<std::string>> copies;  // by original path: "sealed <path>" or "clear <path>"
    for (const auto& path : files) {
        const auto bytes = readFile(path).value_or("");
        if (bytes.find("originalPath") != std::string::npos) problems.push_back("clear list at " + path);
        const bool sealed = platform::Sealing::hasMagic(bytes);
        const auto clear = sealed ? decrypted(path) : std::optional<std::string>(bytes);
        for (const auto& [original, content] : handed) {
            if (clear == content) {
                copies[original].push_back(path);
                const bool reached =
                    sealed ? reachable.sealed.contains(path) || (ownSealingReachable && path == original)
                           : path == original || reachable.clear.contains(path) || isFreeNameOf(path, original);
                if (!reached) problems.push_back("copy of " + original + " that the list does not lead to: " + path);
            } else if (!sealed && isPrefixOf(bytes, content)) {
                problems.push_back("partial clear copy of " + original + " at " + path);
            }
        }
    }
    for (const auto& [original, content] : handed) {
        const auto& found = copies[original];
        if (found.size() == 1) continue;
        std::string where;
        for (const auto& path : found) where += " " + path;
        problems.push_back(std::to_string(found.size()) + " whole copies of " + original + ":" + where);
    }
    for (const auto& path : reachable.sealed)
        if (!platform::SealedFiles::isSealed(path)) problems.push_back("an entry leads to no encrypted file: " + path);
    for (const auto& path : reachable.clear)
        if (!platform::SealedFiles::identify(path)) problems.push_back("an entry leads to no file: " + path);
    return problems;
}

// After the recovery, encrypting in place again each handed file that stands clear at its own path
// (an entry shown, or none) succeeds: nothing a crash left is in the way. Gives the problems found.
std::vector<std::string> encryptAgain(const Handed& handed) {
    HideModel model(HideKind::Encrypt);
    if (!model.reloadData().first) return {"the list no longer opens"};
    std::vector<std::string> problems;
    for (const auto& [original, content] : handed) {
        if (!platform::SealedFiles::identify(original) || platform::SealedFiles::isSealed(original)) continue;
        const auto infos = HideService::getEncryptInfo(model.plistDictonary);
        const auto listed = std::find_if(infos.begin(), infos.end(), [&](const auto& i) { return i->originalPath == original; });
        sweepora::HideResult result;
        if (listed == infos.end()) {
            result = HideService::addFile(model.plistDictonary, newRecord(original, HideKind::Encrypt));
        } else {
            (*listed)->showOrHide = true;
            result = HideService::updateHideShowStatus(model.plistDictonary, **listed);
        }
        if (!result.ok) problems.push_back("encrypting " + original + " again failed: " + result.message);
    }
    return problems;
}

// The state the set-up leaves for the operation (the child inherits it).
HideModel& heldModel() {
    static HideModel model(HideKind::Hide);
    return model;
}

Handed& handedFiles() {
    static Handed handed;
    return handed;
}

void openVault() {
    ASSERT_TRUE(HideService::createHidePlist().ok);
    heldModel() = HideModel(HideKind::Hide);
    ASSERT_TRUE(heldModel().reloadData().first);
    handedFiles().clear();
}

// A user's file of three chunks, the last one short.
std::string userFile(vaulttest::VaultWorld& world, const std::string& name, std::size_t size = 600 * 1024) {
    const auto content = vaulttest::bigContent(size, static_cast<char>('a' + handedFiles().size()));
    const auto path = world.userFile("Documents/" + name, content);
    handedFiles()[path] = content;
    return path;
}

std::vector<HideInfoRef> entries(HideKind kind) {
    const auto& dict = heldModel().plistDictonary;
    return kind == HideKind::Hide ? HideService::getHideInfo(dict) : HideService::getEncryptInfo(dict);
}

// Two files of `kind` in the vault (the second one shown when `shown`); the operation works on the
// second, so the first checks that nothing else is disturbed.
void twoAdded(vaulttest::VaultWorld& world, HideKind kind, bool shown) {
    openVault();
    for (const auto* name : {"kept.bin", "file.bin"})
        ASSERT_TRUE(HideService::addFile(heldModel().plistDictonary, newRecord(userFile(world, name), kind)).ok);
    if (!shown) return;
    auto info = entries(kind).at(1);
    info->showOrHide = false;
    ASSERT_TRUE(HideService::updateHideShowStatus(heldModel().plistDictonary, *info).ok);
}

// The same, with another file now standing at the second one's original path.
void twoAddedPathTaken(vaulttest::VaultWorld& world, HideKind kind) {
    twoAdded(world, kind, false);
    world.userFile("Documents/file.bin", "another file that took the name");
}

void toggleSecond(HideKind kind, bool hidden) {
    auto info = entries(kind).at(1);
    info->showOrHide = hidden;
    (void)HideService::updateHideShowStatus(heldModel().plistDictonary, *info);
}

void addOne(vaulttest::VaultWorld& world) {
    openVault();
    userFile(world, "file.bin");
}

std::map<std::string, std::string>& lookalikes() {
    static std::map<std::string, std::string> placed;
    return placed;
}

// The set-up `setUp`, with files of someone's named like the temporaries of a step on file.bin.
std::function<void(vaulttest::VaultWorld&)> besideLookalikes(std::function<void(vaulttest::VaultWorld&)> setUp) {
    return [setUp](vaulttest::VaultWorld& world) {
        setUp(world);
        lookalikes() = vaulttest::placeLookalikes(platform::Locations::home() + "/Documents", "file.bin");
    };
}

// A file of several of the sealing's write blocks, so that a crash falls between them.
void addLarge(vaulttest::VaultWorld& world) {
    openVault();
    userFile(world, "large.bin", (9u << 20) + 12345);
}

// A file encrypted in place, then its vault folder and the settings gone, and a new vault opened
// under the same passcode.
void encryptedUnderLostVault(vaulttest::VaultWorld& world) {
    openVault();
    const auto path = userFile(world, "file.bin");
    ASSERT_TRUE(HideService::addFile(heldModel().plistDictonary, newRecord(path, HideKind::Encrypt)).ok);
    fs::remove_all(HideService::vaultFolder());
    fs::remove(platform::Locations::preferences() + "/com.example.VaultTest.plist");
    HideService::clearPassword();
    HideService::setPassword(vaulttest::passcode);
    ASSERT_TRUE(HideService::createHidePlist().ok);
    ASSERT_TRUE(heldModel().reloadData().first);
}

// A preview of the second, then it shown and hidden again: the next preview removes the first, of the
// version gone, and writes the new one's.
void previewANewVersion() {
    (void)HideService::makePreview(*entries(HideKind::Hide).at(1));
    toggleSecond(HideKind::Hide, false);
    toggleSecond(HideKind::Hide, true);
    (void)HideService::makePreview(*entries(HideKind::Hide).at(1));
}

void takeBackFirstHanded(HideKind kind) {
    (void)HideService::takeBack(heldModel().plistDictonary, newRecord(handedFiles().begin()->first, kind),
                                platform::SecretText(vaulttest::passcode));
}

void addFirstHanded(HideKind kind) {
    (void)HideService::addFile(heldModel().plistDictonary, newRecord(handedFiles().begin()->first, kind));
}

std::vector<Scenario> scenarios() {
    using World = vaulttest::VaultWorld;
    return {
        {"hide", addOne, [] { addFirstHanded(HideKind::Hide); }},
        {"encrypt in place", addOne, [] { addFirstHanded(HideKind::Encrypt); }, true},
        {"hide a large file", addLarge, [] { addFirstHanded(HideKind::Hide); }},
        // Several of the sealing's write blocks: a crash at each write.
        {"encrypt a large file in place", addLarge, [] { addFirstHanded(HideKind::Encrypt); }, true},
        {"show hidden", [](World& w) { twoAdded(w, HideKind::Hide, false); }, [] { toggleSecond(HideKind::Hide, false); }},
        {"show encrypted", [](World& w) { twoAdded(w, HideKind::Encrypt, false); },
         [] { toggleSecond(HideKind::Encrypt, false); }, true},
        {"hide again", [](World& w) { twoAdded(w, HideKind::Hide, true); }, [] { toggleSecond(HideKind::Hide, true); }},
        {"encrypt again", [](World& w) { twoAdded(w, HideKind::Encrypt, true); },
         [] { toggleSecond(HideKind::Encrypt, true); }, true},
        {"reset hidden", [](World& w) { twoAdded(w, HideKind::Hide, false); },
         [] { (void)HideService::deleteFilesOnPlist(heldModel().plistDictonary, {entries(HideKind::Hide).at(1)}); }},
        {"reset encrypted", [](World& w) { twoAdded(w, HideKind::Encrypt, false); },
         [] { (void)HideService::deleteFilesOnPlist(heldModel().plistDictonary, {entries(HideKind::Encrypt).at(1)}); },
         true},
        // Both files in one batch: one save records them, then each is renamed into place.
        {"reset both hidden", [](World& w) { twoAdded(w, HideKind::Hide, false); },
         [] { (void)HideService::deleteFilesOnPlist(heldModel().plistDictonary, entries(HideKind::Hide)); }},
        {"reset both encrypted", [](World& w) { twoAdded(w, HideKind::Encrypt, false); },
         [] { (void)HideService::deleteFilesOnPlist(heldModel().plistDictonary, entries(HideKind::Encrypt)); }, true},
        {"show onto a taken path", [](World& w) { twoAddedPathTaken(w, HideKind::Hide); },
         [] { toggleSecond(HideKind::Hide, false); }},
        {"reset onto a taken path", [](World& w) { twoAddedPathTaken(w, HideKind::Hide); },
         [] { (void)HideService::deleteFilesOnPlist(heldModel().plistDictonary, {entries(HideKind::Hide).at(1)}); }},
        {"take back with its own passcode", encryptedUnderLostVault, [] { takeBackFirstHanded(HideKind::Encrypt); },
         true, true},
        {"take back into the vault", encryptedUnderLostVault, [] { takeBackFirstHanded(HideKind::Hide); }, true, true},
        {"preview a new version", [](World& w) { twoAdded(w, HideKind::Hide, false); }, previewANewVersion},
        {"list save", [](World& w) { twoAdded(w, HideKind::Hide, false); },
         [] { (void)HideService::addLabelToHideLabel(heldModel().plistDictonary, "Label"); }},
        // Files of someone's at the names earlier versions gave the temporaries, and at one named as they are now.
        {"hide beside lookalikes", besideLookalikes(addOne), [] { addFirstHanded(HideKind::Hide); }, false, false, true},
        {"encrypt beside lookalikes", besideLookalikes(addOne), [] { addFirstHanded(HideKind::Encrypt); }, true, false,
         true},
        {"show hidden beside lookalikes", besideLookalikes([](World& w) { twoAdded(w, HideKind::Hide, false); }),
         [] { toggleSecond(HideKind::Hide, false); }, false, false, true},
        {"encrypt again beside lookalikes", besideLookalikes([](World& w) { twoAdded(w, HideKind::Encrypt, true); }),
         [] { toggleSecond(HideKind::Encrypt, true); }, true, false, true},
        {"reset encrypted beside lookalikes", besideLookalikes([](World& w) { twoAdded(w, HideKind::Encrypt, false); }),
         [] { (void)HideService::deleteFilesOnPlist(heldModel().plistDictonary, {entries(HideKind::Encrypt).at(1)}); },
         true, false, true},
    };
}

// Two processes on one vault, as when the application runs from two places: each hides and encrypts
// files of its own and opens the vault (settling what it finds) between them, many rounds at once.
// Each step of one must look whole to the other: nothing lost, nothing settled that was not cut,
// no clear file listed as encrypted and no encrypted file unlisted.
std::string ownContent(const std::string& who, int round) {
    return who + " " + std::to_string(round) + "\n" + vaulttest::bigContent(40 * 1024, who[0]);
}

// Each waits for the other's step however slowly it runs (a loaded machine, the sanitizers): what is
// checked is what each finds, not how long it waits.
constexpr std::chrono::minutes otherStepWait{2};

int hideAndOpen(vaulttest::VaultWorld& world, const std::string& who, int rounds) {
    int problems = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto kind = i % 2 == 0 ? HideKind::Hide : HideKind::Encrypt;
        const auto path = world.userFile("Documents/" + who + "-" + std::to_string(i) + ".bin", ownContent(who, i));
        {
            const HideService::Step step(otherStepWait);
            HideModel model(HideKind::Hide);
            if (!model.reloadData().first) {
                std::cerr << who << ": the list did not open\n";
                ++problems;
                continue;
            }
            const auto report = HideService::checkVault(model.plistDictonary);
            for (const auto& repaired : report.repaired) std::cerr << who << ": settled " << repaired << "\n";
            for (const auto& copy : report.unlistedCopies) std::cerr << who << ": unlisted " << copy.storedPath << "\n";
            problems += static_cast<int>(report.repaired.size() + report.unlistedCopies.size());
        }
        const HideService::Step step(otherStepWait);
        HideModel model(kind);
        const auto result = model.reloadData().first ? HideService::addFile(model.plistDictonary, newRecord(path, kind))
                                                     : sweepora::HideResult{false, "the list did not open"};
        if (!result.ok) {
            std::cerr << who << ": adding " << path << " failed: " << result.message << "\n";
            ++problems;
        }
    }
    return problems;
}

TEST(VaultTwoProcesses, HidingAndOpeningAtOnceLoseNothingAndSettleNothing) {
    constexpr int rounds = 60;
    vaulttest::VaultWorld world;
    openVault();
    std::vector<pid_t> children;
    for (const std::string who : {"first", "second"}) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(std::min(hideAndOpen(world, who, rounds), 100));
        children.push_back(child);
    }
    for (const auto child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a process met a step of the other cut short, or failed: " << WEXITSTATUS(status) << " problems";
    }
    Handed handed;
    for (const std::string who : {"first", "second"})
        for (int i = 0; i < rounds; ++i)
            handed[platform::Locations::home() + "/Documents/" + who + "-" + std::to_string(i) + ".bin"] =
                ownContent(who, i);
    const auto model = recover();
    ASSERT_TRUE(model);
    EXPECT_EQ(HideService::getHideInfo(model->plistDictonary).size() +
                  HideService::getEncryptInfo(model->plistDictonary).size(),
              2u * rounds);
    for (const auto& problem : checkInvariants(world, handed, false)) ADD_FAILURE() << problem;
}

// A process that holds the vault all the while another waits: the other says so and changes nothing,
// not even the temporaries of the step under way. A vault folder that is a link to the folder is
// held the same: the steps of both reach the folder through it.
void heldElsewhereChangesNothing(bool vaultIsLink) {
    vaulttest::VaultWorld world;
    openVault();
    if (vaultIsLink) {
        const auto real = HideService::vaultFolder() + ".real";
        fs::rename(HideService::vaultFolder(), real);
        fs::create_directory_symlink(real, HideService::vaultFolder());
    }
    const auto path = world.userFile("Documents/file.bin", "the user's file");
    const auto partial = HideService::vaultFolder() + "/.partial-1";
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const HideService::Step step;
        vaulttest::writeFile(partial, "a stored copy being written");
        char byte = step.held() ? 1 : 0;
        (void)!::write(held[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    HideModel model(HideKind::Hide);
    const auto [opened, message] = model.reloadData();
    EXPECT_FALSE(opened);
    EXPECT_EQ(message, HideService::openElsewhere);
    HideService::cleanLeftovers();
    EXPECT_TRUE(fs::exists(partial)) << "the other process's step lost its stored copy";
    const auto result = HideService::addFile(heldModel().plistDictonary, newRecord(path, HideKind::Hide));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, HideService::openElsewhere);
    EXPECT_EQ(readFile(path), "the user's file");
    (void)!::write(release[1], &byte, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(model.reloadData().first) << "the vault opens once the other process let it go";
    EXPECT_TRUE(HideService::addFile(model.plistDictonary, newRecord(path, HideKind::Hide)).ok);
    for (const auto fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
}

TEST(VaultTwoProcesses, AVaultHeldElsewhereIsSaidAndNothingIsChanged) { heldElsewhereChangesNothing(false); }

TEST(VaultTwoProcesses, AVaultFolderThatIsALinkIsHeldAsWell) { heldElsewhereChangesNothing(true); }

// The vault folder replaced by a copy of itself while a step is held at one of its file-system
// steps (moved away and copied back with `cp -a`, as a restore or a sync tool does), at every one:
// meanwhile another process is still kept out, the step then either ends having done nothing more
// and says why, or its work stands whole in the copy; the folder moved away then goes, as the
// tool would drop it, and every file stands once, whole and reachable from the vault in use.
struct HeldOperation {
    const char* name;
    std::function<void(vaulttest::VaultWorld&)> setUp;
    std::function<sweepora::HideResult()> operation;
};

void PrintTo(const HeldOperation& held, std::ostream* out) { *out << held.name; }

const std::string folderReplaced =
    "The vault folder was replaced by another while this step ran (a restore or a sync tool may have put a copy in "
    "its place), so the step was stopped and nothing was removed. Open the hidden items again.";

int heldAt[2], releasedAt[2];

void holdAtChosenStep() {
    if (++stepsReached != stepToStopAt) return;
    char byte = 1;
    (void)!::write(heldAt[1], &byte, 1);
    (void)!::read(releasedAt[0], &byte, 1);
}

enum class Ended { beforeTheStep, done, stopped, otherwise };

Ended replacedAt(const HeldOperation& held, int step) {
    for (auto* ends : {heldAt, releasedAt}) EXPECT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        stepToStopAt = step;
        stepsReached = 0;
        platform::FileSteps::setHook(holdAtChosenStep);
        const auto result = held.operation();
        if (!result.ok) std::cerr << held.name << ", step " << step << ": " << result.message << "\n";
        ::_exit(stepsReached < step ? 0 : result.ok ? 1 : result.message == folderReplaced ? 2 : 3);
    }
    // Only the child's ends: an operation that ends before the step closes them, and the read with it.
    ::close(heldAt[1]);
    ::close(releasedAt[0]);
    const auto vault = HideService::vaultFolder();
    char byte = 0;
    if (::read(heldAt[0], &byte, 1) == 1) {
        fs::rename(vault, vault + ".moved");
        EXPECT_EQ(std::system(("cp -a '" + vault + ".moved' '" + vault + "'").c_str()), 0);
        const HideService::Step other(std::chrono::milliseconds(50));
        EXPECT_FALSE(other.held()) << held.name << ", step " << step << ": another process got in after the swap";
        (void)!::write(releasedAt[1], &byte, 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(heldAt[0]);
    ::close(releasedAt[1]);
    fs::remove_all(vault + ".moved");
    EXPECT_TRUE(WIFEXITED(status)) << held.name << " step " << step;
    return static_cast<Ended>(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
}

class VaultReplaced : public ::testing::TestWithParam<HeldOperation> {};

TEST_P(VaultReplaced, AFolderReplacedUnderAStepStopsItAndEveryFileStandsOnceWhole) {
    const auto& held = GetParam();
    std::map<Ended, int> ended;
    for (int step = 1;; ++step) {
        vaulttest::VaultWorld world;
        held.setUp(world);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << held.name;
        const auto end = replacedAt(held, step);
        // Replaced between a list's save and the next step, the copy holds the list before it: it is
        // asked about as an older copy put back, and the person opens it.
        if (HideModel older(HideKind::Hide); !older.reloadData().first && older.problem == sweepora::ListProblem::older) {
            ASSERT_TRUE(older.acceptOlderList().first);
            ++ended[Ended::otherwise];
        }
        for (const auto& problem : checkInvariants(world, handedFiles(), false))
            ADD_FAILURE() << held.name << ", replaced at step " << step << ": " << problem;
        EXPECT_NE(end, Ended::otherwise) << held.name << ", replaced at step " << step;
        if (end == Ended::beforeTheStep) break;
        ++ended[end];
    }
    std::cout << "[ vault ] " << held.name << ": replaced at " << ended[Ended::done] + ended[Ended::stopped]
              << " steps, stopped at " << ended[Ended::stopped] << ", a list asked about as older at "
              << ended[Ended::otherwise] << "\n";
    EXPECT_GT(ended[Ended::stopped], 0) << held.name << ": no replacement stopped the step";
}

INSTANTIATE_TEST_SUITE_P(
    HeldOperations, VaultReplaced,
    ::testing::Values(
        HeldOperation{"hide a large file", addLarge,
                      [] {
                          return HideService::addFile(heldModel().plistDictonary,
                                                      newRecord(handedFiles().begin()->first, HideKind::Hide));
                      }},
        HeldOperation{"encrypt a large file in place", addLarge,
                      [] {
                          return HideService::addFile(heldModel().plistDictonary,
                                                      newRecord(handedFiles().begin()->first, HideKind::Encrypt));
                      }},
        HeldOperation{"reset both hidden", [](vaulttest::VaultWorld& w) { twoAdded(w, HideKind::Hide, false); },
                      [] { return HideService::deleteFilesOnPlist(heldModel().plistDictonary, entries(HideKind::Hide)); }}),
    nameOf);

// Runs the operation in a child that stops at step `step`; true when it stopped there (false when
// the operation ended before reaching it).
bool crashAt(const Scenario& scenario, int step) {
    const pid_t child = ::fork();
    if (child == 0) {
        stepToStopAt = step;
        stepsReached = 0;
        platform::FileSteps::setHook(stopAtChosenStep);
        scenario.operation();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << scenario.name << " step " << step;
    return WIFEXITED(status) && WEXITSTATUS(status) == crashedExit;
}

// What the recovery after a run of `scenario` left wrong.
std::vector<std::string> problemsAfter(const vaulttest::VaultWorld& world, const Scenario& scenario) {
    auto problems = checkInvariants(world, handedFiles(), scenario.ownSealingReachable);
    if (scenario.encryptsAgain && problems.empty()) problems = encryptAgain(handedFiles());
    if (scenario.besideLookalikes)
        for (const auto& moved : vaulttest::lookalikesMoved(lookalikes())) problems.push_back("moved or changed: " + moved);
    return problems;
}

// One test for each operation, each with its own time limit: together they take longer than one may.
class VaultCrash : public ::testing::TestWithParam<Scenario> {};

TEST_P(VaultCrash, AfterACrashAtEveryStepEveryFileStandsOnceWholeAndReachable) {
    const auto& scenario = GetParam();
    int tried = 0;
    int losses = 0;
    for (int step = 1;; ++step) {
        vaulttest::VaultWorld world;
        scenario.setUp(world);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << scenario.name;
        const bool crashed = crashAt(scenario, step);
        const auto problems = problemsAfter(world, scenario);
        for (const auto& problem : problems) ADD_FAILURE() << scenario.name << ", crash at step " << step << ": " << problem;
        if (!crashed) break;
        ++tried;
        losses += problems.empty() ? 0 : 1;
    }
    std::cout << "[ vault ] " << scenario.name << ": " << tried << " crash points, runs with a loss or a clear copy: "
              << losses << "\n";
    RecordProperty("crash_points", tried);
    RecordProperty("losses", losses);
    EXPECT_GE(tried, 4) << scenario.name << " reaches too few steps to be tested";
    EXPECT_EQ(losses, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, VaultCrash, ::testing::ValuesIn(scenarios()), nameOf);

// The same operations killed (SIGKILL, every thread at once, wherever it is) at moments spread over
// the time one takes, whatever step each thread is in.
class VaultKilled : public ::testing::TestWithParam<Scenario> {};

TEST_P(VaultKilled, AfterAKillAtAnyMomentEveryFileStandsOnceWholeAndReachable) {
    constexpr int kills = 12;
    const auto& scenario = GetParam();
    const auto runChild = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            scenario.operation();
            ::_exit(0);
        }
        return child;
    };
    std::chrono::steady_clock::duration whole{};
    {
        vaulttest::VaultWorld world;
        scenario.setUp(world);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << scenario.name;
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        ::waitpid(runChild(), &status, 0);
        whole = std::chrono::steady_clock::now() - start;
    }
    int killed = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        vaulttest::VaultWorld world;
        scenario.setUp(world);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << scenario.name;
        const pid_t child = runChild();
        std::this_thread::sleep_for(whole * kill / (kills + 1));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        killed += WIFSIGNALED(status) ? 1 : 0;
        const auto problems = problemsAfter(world, scenario);
        for (const auto& problem : problems) ADD_FAILURE() << scenario.name << ", kill " << kill << ": " << problem;
    }
    std::cout << "[ vault ] " << scenario.name << ": " << killed << " killed of " << kills << "\n";
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, VaultKilled, ::testing::ValuesIn(scenarios()), nameOf);

}  // namespace
