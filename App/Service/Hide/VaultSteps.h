#pragma once
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "App/Service/Hide/HideService.h"
#include "App/Service/Hide/ListEntries.h"
#include "Platform/Foundation/PlistValue.h"

namespace sweepora::vault {

// Changes the held list for a step that has made its files durable; the list is then saved, and
// a failed save puts the list back and undoes the files.
using Record = std::function<void(platform::PlistValue& dict, const std::string& clearPath)>;

// A step that found no room on the disk (nothing was done), and the errors that say so.
extern const HideResult noRoom;
bool isNoRoom(std::error_code error);

// The vault folder as the step that holds it reaches it: a path in it is reached through the
// folder locked (its descriptor), whatever the name reaches now; any other path as it is.
std::string reached(const std::string& path);
// The vault folder the calling thread's step locked, open; -1 when it holds none.
int heldFolder();
// Whether the folder the step locked is still the one the vault's name reaches. Once it is not (a
// restore or a sync put another in its place), the step removes, replaces and lists nothing more,
// and says why (`folderReplaced`).
bool folderKept();
bool folderWasReplaced();
extern const HideResult folderReplaced;
// A step's failure: `folderReplaced` instead when the folder was replaced meanwhile.
HideResult stepFailed(const HideResult& otherwise);
// The changes of a step, on the folder it locked; none once that folder was replaced.
std::error_code removeFile(const std::string& path);
std::error_code renameNoReplace(const std::string& from, const std::string& to);
// Removes what the step itself made and must take back (a copy being written, a clear or sealed file
// beside its place), replaced folder or not: the file it was made from still stands.
std::error_code removeOwnTemporary(const std::string& path);
std::error_code renameReplacing(const std::string& from, const std::string& to);

// A step's temporaries beside a user's file are known by their records in the list, never by their
// names: each has a fresh short name and is recorded (name and identity) in a save before it holds
// anything. Every step that records drops the records whose files went since.
void recordTemporaries(platform::PlistValue& dict, const std::vector<list::Temporary>& temporaries);
// Whether the file at the temporary's name is still the one recorded.
bool standsAsRecorded(const list::Temporary& temporary);
// Makes an empty temporary of `role` beside `of` (not yet recorded).
std::error_code makeTemporary(const std::string& of, list::TemporaryRole role, list::Temporary& made);
// Removes the temporary while it is the file recorded, replaced folder or not.
std::error_code removeTemporary(const list::Temporary& temporary);
// Renames the temporary to `to` while it is the file recorded, never over what stands there or,
// `replacing`, in its place: a file swapped in for it never keeps `to` (SealedFiles::placeTemporary).
std::error_code placeTemporary(const list::Temporary& temporary, const std::string& to, bool replacing);

// A fresh name for a stored copy being written in the vault.
std::string partialPath();

// Seals `original` into the vault at `stored` (checked as it is written), records, and only then
// removes the original.
HideResult hideIntoVault(platform::PlistValue& dict, const std::string& original, const std::string& stored,
                         const Record& record);
// Seals `original` beside itself (checked as it is written), records, and only then renames it over
// the original. A file no entry names yet is first marked unfinished in the list, so that a crash
// leaves nothing behind that the start-up check cannot find.
HideResult encryptInPlace(platform::PlistValue& dict, const std::string& original, bool newEntry, const Record& record);
// One file to give back in clear, from its stored copy (`stored`, or `original` itself when it is
// encrypted in place); `record` is handed where the file goes, and `result` says how it went.
struct Showing {
    std::string stored;
    std::string original;
    Record record;
    HideResult result{};
};
// Decrypts the stored copy of each file sealed from its `original` beside `original` (or beside a
// free name when that is taken; in place, beside the file itself), records, renames it into place
// and only then removes the stored copy. Files go in batches: the clear copies of a batch are made,
// one save records them all, then they are renamed; a save without room records the first half and
// gives back the room of the second half's copies, so what fits comes back. A file encrypted in
// place but not sealed is refused as damaged, and any failure leaves its file protected and its
// entry as it was.
void showAll(platform::PlistValue& dict, std::vector<Showing>& files);
// showAll for one file.
HideResult showFromVault(platform::PlistValue& dict, const std::string& stored, const std::string& original,
                         const Record& record);
HideResult decryptInPlace(platform::PlistValue& dict, const std::string& original, const Record& record);
// Decrypts `original`, sealed at that path under a key that is not the vault's, where it lies, so
// that it can be encrypted again with the vault's key; the path stays marked unfinished until then.
// A failure leaves the file and the list as they were.
HideResult decryptOwnSealing(platform::PlistValue& dict, const std::string& original, const platform::SealKey& key);

}  // namespace sweepora::vault
