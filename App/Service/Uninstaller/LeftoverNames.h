#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sweepora::LeftoverNames {

// The matching rule of leftovers, which errs towards not matching: a name matches a child of a
// search folder named exactly so, or beginning with it followed by a separator (".", "-", "_",
// " "); letters compare without case (Linux folders are named in lower case). A name shorter than
// three characters matches nothing.
inline constexpr std::size_t shortestName = 3;

bool isSeparator(char c);
// ASCII letters in lower case, every other byte as it is.
std::string folded(std::string_view text);
bool matches(std::string_view childName, std::string_view name);
// The folded keys under which a child is found: its whole name and each of its prefixes that a
// separator ends, of at least `shortestName` characters.
std::vector<std::string> keysOf(std::string_view childName);

}  // namespace sweepora::LeftoverNames
