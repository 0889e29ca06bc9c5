#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Service/Hide/HideInfos.h"
#include "Platform/Foundation/PlistValue.h"
#include "Platform/System/Sealing.h"

namespace sweepora {

// A success flag and an English message, "" on success.
struct HideResult {
    bool ok = false;
    std::string message;
    // A file of ours that the vault's key does not open: it may be taken back with its own passcode.
    bool needsOwnPasscode = false;
    std::string filling{};  // what takes the place of "%@" in the message: a path
};

// The file hider's engine: the encrypted hide list in the vault folder and the files it records.
// One operation at a time, in one process at a time: whoever calls it holds a `Step` (the hide
// flows, the passcode's confirmation and the previews run their steps on a queue of their own, the
// label sheet on the main thread), and every operation that reads or changes the vault takes one
// of its own within it. Nothing works without the passcode the user set: there is no built-in one,
// which, the same in every copy of the program, would open every vault set up with it. Every file-system step is ordered so that a crash at any point leaves each
// file recoverable and no clear copy outside its original path (docs/ARCHITECTURE.md, "Vault").
class HideService {
public:
    // Held for one operation on the vault. A second one of this process waits until the first ends;
    // the first of this process takes the vault folder's lock, waiting `wait` for another process
    // that holds it, and the steps within it share it. A step without the lock touches nothing.
    class Step {
    public:
        Step() : Step(defaultWait) {}
        explicit Step(std::chrono::milliseconds wait);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // Whether the vault is this process's: false when another process held it all the wait, or
        // when what stands at the lock's or the folder's place keeps it from being locked.
        bool held() const;
        // Why not held, as an operation's answer.
        HideResult refusal() const;
        static constexpr std::chrono::milliseconds defaultWait{5000};
    };
    // Why an operation did nothing: another process held the vault.
    static const char* const openElsewhere;
    // Whether `message` says that an operation could not take the vault (openElsewhere among them).
    static bool refusedStep(const std::string& message);

    // Places: the vault is <application support>/<bundle identifier>, private to the user.
    static std::string vaultFolder();
    static std::string hidePath();        // the encrypted list "hide"
    static std::string hideTempPath();    // "tempHide.plist": the next list, encrypted, while it is saved
    static std::string hideBackupPath();  // the list before the last save
    static std::string previewFolder();   // clear preview copies, emptied at start-up and on close

    // Makes the vault's key from the passcode, which is not kept; clearPassword wipes the key, at
    // once or, while a step runs (the window closed meanwhile), when it ends. Either never waits.
    static void setPassword(std::string_view passcode);
    static void clearPassword();
    static bool hasPassword();  // whether a key is held
    // The Argon2id cost of a new list (the cost of an existing list is read from it); setKeyCost
    // (tests, benches) also makes its cost one that a header may ask for.
    static platform::KeyCost keyCost();
    static void setKeyCost(const platform::KeyCost& cost);

    // The list file.
    static bool hadHidePlist();
    // Whether a vault with a passcode stands: its list, the backup or a stored copy (the lists may
    // have been lost); its passcode is asked rather than a new one.
    static bool hadVault();
    // Creates the vault folder and the first list, encrypted from the bundle's template. On any
    // failure what it wrote is removed again, so no half-made list can lock the user out. A list that
    // another process made first is kept, and opened with this passcode.
    static HideResult createHidePlist();
    // Encrypts the whole clear list `bytes` and puts it in place of the list file atomically,
    // keeping the previous list as the backup: with a single file, one damaged byte would lose the
    // record of every hidden file and so the files themselves.
    static HideResult encryptPlist(std::string_view bytes);
    struct Decrypted {
        bool ok = false;
        std::optional<platform::PlistValue> dictionary;
        std::string message;
        std::string notice;  // for the user even on success: the backup was opened instead
        ListProblem problem = ListProblem::none;
    };
    // Decrypts the list in memory (a clear copy on disk, even for a moment, would leave the names and
    // places of every hidden file readable there, and after a crash for good): the newer of the list file and the backup that open (the backup
    // said in `notice`, as is a damaged salt put right). A list older than the newest this vault has
    // had, or one the settings know nothing of, is refused; both files damaged are said as such
    // (`problem`).
    static Decrypted decryptPlist();
    // The same, but a list older than the newest is accepted and remembered as the newest.
    static Decrypted acceptOlderList();
    // Replaces both damaged list files with a new empty list under the vault's salt; the stored
    // copies are then listed again by checkVault. Only with a passcode that opened a file of the vault.
    static HideResult rebuildList();
    static HideResult checkPassword();
    // Saves `dictionary` as the list (XML property list, encrypted).
    static HideResult saveList(const platform::PlistValue& dictionary);

    // Reading the list into records and groups.
    static std::vector<HideInfoRef> getHideInfo(const platform::PlistValue& dict);
    static std::vector<HideInfoRef> getEncryptInfo(const platform::PlistValue& dict);
    static std::pair<std::vector<HideLabelInfoRef>, std::vector<HideTypeInfoRef>> filter(
        const platform::PlistValue& dict, const std::vector<HideInfoRef>& infos, HideKind kind);

