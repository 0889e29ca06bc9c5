#include "App/Service/Finders/DuplicateService.h"

#include <algorithm>
#include <cstdio>
static double tnow(){return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();}
#include <limits>
#include <chrono>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "App/Service/Scan/MainQueuePost.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Imaging/FileType.h"
#include "Platform/System/Digest.h"

namespace sweepora {

namespace {

constexpr std::array<std::pair<DuplicateService::Kind, std::string_view>, 6> rawValues{{
    {DuplicateService::Kind::media, "Medias"},
    {DuplicateService::Kind::image, "Picutre"},
    {DuplicateService::Kind::documents, "Documents"},
    {DuplicateService::Kind::other, "Other"},
    {DuplicateService::Kind::file, "File"},
    {DuplicateService::Kind::folder, "Folder"},
}};

constexpr std::array<std::string_view, 9> documentTypes{
    "text/plain",         "text/markdown",        "text/csv",
    "text/rtf",           "application/rtf",      "application/pdf",
    "application/msword", "application/epub+zip", "application/x-mobipocket-ebook"};

constexpr std::array<std::string_view, 5> documentFamilies{
    "application/vnd.ms-",                         // Excel, PowerPoint, Word macro formats
    "application/vnd.openxmlformats-officedocument.",
    "application/vnd.oasis.opendocument.",
    "application/vnd.apple.",                      // Pages, Numbers, Keynote
    "application/x-iwork-",
};

const ResourceKeys walkKeys{ResourceKey::localizedName, ResourceKey::fileSize,    ResourceKey::effectiveIcon,
                            ResourceKey::isRegularFile, ResourceKey::isDirectory, ResourceKey::isPackage,
                            ResourceKey::isHidden,      ResourceKey::path};

struct ChosenFolder {
    std::mutex lock;
    std::optional<std::string> path;
};

ChosenFolder& chosenFolder() {
    static ChosenFolder chosen;
    return chosen;
}

bool containsBackListEntry(std::string_view name) {
    for (auto entry : DuplicateService::Back_List)
        if (name.find(entry) != std::string_view::npos) return true;
    return false;
}

std::string_view lastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Total bytes below every folder inside `item`, from one walk: the candidate test needs the size of
// each folder it meets, and measuring each folder on its own would walk every subtree again for
// every folder above it.
void measureFolders(const std::string& item, std::unordered_map<std::string, int64_t>& sizes) {
    struct Open {
        std::string path;
        int level;
        int64_t size;
    };
    std::vector<Open> open;
    const auto close = [&](int level) {
        while (!open.empty() && open.back().level >= level) {
            Open done = std::move(open.back());
            open.pop_back();
            if (!open.empty()) open.back().size += done.size;
            sizes[std::move(done.path)] = done.size;
        }
    };
    platform::DirectoryEnumerator walk(item);
    while (auto entry = walk.nextObject()) {
        close(walk.level());
        if (entry->values.isDirectory)
            open.push_back({std::move(entry->path), walk.level(), 0});
        else if (!open.empty())
            open.back().size += entry->values.fileSize.value_or(0);
    }
    close(0);
}

// The walk's judge of one item. Files it accepts become the walker's nodes; folders it accepts it
// makes into nodes itself, with the sizes measured beforehand, and lets the walker go on inside.
class CandidateFilter {
public:
    CandidateFilter(bool regular, DuplicateService::Progress progress)
        : regular_(regular), progress_(std::move(progress)) {}

    void measure(const std::vector<platform::URL>& items) {
        for (const auto& item : items) measureFolders(item.path(), folderSizes_);
    }

    std::vector<DetailInfoPtr>& folders() { return folders_; }

    bool operator()(const URLResourceValues& values, platform::DirectoryEnumerator* enumerator) {
        if (values.all().isSymbolicLink) return false;
        const auto prune = [enumerator] {
            if (enumerator) enumerator->skipDescendants();
            return false;
        };
        const auto path = values.path();
        if (path && values.isDirectory().value_or(true) && containsBackListEntry(lastComponent(*path))) return prune();
        const int64_t limit = DuplicateService::limitBytes();
        const std::string where = path.value_or("");
        if (values.isDirectory().value_or(false)) {
            const bool shallow = enumerator && enumerator->level() <= DuplicateService::calculationPathLevel(path) / 2;
            const auto measured = folderSizes_.find(where);
            const int64_t size = measured == folderSizes_.end() ? 0 : measured->second;
            if (!shallow || size < limit) return prune();
            if (!seen_.firstVisit(values)) return prune();  // a folder mounted twice: its first place only
            if (mayOffer(where) && size > 0) offerFolder(values, where, size);
            return false;
        }
        if (!values.isRegularFile().value_or(false)) return false;
        return values.fileSize().value_or(0) >= limit && mayOffer(where) && seen_.firstVisit(values);
    }

private:
    bool mayOffer(const std::string& path) const { return !regular_ || platform::FileManager::isDeletableFile(path); }

