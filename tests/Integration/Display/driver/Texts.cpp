/*
 * Loads one language's column of a tab-separated table into a map keyed by the English first
 * column, and answers lookups from that map.
 */
#include "tests/Integration/Display/driver/Texts.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "tests/Support/TempDir.h"

namespace roadtest {

namespace {
std::vector<std::string> columns(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    // An empty last field yields no part, so a line ending in a tab gives one column fewer.
    for (std::string part; std::getline(in, part, '\t');) out.push_back(part);
    return out;
}
}  // namespace

Texts::Texts(const std::string& language) {
    std::ifstream table(testsupport::sourceDir() + "/Resources/Strings/texts.tsv");
    std::string line;
    std::getline(table, line);
    const auto heading = columns(line);
    // Column 0 stays chosen when no heading matches, so each text then maps to itself.
    std::size_t column = 0;
    for (std::size_t i = 0; i < heading.size(); ++i)
        if (heading[i] == language) column = i;
    while (std::getline(table, line)) {
        const auto row = columns(line);
        if (row.size() > column && !row[0].empty()) shown_.emplace(row[0], row[column]);
    }
}

std::string Texts::operator()(const std::string& english) const {
    const auto it = shown_.find(english);
    return it == shown_.end() || it->second.empty() ? english : it->second;
}

}  // namespace roadtest