    // Labels.
    static std::vector<std::string> getHideLabelInfo(const platform::PlistValue& dict);
    static std::vector<std::string> getEncrpytLabelInfo(const platform::PlistValue& dict);
    static HideResult addLabelToHideLabel(platform::PlistValue& oldDictionary, const std::string& label);
    static HideResult addEncryptToHideLabel(platform::PlistValue& oldDictionary, const std::string& label);

    // Taking a file in. checkFile: true when no entry of either kind has `path` as its original path.
    static bool checkFile(const std::string& path, const platform::PlistValue& dict);
    // Why the item at `path` cannot be hidden or encrypted ("" when it can): links, folders, other
    // non-regular files, files with several hard links, files of the vault, files already ours.
    static std::string checkCandidate(const std::string& path);
    // Hides (kind Hide: moved into the vault, encrypted) or encrypts in place (kind Encrypt) the file
    // at newFile.originalPath and adds its entry. The entry is saved only once the encrypted copy is
    // durable and verified, and the original is removed only after that; any failure leaves the
    // original where it was and the list as it was (an entry saved first, whose file step then failed,
    // would call protected a file still in clear). The entry's type is learnt from the file once
    // its times are sealed (newFile.type is not read).
    static HideResult addFile(platform::PlistValue& oldDictionary, const HideInfo& newFile);
    // Takes back a file encrypted in place at newFile.originalPath under another key (its vault and
    // settings lost): the key is made from `passcode` for the file's own header, of a cost the vault
    // accepts, and must open the file as sealed at that very path. The file is then decrypted where it
    // lies and, by newFile.kind, encrypted again in place or hidden with the vault's key, and listed.
    // A wrong passcode changes nothing.
    static HideResult takeBack(platform::PlistValue& oldDictionary, const HideInfo& newFile,
                               const platform::SecretText& passcode);
    // Moves the entry's file to the state newFile.showOrHide names (true: hidden or encrypted, false:
    // shown in clear) and records it. A failure changes neither the files nor the list.
    static HideResult updateHideShowStatus(platform::PlistValue& oldDictionary, const HideInfo& newFile);
    // Records newFile.showOrHide as the entry's "isShow" and saves the list.
    static HideResult updateFileOnPlist(platform::PlistValue& oldDictionary, const HideInfo& newFile);
    // Reset: gives each entry's file back in clear (at its original path, or a free name beside it)
    // and removes the entries whose file came back; both collections are renumbered and saved. Files
    // that stay protected make it a failure that says how many (`filling`), naming a full disk.
    static HideResult deleteFilesOnPlist(platform::PlistValue& oldDictionary, const std::vector<HideInfoRef>& hideInfos);
    // Removes one entry without touching its file.
    static HideResult deleteFileOnPlist(platform::PlistValue& oldDictionary, const HideInfo& deleteFile, HideKind kind);
    // A free stored-copy path in the vault: "<vault>/<n>", n from 1 to 10000000.
    static std::string freeStoredCopyPath();
    // Where a reset puts a file whose original path is taken: "<base> <i>.<ext>" beside it.
    static std::string freeRestorePath(const std::string& originalPath);

    // Preview copies: a clear copy of the entry's file in the private preview folder, under a name of
    // its own; nothing when it cannot be made, with why in `why` when the user can act on it.
    static std::optional<std::string> makePreview(const HideInfo& info, std::string* why = nullptr);
    static void removeTempPath();

    // Start-up: removes unfinished saves and steps and empties the preview folder. Needs no passcode.
    static void cleanLeftovers();
    // Removes the temporary files of saves and steps cut short: the vault's and the settings'.
    static void removeTemporaries();
    struct UnlistedCopy {
        std::string storedPath;
        std::string originalPath;  // as sealed into it
    };
    struct VaultReport {
        std::vector<UnlistedCopy> unlistedCopies;  // stored copies no entry names, recoverable
        // Stored copies kept as they are but not listed: sealed under another key or unreadable
        // (originalPath ""), or an older copy of a file listed or listed again. None is removed.
        std::vector<UnlistedCopy> keptApart;
        std::vector<std::string> repaired;         // files whose interrupted step was settled
    };
    // With the list open: removes the temporaries, leads each hidden entry to the stored copy sealed
    // from its path (copies swapped by hand), finishes or rolls back the steps that a crash cut
    // short, so that one whole copy of every file stands (where its entry says, or at its own path
    // when the entry was never saved), settles each entry to where its file is (a shown entry whose
    // file is sealed again, a hidden one whose stored copy is gone and whose file stands clear: an
    // older list) and finds stored copies that no entry names. Saves the list when it held
    // unfinished steps or an entry changed.
    static VaultReport checkVault(platform::PlistValue& dict);
    // Gives an unlisted copy an entry again (kind Hide, hidden) under the path sealed into it.
    static HideResult relistCopy(platform::PlistValue& oldDictionary, const UnlistedCopy& copy);
    // The same for many, with one save; gives how many were listed (none when the save failed).
    static std::size_t relistCopies(platform::PlistValue& oldDictionary, const std::vector<UnlistedCopy>& copies);
};

}  // namespace sweepora