    void offerFolder(const URLResourceValues& values, const std::string& path, int64_t size) {
        folders_.push_back(DetailInfo::make({
            .state = 0,
            .findex = static_cast<int64_t>(folders_.size()),
            .title = values.localizedName().value_or(FolderServices::defaultTitle),
            .icon = ImageRef::iconForFile(path),
            .size = size,
            .kind = values.isPackage().value_or(false) ? DetailKind::Package : DetailKind::Folder,
            .date = std::chrono::system_clock::now(),
            .url = platform::URL::fileURLWithPath(path),
            .isHidden = values.isHidden().value_or(false),
            .canModify = platform::FileManager::isDeletableFile(path),
        }));
        postToMain(progress_, path, int64_t{0});
    }

    bool regular_;
    DuplicateService::Progress progress_;
    FinderWalk::SeenFiles seen_;
    std::unordered_map<std::string, int64_t> folderSizes_;
    std::vector<DetailInfoPtr> folders_;
};

void scan(FeatureInfo featureInfo, bool regular, DuplicateService::Progress progress,
          DuplicateService::ShowPercent showPercent, DuplicateService::SingleDone singleDone,
          DuplicateService::Done done, platform::DispatchQueue dispatch) {
    dispatch.async([=]() mutable {
        const std::string folder = regular ? DuplicateService::scanRegularPath() : DuplicateService::scanPath();
        const auto items = FinderWalk::topLevelItems(folder);
        double t0=tnow();CandidateFilter judge(regular, progress);
        judge.measure(items);fprintf(stderr,"measure %.3f\n",tnow()-t0);t0=tnow();
        auto nodes = FinderWalk::walk(
            items, walkKeys, {.skipsHiddenFiles = true, .skipsPackageDescendants = true}, featureInfo.finder,
            progress, showPercent,
            [&judge](const URLResourceValues& values, platform::DirectoryEnumerator* enumerator) {
                return judge(values, enumerator);
            },
            [&singleDone](const RootResult&) {
                if (singleDone) singleDone(-1, 0);
            });
        nodes.insert(nodes.end(), judge.folders().begin(), judge.folders().end());fprintf(stderr,"walk %.3f nodes %zu\n",tnow()-t0,nodes.size());
        dispatch.async([=]() mutable {
            DuplicateService::SizeTable sizes;
            for (const auto& node : nodes) sizes[node->size].push_back(node);
            if (progress) progress("Sorting Data", 0);
            DuplicateService::analysisDataForDuplicate(std::move(sizes), std::move(featureInfo), std::move(progress),
                                                       std::move(showPercent), std::move(singleDone), std::move(done),
                                                       dispatch);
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
    return {};
}

std::optional<DuplicateService::Kind> DuplicateService::kind(std::string_view rawValue) {
    for (const auto& [candidate, raw] : rawValues)
        if (raw == rawValue) return candidate;
    return std::nullopt;
}

int64_t DuplicateService::limitBytes() {
    constexpr int64_t factor = 1024;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    const int64_t kib = limitSize.load(std::memory_order_relaxed);
    if (kib > most / factor) return most;
    if (kib < least / factor) return least;
    return kib * factor;
}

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

std::string DuplicateService::scanPath() {
    auto& chosen = chosenFolder();
    std::lock_guard guard(chosen.lock);
    return chosen.path ? *chosen.path : platform::Locations::home();
}

void DuplicateService::setScanPath(std::string path) {
    auto& chosen = chosenFolder();
    std::lock_guard guard(chosen.lock);
    chosen.path = std::move(path);
}

std::string DuplicateService::scanRegularPath() { return platform::Locations::documents(); }

void DuplicateService::scanDuplicate(FeatureInfo featureInfo, std::string_view version, Progress progress,
                                     ShowPercent showPercent, SingleDone singleDone, Done done,
                                     platform::DispatchQueue dispatch) {
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro") {
        scanProDuplicate(std::move(featureInfo), std::move(progress), std::move(showPercent), std::move(singleDone),
                         std::move(done), std::move(dispatch));
    } else if (version == "regular") {
        scanRegularDuplicate(std::move(featureInfo), std::move(progress), std::move(showPercent),
                             std::move(singleDone), std::move(done), std::move(dispatch));
    } else {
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

int64_t DuplicateService::calculationPathLevel(const std::optional<std::string>& path) {
    if (!path) return 0;
    std::string text = *path;
    if (!text.ends_with('/') && platform::FileManager::isDirectory(text)) text += '/';
    return static_cast<int64_t>(std::count(text.begin(), text.end(), '/')) + 1;
}

std::string DuplicateService::dataConversionToMD5String(std::string_view data) {
    if (data.size() >= 4'294'967'295u) return "";
    return platform::Digest::ofBytes(platform::DigestAlgorithm::sha1, data).value_or("");
}

bool DuplicateService::duplicateFilter(const platform::URL& pr) { return !containsBackListEntry(pr.lastPathComponent()); }

}  // namespace sweepora
