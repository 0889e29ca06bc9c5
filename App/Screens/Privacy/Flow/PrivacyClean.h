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
// the nodes is not used: a copy would lose the records' keys. Of a ticked kind the scan could not
// read a store of, the clean passes over what it could not list; the kind stays ticked, so each
// later clean says it again. What could not be reached, and the kinds passed over, are said to
// `notRemoved` first, on the main queue, when anything, in the words of `localized`.
using Localizer = std::function<std::string(const std::string&)>;
CleanSession::Starter starter(std::function<std::vector<CategoryInfo>()> shown, Localizer localized,
                              std::function<void(const std::string& text)> notRemoved);

// The privacy tree after its clean: the engine already took the records out and recomputed the
// states, so nothing is left to rebuild.
std::vector<CategoryInfo> rebuilt(std::vector<CategoryInfo> finishCategory, const CleanSelection::Parents&);

// The lines that name what could not be reached and why, each reason through `localized`: one line
// a reason, its stores named after it ("... (Chromium: Default/History, Chromium: Default/Cookies)").
std::string failureText(const std::vector<CleanFailure>& failures, const Localizer& localized);
// The notice under a browser's name, judged now (a window opened again says what is true then):
// that the browser is running, then what the scan could not read, one line a reason with its
// stores after it, then the kinds that list part of their traces, with the number left out. A
// database the browser held in the scan reads as such once it has quit.
std::string notice(const CategoryInfo& browser, const Localizer& localized);
// The lines that name the `kinds` of `categories` a clean passed over ("Firefox: Downloaded Files")
// and why: the browser runs, it ran during the scan, or what the scan could not read of them.
std::string passedOverText(const std::vector<CategoryInfo>& categories, const std::vector<DetailInfoPtr>& kinds,
                           const Localizer& localized);
// What a trace kind's row says in place of its size, as a string-table key: "The browser is
// running" while the browser holds its profile, "Running during the scan" once it quit when that
// is all the scan could not read of it, else "Cannot be read" when the scan could not read a store
// of it; nothing for any other node. Both skins' rows say it.
std::optional<std::string> kindNotice(const DetailInfoPtr& kind);

}  // namespace sweepora::PrivacyClean
