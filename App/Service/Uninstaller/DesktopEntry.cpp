/*
 * Reads a desktop entry line by line and collects the programs and the icon it names. namesOf()
 * filters the lines, and programOf() splits an Exec value into words to find the program.
 */
#include "App/Service/Uninstaller/DesktopEntry.h"

#include "Platform/Foundation/FileManager.h"

#include <optional>
#include <sstream>
#include <utility>

namespace sweepora::DesktopEntry {

namespace {

constexpr std::size_t largestEntry = 256 * 1024;

// The words of an Exec value: blanks separate them, double quotes keep blanks inside one, and a
// backslash takes the next character as it is.
std::vector<std::string> wordsOf(const std::string& value) {
    std::vector<std::string> words;
    std::string word;
    // `any` tells an empty quoted word, which counts, from a mere run of blanks, which does not.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Tested before the quote, so an escaped quote does not open or close a quoted part. A
        // backslash at the very end stays as an ordinary character.
        if (c == '\\' && i + 1 < value.size()) {
            word += value[++i];
            any = true;
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) words.push_back(std::exchange(word, {}));
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

}  // namespace

// The value env A=1 "/opt/my app/run" %U gives /opt/my app/run; with nothing after the settings
// the result is empty.
std::string programOf(const std::string& execValue) {
    const auto words = wordsOf(execValue);
    std::size_t at = 0;
    if (at < words.size() && words[at] == "env") {
        ++at;
        while (at < words.size() && words[at].find('=') != std::string::npos) ++at;
    }
    return at < words.size() ? words[at] : std::string();
}

Names namesOf(const std::string& path) {
    // Asking for one byte more than the limit tells a file of exactly that size from a larger one.
    const std::optional<std::string> text = platform::FileManager::contentsOfFile(path, largestEntry + 1);
    if (!text || text->size() > largestEntry) return {};
    Names names;
    std::istringstream lines(*text);
    // Group headings are not looked at, so the Exec lines of additional actions count as well.
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const std::string key : {"Exec", "TryExec", "Icon"}) {
            if (!line.starts_with(key)) continue;
            auto at = line.find_first_not_of(" \t", key.size());
            // Only blanks may stand between key and "=", which turns away longer keys such as
            // "Icon[de]".
            if (at == std::string::npos || line[at] != '=') continue;
            at = line.find_first_not_of(" \t", at + 1);
            std::string value = at == std::string::npos ? std::string() : line.substr(at);
            if (key == "Icon") {
                // A later Icon line replaces an earlier one, whereas programs pile up, duplicates
                // included.
                names.icon = std::move(value);
                continue;
            }
            std::string program = key == "Exec" ? programOf(value) : value;
            if (!program.empty()) names.programs.push_back(std::move(program));
        }
    }
    return names;
}

}  // namespace sweepora::DesktopEntry
