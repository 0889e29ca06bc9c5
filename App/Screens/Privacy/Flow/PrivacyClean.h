#pragma once
#include <functional>
#include <optional>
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
// The lines that name what could not be reached and why, each reason through `localized`: one line
// a reason, its stores named after it ("... (Chromium: Default/History, Chromium: Default/Cookies)").
std::string failureText(const std::vector<CleanFailure>& failures, const Localizer& localized);
// The notice under a browser's name, judged now (a window opened again says what is true then):
// that the browser is running, then what the scan could not read, one line a reason with its
// stores after it, then the kinds that list part of their traces, with the number left out. A
// database the browser held in the scan reads as such once it has quit.
std::string notice(const CategoryInfo& browser, const Localizer& localized);
// What a trace kind's row says in place of its size, as a string-table key: "The browser is
// running" while the browser holds its profile, "Running during the scan" once it quit when that
// is all the scan could not read of it, else "Cannot be read" when the scan could not read a store
// of it; nothing for any other node. Both skins' rows say it.
std::optional<std::string> kindNotice(const DetailInfoPtr& kind);

}  // namespace sweepora::PrivacyClean
