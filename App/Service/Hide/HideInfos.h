#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Service/Hide/HideKind.h"
#include "Platform/Foundation/PlistValue.h"

namespace sweepora {

// One entry of the hide list: one hidden or encrypted file. Records are shared, never copied.
struct HideInfo {
    HideInfo(std::int64_t finder, HideType type, std::string title, std::string originalPath,
             std::string encryptPath, HideKind kind, std::string label, int state, bool showOrHide,
             std::int64_t finderInDB);

    std::int64_t finder;       // the entry's key in the collection of its kind
    HideType type;
    std::string title;
    std::string originalPath;  // where the file lived, and where it returns
    std::string encryptPath;   // the stored copy (Hide) or the file itself (Encrypt)
    HideKind kind;
    std::string label;
    int state;                 // check state of the row: 1 on, 0 off
    bool showOrHide;           // true while the file is hidden or encrypted
    std::int64_t finderInDB;   // the key the entry was added under

    // An entry is named by its kind and its key together: two collections both have a key "0".
    bool operator==(const HideInfo& other) const { return kind == other.kind && finder == other.finder; }
};

using HideInfoRef = std::shared_ptr<HideInfo>;

// The entries of one kind that carry one label.
struct HideLabelInfo {
    std::int64_t finder;  // position among the kind's stored labels
    std::string label;
    std::vector<HideInfoRef> hideInfo;
    HideKind kind;
};

// The entries of one kind that have one file type.
struct HideTypeInfo {
    std::int64_t finder;  // 0 file, 1 music, 2 video
    HideType type;
    std::vector<HideInfoRef> hideInfo;
    HideKind kind;
    int status = 0;       // check state of the type's row: 1 all, 0 none, -1 some
};

using HideLabelInfoRef = std::shared_ptr<HideLabelInfo>;
using HideTypeInfoRef = std::shared_ptr<HideTypeInfo>;

// Why a list that stands did not open, where the user can decide what to do: both list files are
// damaged (the list can be made again from the stored copies), or the list is older than the
// newest this vault has had (it can be accepted as the newest).
enum class ListProblem { none, damaged, older };

// The decrypted list of one kind with its records and groups, reloaded from the list file on demand.
class HideModel {
public:
    explicit HideModel(HideKind kind) : kind(kind) {}

    // Decrypts the list again and rebuilds records and groups; on failure the model keeps what it
    // held. Gives the success flag and the message of HideService::decryptPlist.
    std::pair<bool, std::string> reloadData();
    // The same, accepting a list older than the newest this vault has had as the newest.
    std::pair<bool, std::string> acceptOlderList();

    platform::PlistValue plistDictonary;  // the clear list, only ever in memory
    std::string notice;                   // what the last reload has to tell the user, "" mostly
    ListProblem problem = ListProblem::none;  // why the last reload failed, when the user can act on it
    std::vector<HideInfoRef> infos;
    std::vector<HideLabelInfoRef> labelInfos;
    std::vector<HideTypeInfoRef> typeInfos;
    HideKind kind;
};

}  // namespace sweepora
