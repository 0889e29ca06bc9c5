#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

#include "App/Service/Privacy/SQLiteUtil.h"

namespace sweepora::LoginsFile {

// A Firefox profile's logins.json holds a few hundred logins of some twenty values each. One of more
// bytes or values than this is never parsed whole: its document costs several times its size.
inline constexpr std::size_t largestFile = 16 << 20;
inline constexpr std::size_t valuesAtMost = 1000000;

// The document of the logins.json at `path`, keys in their order; nothing, with the problem, when it
// is larger than the bounds (TooLarge) or cannot be read or parsed (Unreadable).
std::optional<nlohmann::ordered_json> read(const std::string& path, DatabaseProblem& problem);

}  // namespace sweepora::LoginsFile
