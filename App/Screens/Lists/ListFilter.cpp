#include "App/Screens/Lists/ListFilter.h"

#include <algorithm>

namespace sweepora::ListFilter {

namespace {

// Folds ASCII letters; other bytes (UTF-8 sequences of other scripts) compare as they are.
char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool matches(const std::string& title, const std::string& keyword) {
    if (keyword.empty()) return true;
    return std::search(title.begin(), title.end(), keyword.begin(), keyword.end(),
                       [](char a, char b) { return folded(a) == folded(b); }) != title.end();
}

}  // namespace sweepora::ListFilter
