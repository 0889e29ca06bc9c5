/*
 * Finds files and folders big enough to be worth comparing and hands them, grouped by size, to
 * `analysisDataForDuplicate`. `scanDuplicate` chooses the kind of scan by version, and the scan
 * runs as two blocks on the given queue: the first walks the tree and builds nodes, the second
 * sorts them into the size table. During the walk one filter judges items without changing state,
 * then admits them in walk order and remembers what it took. The walked tree travels on with the
 * nodes, so that folders can be compared without being read again. The remaining functions
 * classify files by MIME type and hold the scan folder and size limit.
 */
#include "App/Service/Finders/DuplicateService.h"

#include <algorithm>
#include <limits>
#include <chrono>
#include <unordered_map>
#include <utility>

#include "App/Service/Finders/DuplicateMembers.h"
#include "App/Service/Finders/ScanFolderSetting.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Scan/TypeDescriptions.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Imaging/FileType.h"
#include "Platform/System/Digest.h"

namespace sweepora {

namespace {

// `rawValue` and `kind` both read this table, so a kind survives the trip to its string and back.
// The match is exact: "Picutre" gives `image`, another spelling gives no kind.
constexpr std::array<std::pair<DuplicateService::Kind, std::string_view>, 6> rawValues{{
    {DuplicateService::Kind::media, "Medias"},
    {DuplicateService::Kind::image, "Picutre"},
    {DuplicateService::Kind::documents, "Documents"},
    {DuplicateService::Kind::other, "Other"},
    {DuplicateService::Kind::file, "File"},
    {DuplicateService::Kind::folder, "Folder"},
}};

// Compared as whole strings, so "text/html" is no document and a type with parameters after it
// does not match either.
constexpr std::array<std::string_view, 9> documentTypes{
    "text/plain",         "text/markdown",        "text/csv",
    "text/rtf",           "application/rtf",      "application/pdf",
    "application/msword", "application/epub+zip", "application/x-mobipocket-ebook"};

// Compared as prefixes: "application/vnd.ms-excel" matches through "application/vnd.ms-". The
// closing dash or dot belongs to the prefix and keeps it from matching a longer word.
constexpr std::array<std::string_view, 5> documentFamilies{
    "application/vnd.ms-",                         // Excel, PowerPoint, Word macro formats
    "application/vnd.openxmlformats-officedocument.",
    "application/vnd.oasis.opendocument.",
    "application/vnd.apple.",                      // Pages, Numbers, Keynote
    "application/x-iwork-",
};

// Built on the first call, which C++ guards against concurrent callers. `scanPath` and
// `setScanPath` share this one object.
ScanFolderSetting& chosenFolder() {
    static ScanFolderSetting chosen(platform::Locations::home);
    return chosen;
}

// An entry counts anywhere in the name, with case respected: an entry "abc" would also rule out
// "xabcy". Short entries therefore exclude a lot.
bool containsBackListEntry(std::string_view name) {
    for (auto entry : DuplicateService::Back_List)
        if (name.find(entry) != std::string_view::npos) return true;
    return false;
}

// Trailing slashes are dropped first, so "/a/b/" gives "b" and not an empty name. For "/" itself
// the result is empty.
std::string_view lastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Pieces of `path` split at "/", counting a trailing "/" for a folder.
int64_t pathLevel(std::string_view path, bool isFolder) {
    // A folder gets the same level with or without its trailing slash: "/a/b/" has 3 slashes, plus
    // 1 is 4; "/a/b" has 2, plus 1, plus 1 for the folder is 4.
    const auto slashes = std::count(path.begin(), path.end(), '/');
    return static_cast<int64_t>(slashes) + 1 + (isFolder && !path.ends_with('/') ? 1 : 0);
}

// The walk's judge of one item, and the part of the decision that depends on what the walk met
// before (a file reached twice), taken in walk order. Files it takes become the walker's nodes;
// folders it admits it makes into nodes itself, with the sizes the walk measured, and the walk goes
// on inside them.
class CandidateFilter {
public:
    // Keeps a reference to the tree that the walk is still filling, so the tree must outlive the
    // filter and `admit` sees what has been walked so far.
    CandidateFilter(bool regular, DuplicateService::Progress progress, const FinderWalk::Tree& tree)
        : regular_(regular), progress_(std::move(progress)), tree_(tree) {}

