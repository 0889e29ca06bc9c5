#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Privacy/SQLiteUtil.h"
#include "App/Service/Privacy/TraceRecord.h"

namespace sweepora {

// What a clean removed, and what it could not reach and why.
struct CleanFailure {
    std::string store;  // "Chromium: Default/History"
    DatabaseProblem problem;
    friend bool operator==(const CleanFailure&, const CleanFailure&) = default;
};

struct CleanTally {
    int64_t size = 0;    // bytes credited to what was removed
    int64_t number = 0;  // traces removed
    std::vector<CleanFailure> failures;

    CleanTally& operator+=(const CleanTally& other);
};

// The disk half of a clean: the records whose traces are gone, and what could not be reached.
struct Removals {
    std::set<const DetailInfo*> removed;
    std::vector<CleanFailure> failures;
    // Rows that went with what was ticked (a search term with its page).
    std::set<RowName> goneWith;
};

// The privacy cleaners and the check states after a clean.
namespace PrivacyFolderInfo {

// Bytes credited for a removed trace that is not a file of its own.
inline constexpr int64_t defaultSize = 512;

// 1 when every record is on, 0 when every one is off, -1 otherwise (an empty list is on).
int64_t updateDetailStatus(const std::vector<DetailInfoPtr>& detailInfos);
// The categories with each one's state and size recomputed from its trace kinds.
std::vector<CategoryInfo> updateLeftCategoryState(std::vector<CategoryInfo> finishCategory);

// Remove what is ticked in a browser category. A fully ticked kind is emptied in its stores, a
// partly ticked one loses its ticked records; only what was really removed is counted and leaves
// the list. A store that cannot be changed (a browser holding its database) keeps its records listed
// and is named in the failures. Nothing happens for a category that is off.
CleanTally cleanChrome(CategoryInfo& category);
CleanTally cleanFirefox(CategoryInfo& category);
CleanTally cleanSafari(CategoryInfo& category);

// The two halves of those cleans, for a caller that removes off the main thread while the screens
// keep reading the tree: removeTicked only reads the category and changes the disk; applyRemovals
// then takes the removed records out of the tree and recomputes the states.
void removeTicked(const CategoryInfo& category, Removals& removals);
CleanTally applyRemovals(CategoryInfo& category, const Removals& removals);

}  // namespace PrivacyFolderInfo

}  // namespace sweepora
