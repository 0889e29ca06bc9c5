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
    std::string text = lines.size() == 1 ? local(one) : filled(many, std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size() && i < listed; ++i) text += "\n" + lines[i];
    if (lines.size() > listed) text += "\n" + filled("and %@ more", std::to_string(lines.size() - listed));
    return text;
}

}  // namespace

std::string confirmTitle() { return local("Confirmation"); }

std::string confirmQuestion(int64_t keptCopies, const std::vector<std::string>& changedCopies, std::size_t listed) {
    std::string text = local("Are you sure to delete the selected files?");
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

std::string helperQuestion(std::size_t items) {
    static constexpr const char* one =
        "One of the ticked items belongs to the system: only the helper can remove it. Installing the helper asks "
        "for an administrator's password. Install it now?";
    if (items == 1) return local(one);
    return filled(
        "%@ of the ticked items belong to the system: only the helper can remove them. Installing it asks "
        "for an administrator's password. Install it now?",
        std::to_string(items));
}

std::string notRemovedTitle() { return local("Not Everything Was Removed"); }

namespace {

// The failures one a line with its reason, under `listing`'s heading.
std::string failureList(const std::string& one, const std::string& many, const std::vector<RemovalFailure>& failures,
                        std::size_t listed) {
    std::vector<std::string> lines;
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
