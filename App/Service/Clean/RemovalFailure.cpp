#include "App/Service/Clean/RemovalFailure.h"

#include <charconv>

#include "Shared/Messages/PrivilegedRequest.h"
#include "Shared/Messages/XPCServiceProtocol.h"

namespace sweepora::RemovalFailures {

std::string reasonOf(std::int64_t code) {
    switch (static_cast<ErrorKind>(code)) {
        case ErrorKind::overTime:
            return "It took too long.";
        case ErrorKind::deleteFailed:
            return "It may not be removed.";
        case ErrorKind::stop:
            return "The clean was stopped.";
        case ErrorKind::shredFail:
            return "Shredding it failed.";
        case ErrorKind::moreFail:
            return "Moving it failed.";
        default:
            return "It could not be read or removed.";
    }
}

std::string installReason(const std::string& error) {
    std::int64_t code = 0;
    const auto [end, failure] = std::from_chars(error.data(), error.data() + error.size(), code);
    if (failure != std::errc() || end != error.data() + error.size()) return "The helper could not be reached.";
    return installErrorText(code);
}

}  // namespace sweepora::RemovalFailures
