/*
 * Reads the numbers behind the finder settings from text. Both readers share one strict check for
 * an optional sign and digits, then one conversion to 64 bits. The size limit ignores surrounding
 * white space and reports what is wrong, while the threshold does neither and falls back to a
 * default.
 */
#include "App/Screens/Clean/Flow/FinderSettings.h"

#include <charconv>
#include <limits>

namespace sweepora::FinderSettings {

namespace {

// Dividing first keeps a later multiplication by 1024 within int64_t: the limits are
// -9007199254740992 and 9007199254740991.
constexpr int64_t smallestLimit = std::numeric_limits<int64_t>::min() / 1024;
constexpr int64_t largestLimit = std::numeric_limits<int64_t>::max() / 1024;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A sign and digits only; "+" is accepted as from_chars does not.
bool signedDigits(std::string_view text) {
    // Only one sign is dropped, so "+-5" fails on the second, and a lone "-" fails as empty.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<int64_t> decimal(std::string_view text) {
    if (!signedDigits(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits are already checked, so what fails here is a value beyond int64_t, such as
    // 99999999999999999999.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool isPurnInt(std::string_view text) { return signedDigits(trimmed(text)); }

std::variant<int64_t, LimitProblem> parseLimit(std::string_view text) {
    // The form is checked before the range, so a number with too many digits is reported as out of
    // range and not as no integer.
    if (!isPurnInt(text)) return LimitProblem::notInteger;
    const auto value = decimal(trimmed(text));
    if (!value || *value < smallestLimit || *value > largestLimit) return LimitProblem::outOfRange;
    return *value;
}

int64_t thresholdOf(std::optional<std::string_view> title) {
    constexpr int64_t fallback = 3;
    // The title is not trimmed: "5" gives 5, but " 5" gives 3.
    return title ? decimal(*title).value_or(fallback) : fallback;
}

}  // namespace sweepora::FinderSettings
