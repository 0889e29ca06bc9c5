/*
 * Turns an install error into a text for the person: a string that is a decimal number from end to
 * end is looked up as a code, and anything else, such as "12x" or an empty string, gets the
 * general text.
 */
#include "App/Service/Clean/HelperFailure.h"

#include <charconv>
#include <cstdint>

#include "Shared/Messages/XPCServiceProtocol.h"

namespace sweepora::HelperFailure {

std::string reason(const std::string& installError) {
    std::int64_t code = 0;
    const auto [end, failure] = std::from_chars(installError.data(), installError.data() + installError.size(), code);
    if (failure != std::errc() || end != installError.data() + installError.size())
        return "The helper could not be reached.";
    return installErrorText(code);
}

}  // namespace sweepora::HelperFailure
