#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/DetailInfo.h"
#include "App/Screens/Clean/Flow/CleanSession.h"
#include "App/Screens/Clean/Flow/CleanTexts.h"
#include "App/Service/Clean/RemovalFailure.h"

namespace sweepora {

// What sets the result screens of the junk features and of the three finders apart, without views:
// how a tick reaches the window's model, what the "Selection" size counts, which clean runs and how
// its result is rebuilt. A screen of either skin takes one of these as its parameter; the lists,
// the boxes and the clean session are the same for all. Main thread.
//
// A tick names the category as the screen lists it (`shown`, maybe narrowed by a search) and the
// node itself; the rules find the node's place in the window's model by identity, so a sorted or
// filtered list, or a node the model no longer holds, never ticks the wrong file.
struct ResultRules {
    using Window = CleanWindowControllerProtocol;

    // What settling the ticks did: how many copies stay in the groups that lose some, the ticked
    // items it unticked because they or the copies kept in their stead changed on disk since the
    // scan, with that reason, and the paths of the copies it found changed or gone.
    struct Settled {
        int64_t keptCopies = 0;
        std::vector<RemovalFailure> changed;
        std::vector<std::string> changedCopies;
        // The ticked copies it unticked so that their groups keep their oldest copy.
        std::vector<DetailInfoPtr> forOneCopy;
    };

    // What a tick says when the rules set boxes other than as clicked (CleanTexts::tickSaidText): the
    // clicked box taken back, and the paths of the ticked boxes not clicked that a rule unticked.
    struct Said {
        CleanTexts::TakenBack takenBack = CleanTexts::TakenBack::none;
        std::vector<std::string> unticked;
        bool empty() const { return takenBack == CleanTexts::TakenBack::none && unticked.empty(); }
    };

    // A category row's box.
    std::function<Said(Window&, const CategoryInfo& shown, int state)> tickCategory;
    // A row of the right list: a top-level node (`parent` null) or a child of `parent`.
    std::function<Said(Window&, const CategoryInfo& shown, const DetailInfo& node, const DetailInfo* parent, int state)> tickRow;
    // The left select-all: every category with everything in it, hidden or not.
    std::function<Said(Window&, int state)> tickEverything;
    // The right select-all: the given top-level nodes of the shown category.
    std::function<Said(Window&, const CategoryInfo& shown, const std::vector<DetailInfoPtr>& nodes, int state)> tickItems;
    // The bytes a clean of the current ticks removes.
    std::function<int64_t(const std::vector<CategoryInfo>&)> selectedSize;
    // Makes the ticks what the clean will do (a duplicate group never loses every copy, a copy
    // changed since the scan is none); run after every tick and before the confirmation.
    std::function<Settled(Window&)> settle;
    CleanSession::Starter starter;
    CleanSession::Rebuild rebuild;
    // The bytes said cleaned; unset, the bytes the rebuild took from the categories' total. The
    // finders measure what left the disk rather than what was ticked when the clean began, so that
    // a file that could not be removed is never said cleaned.
    CleanSession::Removed removed;
    // The left select-all ticks nothing (its box goes off) while no group is current, as after a
    // search that matches nothing; without it the box ticks every category as at any other time.
    bool selectAllNeedsCurrent = false;

    // The five junk features: a node with its children; the categories as they are.
    static ResultRules junk();
    // Duplicate groups, filed in "All" and again in their kind's category.
    static ResultRules duplicates();
    // Large and old files, each the same node in a size and maybe an age category.
    static ResultRules largeAndOld();
    // Similar pictures: one category per group of pictures.
    static ResultRules similar();
};

namespace FinderResults {

// The position of the category titled "All" (case-sensitive), else 0.
int64_t allFinder(const std::vector<CategoryInfo>& categories);
// Unticks, in the window's model, one copy of every duplicate group whose every copy is ticked,
// every ticked copy changed since the scan, and every ticked copy of a group whose unticked copies
// all changed since the scan; a copy inside a ticked folder shows ticked.
ResultRules::Settled keepOneCopy(CleanWindowControllerProtocol& window);
// The bytes of the files (nodes without children, each path once) listed `before` and gone from
// `after`: what a clean took out, whatever the rebuild drops or regroups afterwards. The difference
// of the categories' sizes would count a group twice (in "All" and in its kind) and call cleaned a
// group the rebuild dropped because one copy was left.
int64_t removedBytes(const std::vector<CategoryInfo>& before, const std::vector<CategoryInfo>& after);

}  // namespace FinderResults

}  // namespace sweepora
