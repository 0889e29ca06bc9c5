/*
 * Walks the home folder on the queue it is given, keeps files by size and age, and hands them over
 * by category on the main queue. scanLargeAndOldFile marks the start and picks the version; both
 * versions share one scan and differ in a flag that adds the deletion test. The filter in scan
 * picks the files, then finish sorts them and posts the end. sortIntoBands writes list positions
 * into the shared file nodes, so filterAllFile has to sort again once files are gone.
 */
#include "App/Service/Finders/LargeAndOldFileService.h"

#include <memory>
#include <unordered_set>

#include "App/Model/HomeDirectory.h"
#include "Platform/Foundation/FileManager.h"

namespace sweepora {

namespace {

// keepsFile reads the modification date, so the walk has to fetch it besides the shared keys; a
// missing date counts there as distantPast, which makes a file look old.
ResourceKeys walkKeys() {
    ResourceKeys keys = FinderWalk::walkKeys();
    keys.insert(ResourceKey::contentModificationDate);
    return keys;
}

// Big enough, or unchanged for 30 days; the regular variant also needs the right to delete it.
bool keepsFile(const URLResourceValues& values, const std::string& path, platform::Date now, bool regular) {
    const int64_t size = values.fileSize().value_or(0);
    if (size < LargeAndOldFileService::smallestFile) return false;
    // Either reason is enough: 6,000,000 bytes changed today pass by size, 1,000,000 bytes changed
    // 31 days ago pass by age, and 1,000,000 bytes changed yesterday fail both. The floor above
    // holds for old files too: 40,000 bytes untouched for two years are refused.
    const bool wanted = size > LargeAndOldFileService::fiveMB ||
                        values.contentModificationDate().value_or(distantPast()) <
                            now - LargeAndOldFileService::thirtyDays;
    return wanted && (!regular || platform::FileManager::isDeletableFile(path));
}

// Posts the end of a scan: the category results, the scan state, the one `done`.
void finish(const FeatureInfo& featureInfo, const std::vector<DetailInfoPtr>& files, const std::string& home,
            LargeAndOldFileService::Done done) {
    const auto bands = LargeAndOldFileService::sortIntoBands(files, std::chrono::system_clock::now());
    LargeAndOldFileService::Result result;
    for (const CategoryInfo& category : featureInfo.categoryInfo) {
        // A category of a kind without a band gets no entry in the result, while an empty band
        // still gives an entry with an empty list.
        const auto* list = bands.of(category.type);
        if (!list) continue;
        auto summary = std::make_shared<Folder>(platform::URL::fileURLWithPath(home));
        for (const auto& file : *list) summary->fileSize += file->size;
        result[category.finder] = {*list, std::move(summary)};
    }
    platform::DispatchQueue::main().async(
        [scanID = featureInfo.finder, result = std::move(result), done = std::move(done)] {
            Service::ScanStatus::set(scanID, Service::ScanState::end);
            if (done) done(result);
        });
}

void scan(FeatureInfo featureInfo, bool regular, LargeAndOldFileService::Progress progress,
          LargeAndOldFileService::ShowPercent showPercent, LargeAndOldFileService::SingleDone singleDone,
          LargeAndOldFileService::Done done, platform::DispatchQueue dispatch) {
    if (showPercent) showPercent(0);
    dispatch.async([featureInfo = std::move(featureInfo), regular, progress = std::move(progress),
                    showPercent = std::move(showPercent), singleDone = std::move(singleDone),
                    done = std::move(done)]() mutable {
        const std::string home = userHomeDirectory();
        const platform::Date now = std::chrono::system_clock::now();
        FinderWalk::SeenFiles seen;

        const FolderServices::Filter filter = [&](const URLResourceValues& values,
                                                  platform::DirectoryEnumerator* enumerator) {
            if (values.all().isSymbolicLink) return false;
            const std::string path = values.path().value_or("");
            // Comes before the directory test because the Library folder itself arrives here as a
            // directory, and its contents are cut off while the enumerator stands on it. Without
            // an enumerator the item is only refused.
            if (LargeAndOldFileService::isInsideLibrary(path, home)) {
                if (enumerator) enumerator->skipDescendants();
                return false;
            }
            // A name ending in .zip skips the directory test but still has to pass keepsFile. In
            // the other branch, an item that can't say whether it is a directory is taken for one
            // and refused.
            if (path.ends_with(".zip")) {
                if (enumerator) enumerator->skipDescendants();
            } else if (values.isDirectory().value_or(true)) {
                return false;
            }
            return keepsFile(values, path, now, regular) && seen.firstVisit(values);
        };
        const auto files = FinderWalk::walk(
            FinderWalk::topLevelItems(home, progress), walkKeys(), {.skipsHiddenFiles = true, .skipsPackageDescendants = true},
            featureInfo.finder, progress, showPercent, filter, [&](const RootResult& item) {
                if (singleDone) singleDone(-1, item.info->fileSize + item.info->folderSize);
            });
        finish(featureInfo, files, home, std::move(done));
    });
}

}  // namespace

// The pointer leads into this Bands object and is good only while that lives. Null means a kind
// without a band: finish skips such a category, filterAllFile empties it.
const std::vector<DetailInfoPtr>* LargeAndOldFileService::Bands::of(CategoryKind type) const {
    switch (type) {
        case CategoryKind::LargeAndOldFilesLargeThan100: return &largeThan100;
        case CategoryKind::LargeAndOldFilesBetween5To100: return &between5To100;
        case CategoryKind::LargeAndOldFilesOldThan1Year: return &oldThan1Year;
        case CategoryKind::LargeAndOldFilesOldThan30Days: return &oldThan30Days;
        default: return nullptr;
    }
}

void LargeAndOldFileService::scanLargeAndOldFile(FeatureInfo featureInfo, std::string_view version,
                                                 Progress progress, ShowPercent showPercent, SingleDone singleDone,
                                                 Done done, platform::DispatchQueue dispatch) {
    // Set before any work is queued, so the end that finish posts later can't be overwritten by
    // this start.
    ScanStatus::set(featureInfo.finder, ScanState::start);
    if (version == "pro") {
        scanProLargeAndOldFile(std::move(featureInfo), std::move(progress), std::move(showPercent),
                               std::move(singleDone), std::move(done), std::move(dispatch));
    } else if (version == "regular") {
        scanRegularLargeAndOldFile(std::move(featureInfo), std::move(progress), std::move(showPercent),
                                   std::move(singleDone), std::move(done), std::move(dispatch));
    } else {
        // Nothing is looked for, but the scan still ends: a screen showing it as running would wait
        // for an end that never came.
        finish(featureInfo, {}, userHomeDirectory(), std::move(done));
    }
}

void LargeAndOldFileService::scanProLargeAndOldFile(FeatureInfo featureInfo, Progress progress,
                                                    ShowPercent showPercent, SingleDone singleDone, Done done,
                                                    platform::DispatchQueue dispatch) {
    scan(std::move(featureInfo), false, std::move(progress), std::move(showPercent), std::move(singleDone),
         std::move(done), std::move(dispatch));
}

void LargeAndOldFileService::scanRegularLargeAndOldFile(FeatureInfo featureInfo, Progress progress,
                                                        ShowPercent showPercent, SingleDone singleDone, Done done,
                                                        platform::DispatchQueue dispatch) {
    scan(std::move(featureInfo), true, std::move(progress), std::move(showPercent), std::move(singleDone),
         std::move(done), std::move(dispatch));
}

LargeAndOldFileService::Bands LargeAndOldFileService::sortIntoBands(const std::vector<DetailInfoPtr>& files,
                                                                    platform::Date now) {
    Bands bands;
    const platform::Date yearAgo = now - oneYear;
    const platform::Date monthAgo = now - thirtyDays;
    const auto append = [](std::vector<DetailInfoPtr>& band, const DetailInfoPtr& file, OptionalText& id) {
        // Read before the push, so ids count from 0 within each band.
        id = std::to_string(band.size());
        band.push_back(file);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const DetailInfoPtr& file = files[i];
        file->findex = file->hashValue = file->childrenInfos.finder = static_cast<int64_t>(i);
        // The older limit is tested first, so a file lands in one age band at most: 400 days goes
        // to oldThan1Year only, 40 days to oldThan30Days, and 10 days to neither, which leaves
        // `id` as it was.
        if (file->date < yearAgo)
            append(bands.oldThan1Year, file, file->id);
        else if (file->date < monthAgo)
            append(bands.oldThan30Days, file, file->id);
        // Independent of the age test: 200,000,000 bytes unchanged for 400 days stand in
        // largeThan100 and in oldThan1Year, with a position of their own in each. Exactly
        // 104,857,600 bytes go to the smaller band.
        if (file->size > hundredMB)
            append(bands.largeThan100, file, file->id2);
        else if (file->size > fiveMB)
            append(bands.between5To100, file, file->id2);
    }
    return bands;
}

std::vector<CategoryInfo> LargeAndOldFileService::filterAllFile(std::vector<CategoryInfo> category) {
    // A file in a size and an age band is one node: gather each once, before renumbering.
    std::vector<DetailInfoPtr> files;
    std::unordered_set<const DetailInfo*> gathered;
    for (const CategoryInfo& each : category)
        for (const auto& file : each.details)
            if (gathered.insert(file.get()).second) files.push_back(file);
    // Ages are measured afresh, so a file just under a year old at the scan may come back in
    // oldThan1Year.
    const auto bands = sortIntoBands(files, std::chrono::system_clock::now());
    for (CategoryInfo& each : category) {
        const auto* list = bands.of(each.type);
        each.details = list ? *list : std::vector<DetailInfoPtr>{};
    }
    return category;
}

bool LargeAndOldFileService::isInsideLibrary(std::string_view path, std::string_view home) {
    std::string library(home);
    library += "/Library";
    // The equality test must come first: past it, a path starting with `library` is longer, so the
    // index is in range. With home "/Users/me", `library` has 17 characters, and
    // "/Users/me/LibraryNotes" has an N at index 17, so it counts as outside.
    return path == library || (path.starts_with(library) && path[library.size()] == '/');
}

}  // namespace sweepora