    // Each file admitted keeps what it was when scanned, written on all cores after the walk.
    void recordFiles() {
        // The pointers in `taken_` are raw, so this has to run while the nodes are still owned
        // elsewhere. Each index writes to its own node, which needs no lock.
        FinderWalk::parallelFor(taken_.size(), [this](std::size_t i) {
            DuplicateMembers::recordFile(*taken_[i].first, taken_[i].second);
        });
        taken_ = {};
    }

    // The folders admitted with a size, as nodes in walk order, made on all cores.
    std::vector<DetailInfoPtr> folders() const {
        // Sized beforehand so that each thread fills its own slot; the order then follows
        // `offers_`, however the threads finish.
        std::vector<DetailInfoPtr> nodes(offers_.size());
        FinderWalk::parallelFor(offers_.size(), [&](std::size_t i) { nodes[i] = folderNode(offers_[i], i); });
        return nodes;
    }

    // Safe on many threads at once: reads only settings and the item. Every folder is walked for
    // files; only those within the depth rule may be offered as folder copies: pruning a folder past
    // it would hide every copied file deeper down, and the scan would report no copies where there are.
    FinderWalk::Verdict judge(const URLResourceValues& values, int level, bool removable) const {
        using Verdict = FinderWalk::Verdict;
        // Comes first, so a link is neither entered as a folder nor taken as a file.
        if (values.all().isSymbolicLink) return Verdict::skip;
        const auto path = values.path();
        // An item of unknown kind is checked against the list as if it were a folder, while the
        // test below does not enter it. A known file is not held back by its name.
        if (path && values.isDirectory().value_or(true) && containsBackListEntry(lastComponent(*path)))
            return Verdict::skip;
        if (values.isDirectory().value_or(false)) {
            // The limit is half the path's own level, rounded down. For "/a/b/c/d" the level is 6,
            // so the folder is offered at walk levels 1 to 3 and merely entered at level 4.
            const bool shallow = path && level > 0 && level <= pathLevel(*path, true) / 2;
            return shallow ? Verdict::offer : Verdict::enter;
        }
        // A FIFO, socket or device is never a candidate: reading one for its contents could block the
        // scan or read a device.
        if (!values.isRegularFile().value_or(false)) return Verdict::skip;
        // A missing size counts as 0 and so passes only when the limit is 0 or less.
        return values.fileSize().value_or(0) >= DuplicateService::limitBytes() && mayOffer(removable) ? Verdict::take
                                                                                                      : Verdict::skip;
    }

    // Changes the filter's state, unlike `judge`, and its result depends on the order of calls:
    // the first path to reach an item wins.
    bool admit(const URLResourceValues& values, FinderWalk::Verdict verdict, DetailInfo* node) {
        if (!seen_.firstVisit(values)) return false;  // a file linked twice, a folder mounted twice: first place only
        if (node) {
            const auto& record = values.all();
            // The identity comes from the values the walk read, not from a later look at the disk,
            // so a change made since then shows up as a difference.
            taken_.emplace_back(node, platform::ItemIdentity::of(record));
        }
        if (verdict == FinderWalk::Verdict::offer) {
            const std::string where = values.path().value_or("");
            const FinderWalk::Folder* folder = tree_.folderAt(where);
            const int64_t size = folder ? folder->size : 0;
            // The separate test for more than 0 matters when the limit is 0 or negative: empty
            // folders would otherwise be offered, all with the same size.
            if (folder && size >= DuplicateService::limitBytes() && size > 0 && mayOffer(folder->removable)) {
                offers_.push_back({values.localizedName().value_or(FolderServices::defaultTitle), where, size,
                                   values.isPackage().value_or(false), values.isHidden().value_or(false),
                                   folder->removable, platform::ItemIdentity::of(values.all())});
                postToMain(progress_, where, int64_t{0});
            }
        }
        // A folder too small to be offered still counts as admitted; false is kept for repeat
        // visits.
        return true;
    }

private:
    // A regular scan takes only what is removable; the other scan takes items either way.
    bool mayOffer(bool removable) const { return !regular_ || removable; }

    // Holds copies of everything a node needs, so nodes can be made on other threads after the
    // walk's values are gone.
    struct Offer {
        std::string title, path;
        int64_t size;
        bool isPackage, isHidden, removable;
        platform::ItemIdentity scanned;
    };

