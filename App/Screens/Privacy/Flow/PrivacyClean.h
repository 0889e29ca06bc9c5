#pragma once
#include <functional>
#include <string>
#include <vector>

#include "App/Screens/Clean/Flow/CleanSession.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"

namespace sweepora::PrivacyClean {

// The clean session's start for the privacy screens of both skins: the ticked traces of the tree the
// screens show (`shown`, read on the main queue) are removed from disk on a global queue (through the
// engine's queue, never beside a scan), while the screens keep showing the tree; then, on the main
// queue, the removed records leave the tree and the session ends with it. The session's own copy of
// the nodes is not used: a copy would lose the records' keys. What could not be reached goes to
// `failed` first, on the main queue, when anything.
CleanSession::Starter starter(std::function<std::vector<CategoryInfo>()> shown,
                              std::function<void(const std::vector<CleanFailure>& failures)> failed);

// The privacy tree after its clean: the engine already took the records out and recomputed the
// states, so nothing is left to rebuild.
std::vector<CategoryInfo> rebuilt(std::vector<CategoryInfo> finishCategory, const CleanSelection::Parents&);

using Localizer = std::function<std::string(const std::string&)>;
// The lines that name what could not be reached and why, each reason through `localized`.
std::string failureText(const std::vector<CleanFailure>& failures, const Localizer& localized);
// The same for what a scan could not read, as a browser's description holds it ("store: reason"
// lines): one line a reason, its stores named after it ("... (Default/History, Default/Cookies)").
std::string problemLines(const std::string& description, const Localizer& localized);

}  // namespace sweepora::PrivacyClean
