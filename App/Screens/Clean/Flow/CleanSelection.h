#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/DetailInfo.h"

namespace sweepora::CleanSelection {

// The selection arithmetic of the two-pane result screens of both skins, over the window's feature:
// 1 on, 0 off, -1 mixed. A category is named by its `finder`, an item by its `findex` in its
// category and a child by its `findex` in its item, never by a row of a filtered or sorted list,
// where the row's place names another file of the category than the one the person ticked.
// A position that is not in its list changes nothing.

// A box clicked while mixed counts as on.
int normalised(int boxState);

// Category `finder` with every item and child takes `state`; the category then follows its items.
void tickCategory(CleanWindowControllerProtocol& window, int64_t finder, int state);
// A row of the item outline: an item (`parent` null) with all its children, or a child of `parent`;
// the parents then follow their children.
void tickRow(CleanWindowControllerProtocol& window, int64_t categoryFinder, const DetailInfo& node,
             const DetailInfo* parent, int state);
// Every item of the category, hidden ones included.
void tickAllItems(CleanWindowControllerProtocol& window, int64_t categoryFinder, int state);

// The duplicate screen writes into the category "All" (at `allFinder`), whose groups every kind
// category shares: a group row, a member row, or the given groups with all their members.
void tickGroupRow(CleanWindowControllerProtocol& window, int64_t allFinder, const DetailInfo& node,
                  const DetailInfo* parent, int state);
void tickGroups(CleanWindowControllerProtocol& window, int64_t allFinder, const std::vector<DetailInfoPtr>& groups,
                int state);
// Every category's state from its items (after a duplicate or large/old click).
void recomputeCategoryStates(CleanWindowControllerProtocol& window);

// Whether a tick reaches the item: an entry the package manager installed is never ticked.
inline bool tickable(const DetailInfo& item) { return !item.packageOwned; }

// The states a select-all box combines, those of what its click ticks: the categories' that hold
// something (never a utility's), or the tickable items' of one category.
std::vector<int64_t> categoryStates(const std::vector<CategoryInfo>& categories);
std::vector<int64_t> itemStates(const CategoryInfo& category);
// The state of a category over the items a tick reaches; off when it reaches none.
int64_t tickableState(const std::vector<DetailInfoPtr>& items);

// The ticked bytes. Ordinary: an on item counts whole, a mixed item its on children. Large and old:
// every item not off, once per `findex` however many categories list it.
int64_t selectedSize(const std::vector<CategoryInfo>& categories);
int64_t largeAndOldSelectedSize(const std::vector<CategoryInfo>& categories);

// The bytes the categories found, each item once: the categories' sizes, less the items a category
// shares with one before it (a group in "All" and in its kind's category, a file in a size and an
// age band).
int64_t foundSize(const std::vector<CategoryInfo>& categories);
// The bytes and the number of the items directly in the categories, whatever their state.
std::pair<int64_t, int64_t> totalSizeAndCount(const std::vector<CategoryInfo>& categories);
// The large and old files a clean took out: listed before, in no category after, each once.
std::pair<int64_t, int64_t> largeAndOldCleaned(const std::vector<CategoryInfo>& before,
                                               const std::vector<CategoryInfo>& after);

// A copy of the categories with nodes of their own: a node listed twice (a group in "All" and in
// its kind's category, a file in a size and an age band) is one copied node in both places.
std::vector<CategoryInfo> detached(const std::vector<CategoryInfo>& categories);

// The items that had children before a clean, with the bytes of those children.
using Parents = std::unordered_map<const DetailInfo*, int64_t>;
Parents parentsOf(const std::vector<CategoryInfo>& categories);

// The categories after a clean, whose removed nodes the clean took out: an item with children loses
// the bytes of the children that went (what it holds beyond its listed children stays) and follows
// its children; an item whose children were all removed becomes 0 bytes and off; an item the clean
// left alone keeps its size and state. Every category follows its items and sums their sizes.
// Summed from what is left whatever the item's state or category: an item ticked whole whose clean
// failed for some children kept its old size and counted bytes already gone, and a category of on
// and off items kept the tick it had before the clean.
std::vector<CategoryInfo> afterClean(std::vector<CategoryInfo> categories, const Parents& hadChildren);

}  // namespace sweepora::CleanSelection