    // `index` is the place among the offered folders, starting at 0, not the position in the
    // joined list that `scan` builds.
    static DetailInfoPtr folderNode(const Offer& offer, std::size_t index) {
        return DetailInfo::make({
            .state = 0,
            .findex = static_cast<int64_t>(index),
            .title = offer.title,
            .icon = ImageRef::iconForFile(offer.path),
            .size = offer.size,
            .kind = offer.isPackage ? DetailKind::Package : DetailKind::Folder,
            .date = std::chrono::system_clock::now(),
            .url = platform::URL::fileURLWithPath(offer.path),
            .description = typeDescriptions::ofFolder(),
            .isHidden = offer.isHidden,
            .canModify = offer.removable,
            .scanned = offer.scanned,
        });
    }

    bool regular_;
    DuplicateService::Progress progress_;
    const FinderWalk::Tree& tree_;
    FinderWalk::SeenFiles seen_;
    std::vector<std::pair<DetailInfo*, platform::ItemIdentity>> taken_;
    std::vector<Offer> offers_;
};

// Returns at once. The block copies the callbacks and settings it needs, because the arguments are
// gone by the time it runs.
void scan(FeatureInfo featureInfo, bool regular, DuplicateService::Progress progress,
          DuplicateService::ShowPercent showPercent, DuplicateService::SingleDone singleDone,
          DuplicateService::Done done, platform::DispatchQueue dispatch) {
    dispatch.async([=]() mutable {
        // Read when the block runs and kept as a copy: a folder chosen before that moment counts,
        // a later choice does not disturb this scan.
        const std::string folder = regular ? DuplicateService::scanRegularPath() : DuplicateService::scanPath();
        const auto items = FinderWalk::topLevelItems(folder, progress);
        // Shared ownership, because the second block and the analysis use the tree after this
        // block has ended.
        auto tree = std::make_shared<FinderWalk::Tree>();
        CandidateFilter filter(regular, progress, *tree);
        auto nodes = FinderWalk::treeWalk(
            items, FinderWalk::walkKeys(), {.skipsHiddenFiles = true, .skipsPackageDescendants = true},
            featureInfo.finder, progress, showPercent,
            [&filter](const URLResourceValues& values, int level, bool removable) {
                return filter.judge(values, level, removable);
            },
            [&filter](const URLResourceValues& values, FinderWalk::Verdict verdict, DetailInfo* node) {
                return filter.admit(values, verdict, node);
            },
            [&singleDone] {
                if (singleDone) singleDone(-1, 0);
            },
            *tree);
        // Both filter steps must finish in this block: the filter is local to it, and its tree
        // reference is not used once the tree has been moved into the next block.
        filter.recordFiles();
        const auto folders = filter.folders();
        nodes.insert(nodes.end(), folders.begin(), folders.end());
        // The tree becomes const here: from now on it is read, not added to.
        dispatch.async([=, nodes = std::move(nodes),
                        walked = std::shared_ptr<const FinderWalk::Tree>(std::move(tree))]() mutable {
            DuplicateService::SizeTable sizes;
            for (auto& node : nodes) {
                // Read before the move, which leaves `node` empty. Files and folders share one
                // table, so a file and a folder of 4096 bytes land in the same entry, files first.
                const int64_t size = node->size;
                sizes[size].push_back(std::move(node));
            }
            if (progress) progress(SwitchLanguageService::getLocalString("Sorting Data"), 0);
            DuplicateService::analysisDataForDuplicate(std::move(sizes), std::move(featureInfo), std::move(progress),
                                                       std::move(showPercent), std::move(singleDone), std::move(done),
                                                       dispatch, std::move(walked));
        });
    });
}

bool isDocument(std::string_view mimeType) {
    for (auto type : documentTypes)
        if (mimeType == type) return true;
    for (auto family : documentFamilies)
        if (mimeType.starts_with(family)) return true;
    return false;
}

}  // namespace

std::string_view DuplicateService::rawValue(Kind kind) {
    for (const auto& [candidate, raw] : rawValues)
        if (candidate == kind) return raw;
    // Reached for a value outside the table; the empty view then means no string.
    return {};
}

std::optional<DuplicateService::Kind> DuplicateService::kind(std::string_view rawValue) {
    for (const auto& [candidate, raw] : rawValues)
        if (raw == rawValue) return candidate;
    return std::nullopt;
}

// The setting counts KiB, so 100 gives 102400 bytes. Values too large to multiply are held at the
// ends of the range, since signed overflow is undefined: 9007199254740992 times 1024 would be one
// more than the largest `int64_t`.
int64_t DuplicateService::limitBytes() {
    constexpr int64_t factor = 1024;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    // Relaxed order is enough, as the number is used alone and no other data depends on when it
    // was written.
    const int64_t kib = limitSize.load(std::memory_order_relaxed);
    if (kib > most / factor) return most;
    if (kib < least / factor) return least;
    return kib * factor;
}

// The groups do not overlap, so the order of the tests does not change the answer. Whatever
// matches none, such as "text/html" or an archive, is `other`; `file` is not returned from here.
DuplicateService::Kind DuplicateService::kindOfMimeType(std::string_view mimeType) {
    if (mimeType == "inode/directory") return Kind::folder;
    if (mimeType.starts_with("audio/") || mimeType.starts_with("video/")) return Kind::media;
    if (isDocument(mimeType)) return Kind::documents;
    if (mimeType.starts_with("image/")) return Kind::image;
    return Kind::other;
}

DuplicateService::Kind DuplicateService::kindOfFile(const std::string& path) {
    return kindOfMimeType(platform::FileType::mimeType(path));
}

std::string DuplicateService::scanPath() { return chosenFolder().get(); }

void DuplicateService::setScanPath(std::string path) { chosenFolder().set(std::move(path)); }

// Fixed to the documents folder, so `setScanPath` has no effect on a regular scan.
std::string DuplicateService::scanRegularPath() { return platform::Locations::documents(); }

void DuplicateService::scanDuplicate(FeatureInfo featureInfo, std::string_view version, Progress progress,
                                     ShowPercent showPercent, SingleDone singleDone, Done done,
                                     platform::DispatchQueue dispatch) {
    // Set before the version is looked at, on the caller's thread, so the state already reads as
    // started when this function returns, unless the queued work has moved it on.
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro") {
        scanProDuplicate(std::move(featureInfo), std::move(progress), std::move(showPercent), std::move(singleDone),
                         std::move(done), std::move(dispatch));
    } else if (version == "regular") {
        scanRegularDuplicate(std::move(featureInfo), std::move(progress), std::move(showPercent),
                             std::move(singleDone), std::move(done), std::move(dispatch));
    } else {
        // Nothing is looked for, but the scan still ends: a screen showing it as running would wait
        // for an end that never came.
        analysisDataForDuplicate({}, std::move(featureInfo), {}, {}, {}, std::move(done), std::move(dispatch));
    }
}

