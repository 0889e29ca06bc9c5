#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace sweepora::FinderSettings {

// What is wrong with a typed size limit.
enum class LimitProblem { notInteger, outOfRange };

// Whether `text` is one integer: white space, an optional sign, decimal digits, white space.
bool isPurnInt(std::string_view text);

// The duplicate finder's smallest size, in KiB, from what the user typed: a whole number whose byte
// value (times 1024) fits in 64 bits, white space around it ignored; else what is wrong with it.
std::variant<int64_t, LimitProblem> parseLimit(std::string_view text);

// The similarity threshold a pop-up item stands for: its title read strictly as a signed decimal
// integer (no blanks), 3 when there is no title or it is no such number.
int64_t thresholdOf(std::optional<std::string_view> title);

}  // namespace sweepora::FinderSettings
