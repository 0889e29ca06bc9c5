/*
 * Builds the titles and messages shown around scanning, ticking and cleaning. Each fixed sentence
 * is a key looked up through SwitchLanguageService on every call, with nothing cached here, and
 * counts go in as strings. Messages that name files pass their lines through one shared helper,
 * which picks the singular or plural heading and cuts the list at the caller's limit. Removal
 * failures are first turned into lines with their reasons and then take the same path.
 */
#include "App/Screens/Clean/Flow/CleanTexts.h"

#include "App/UI/Text/SwitchLanguageService.h"

namespace sweepora::CleanTexts {

namespace {

std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }
std::string filled(const std::string& key, const std::string& value) {
    return SwitchLanguageService::getLocalString(key, value);
}

// A heading for one line or for many (with the count for "%@"), then the first `listed` lines.
std::string listing(const std::string& one, const std::string& many, const std::vector<std::string>& lines,
                    std::size_t listed) {
    // Only exactly one line takes the singular key, which has no count. An empty vector would give
    // the plural heading with 0, so callers that may have nothing to list check first.
    std::string text = lines.size() == 1 ? local(one) : filled(many, std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size() && i < listed; ++i) text += "\n" + lines[i];
    // With 10 lines and a limit of 8, eight are written and this adds the count 2. The check above
    // the subtraction keeps the unsigned difference from wrapping.
    if (lines.size() > listed) text += "\n" + filled("and %@ more", std::to_string(lines.size() - listed));
    return text;
}

}  // namespace

std::string confirmTitle() { return local("Confirmation"); }

std::string confirmQuestion(int64_t keptCopies, const std::vector<std::string>& changedCopies, std::size_t listed) {
    std::string text = local("Are you sure to delete the selected files?");
    // Zero or a negative count leaves the sentence out, so the question then stands alone unless
    // changed copies follow.
    if (keptCopies > 0)
        text +=
            "\n\n" + filled("Copies kept: %@. A clean never removes every copy of a group.", std::to_string(keptCopies));
    if (!changedCopies.empty())
        text += "\n\n" + listing("One copy changed on disk or is gone since the scan and counts as no copy:",
                                  "%@ copies changed on disk or are gone since the scan and count as no copy:",
                                  changedCopies, listed);
    return text;
}

std::string nothingFound() { return local("Nothing of this kind was found."); }

std::string notScannedYet() { return local("No scan has run yet: press Scan to look for these items."); }

std::string helperTitle() { return local("Install the Helper"); }

// TakenBack::none also gets the one-copy title, which suits a text that holds only the list of
// unticked copies.
std::string tickSaidTitle(TakenBack takenBack) {
    return local(takenBack == TakenBack::goesWithFolder ? "Goes With Its Folder" : "One Copy Stays");
}

std::string tickSaidText(TakenBack takenBack, const std::vector<std::string>& unticked, std::size_t listed) {
    std::string text;
    if (takenBack == TakenBack::lastCopy)
        text = local("This copy stays unticked: every other copy of its group goes with what is ticked, a folder that "
                     "holds one too, and a clean never removes every copy of a group.");
    if (takenBack == TakenBack::goesWithFolder)
        text = local("A copy inside a ticked folder goes with it and stays ticked: untick the folder to keep the copy.");
    // The blank line is added only after a first sentence. With TakenBack::none and nothing
    // unticked the result is an empty string.
    if (!unticked.empty())
        text += (text.empty() ? "" : "\n\n") +
                listing("One copy you ticked is unticked, so that its group keeps a copy:",
                        "%@ copies you ticked are unticked, so that their groups keep a copy:", unticked, listed);
    return text;
}

std::string helperQuestion(const HelperItems& items) {
    // One sentence for each kind of owner, then the question.
    const auto count = [](std::size_t n, const char* one, const char* many) {
        // Zero would take the plural form; both calls below are guarded, so neither kind is
        // mentioned when it has no items.
        return n == 1 ? local(one) : filled(many, std::to_string(n));
    };
    std::vector<std::string> sentences;
    if (items.system > 0)
        sentences.push_back(count(items.system,
                                  "One of the ticked items belongs to the system: only the helper can remove it.",
                                  "%@ of the ticked items belong to the system: only the helper can remove them."));
    if (items.own > 0)
        sentences.push_back(count(items.own,
                                  "One of the ticked items is yours but is removed by the helper all the same.",
                                  "%@ of the ticked items are yours but are removed by the helper all the same."));
    // Added whatever the counts are, so the text always ends with the question, even when both
    // counts are zero.
    sentences.push_back(local("Installing the helper asks for an administrator's password. Install it now?"));
    std::string text;
    for (const auto& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
    return text;
}

std::string notRemovedTitle() { return local("Not Everything Was Removed"); }

namespace {

// The failures one a line with its reason, under `listing`'s heading.
std::string failureList(const std::string& one, const std::string& many, const std::vector<RemovalFailure>& failures,
                        std::size_t listed) {
    std::vector<std::string> lines;
    // The reason is a key and is translated here, while the title is shown as it is. All failures
    // become lines, also those past the limit, because the heading and the remainder are counted
    // from the full list.
    for (const auto& failure : failures) lines.push_back(failure.title + ": " + local(failure.reason));
    return listing(one, many, lines, listed);
}

}  // namespace

std::string notRemovedText(const std::vector<RemovalFailure>& failures, std::size_t listed) {
    return failureList("One of the ticked items was not removed:", "%@ of the ticked items were not removed:", failures,
                       listed);
}

std::string keptChangedText(const std::vector<RemovalFailure>& kept, std::size_t listed) {
    return failureList("One of the ticked items is kept:", "%@ of the ticked items are kept:", kept, listed);
}

}  // namespace sweepora::CleanTexts
