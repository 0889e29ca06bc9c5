#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/DetailInfo.h"
#include "App/Model/FeatureInfo.h"
#include "App/Model/Folder.h"
#include "App/Service/Finders/FinderWalk.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Date.h"

namespace sweepora {

// The large and old file finder: walks the home folder and sorts the big or long-unchanged files into
// two size bands (over 100 MB, 5 to 100 MB) and two age bands (over a year, over 30 days).
class LargeAndOldFileService : public Service {
public:
    using Progress = FinderCallbacks::Progress;
    using ShowPercent = FinderCallbacks::ShowPercent;
    using SingleDone = FinderCallbacks::SingleDone;
    // A category's files and their summary, by the category's `finder`.
    using Result = std::map<int64_t, std::pair<std::vector<DetailInfoPtr>, FolderPtr>>;
    using Done = std::function<void(Result result)>;

    static constexpr int64_t smallestFile = 65'536;
    static constexpr int64_t fiveMB = 5'242'880;
    static constexpr int64_t hundredMB = 104'857'600;
    static constexpr std::chrono::seconds thirtyDays{2'592'000};
    static constexpr std::chrono::seconds oneYear{31'536'000};

    // Starts a scan on `dispatch` ("pro": every big or old file; "regular": only those the user may
    // delete). showPercent gets 0 on the calling thread, then 1/N per top-level item of the home folder
    // on the main queue; singleDone gets -1 and the bytes kept under each item on the scan's queue.
    // Every scan, whatever the version or the feature's categories, ends with exactly one `done` on the
    // main queue, right after the scan state of `featureInfo.finder` becomes end; an unknown version
    // ends at once with empty categories.
    static void scanLargeAndOldFile(FeatureInfo featureInfo, std::string_view version, Progress progress,
                                    ShowPercent showPercent, SingleDone singleDone, Done done,
                                    platform::DispatchQueue dispatch);
    static void scanProLargeAndOldFile(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                       SingleDone singleDone, Done done, platform::DispatchQueue dispatch);
    static void scanRegularLargeAndOldFile(FeatureInfo featureInfo, Progress progress, ShowPercent showPercent,
                                           SingleDone singleDone, Done done, platform::DispatchQueue dispatch);

    // After a clean: the four categories rebuilt from the files left in them (each file once, however
    // many categories held it), renumbered, with fresh `id`/`id2`; other categories come back empty.
    static std::vector<CategoryInfo> filterAllFile(std::vector<CategoryInfo> category);

    // The four bands of `files` as of `now`, in the order of `bands`. Numbers every file by its
    // position (`findex`, `hashValue`, `childrenInfos.finder`), sets `id` to its position in its age
    // band and `id2` in its size band.
    struct Bands {
        std::vector<DetailInfoPtr> largeThan100, between5To100, oldThan1Year, oldThan30Days;
        const std::vector<DetailInfoPtr>* of(CategoryKind type) const;
    };
    static Bands sortIntoBands(const std::vector<DetailInfoPtr>& files, platform::Date now);

    // Whether `path` is the home folder's Library or lies below it. A whole path component: a
    // folder merely named so, like "~/LibraryNotes", holds the user's own files, and passing over it
    // would leave its big and old files unfound.
    static bool isInsideLibrary(std::string_view path, std::string_view home);
};

}  // namespace sweepora
