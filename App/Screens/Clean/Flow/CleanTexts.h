#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "App/Service/Clean/HelperItems.h"
#include "App/Service/Clean/RemovalFailure.h"

namespace sweepora::CleanTexts {

// The confirmation before a clean; it says how many copies stay when a clean keeps `keptCopies`,
// and names the copies that changed on disk since the scan, the first `listed` of them.
std::string confirmTitle();
std::string confirmQuestion(int64_t keptCopies, const std::vector<std::string>& changedCopies = {},
                            std::size_t listed = 8);
// Over the items of a category a scan found nothing for.
std::string nothingFound();
// Over the items of a category before the feature's first scan.
std::string notScannedYet();

// Said when the duplicate rule sets boxes other than as clicked: the clicked copy taken back at once
// (kept unticked, as a clean never removes every copy of a group, or kept ticked, as the ticked
// folder holding it takes it), and the copies ticked before that it unticked so that their groups
// keep a copy, the first `listed` of them by path.
enum class TakenBack { none, lastCopy, goesWithFolder };
std::string tickSaidTitle(TakenBack takenBack);
std::string tickSaidText(TakenBack takenBack, const std::vector<std::string>& unticked, std::size_t listed = 8);

// The question asked before ticked items take the helper's road, in the current language: how many
// of them belong to the system, and how many are the person's own yet go the helper's road too.
std::string helperTitle();
std::string helperQuestion(const HelperItems& items);

// What a clean left: how many items, and which with why, the first `listed` of them by name.
std::string notRemovedTitle();
std::string notRemovedText(const std::vector<RemovalFailure>& failures, std::size_t listed = 8);
// Under notRemovedTitle() when every ticked item was kept before the clean began (changed since the
// scan): which, with why.
std::string keptChangedText(const std::vector<RemovalFailure>& kept, std::size_t listed = 8);

}  // namespace sweepora::CleanTexts