void DuplicateService::scanProDuplicate(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                        SingleDone singleDone, Done done, platform::DispatchQueue dispatch) {
    scan(std::move(featureInfo), false, std::move(progress), std::move(showPercent), std::move(singleDone),
         std::move(done), std::move(dispatch));
}

void DuplicateService::scanRegularDuplicate(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                            SingleDone singleDone, Done done, platform::DispatchQueue dispatch) {
    scan(std::move(featureInfo), true, std::move(progress), std::move(showPercent), std::move(singleDone),
         std::move(done), std::move(dispatch));
}

// The disk is asked only when the path has no trailing slash. An existing folder "/a/b" gives 4
// and a file at "/a/b" gives 3; no path at all gives 0.
int64_t DuplicateService::calculationPathLevel(const std::optional<std::string>& path) {
    if (!path) return 0;
    return pathLevel(*path, !path->ends_with('/') && platform::FileManager::isDirectory(*path));
}

// The digest is SHA-1, despite the name. Data of 4294967295 bytes or more and a failed digest both
// give an empty string, so two empty results do not mean equal data.
std::string DuplicateService::dataConversionToMD5String(std::string_view data) {
    if (data.size() >= 4'294'967'295u) return "";
    return platform::Digest::ofBytes(platform::DigestAlgorithm::sha1, data).value_or("");
}

// True means the item may stay. Just the last component is examined, so an entry in a parent
// folder's name does not count here.
bool DuplicateService::duplicateFilter(const platform::URL& pr) { return !containsBackListEntry(pr.lastPathComponent()); }

}  // namespace sweepora
