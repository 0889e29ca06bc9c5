/*
 * Maps two kinds of outcome to texts of the string table: the codes the helper answers with and
 * the statuses of a removal in this process. Causes both can report share the same constants, so
 * the person reads the same words whichever road kept the item.
 */
#include "App/Service/Clean/RemovalFailure.h"

#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora::RemovalFailures {

std::string reasonOf(std::int64_t code) {
    // The code arrives as a plain integer, so a value without a case of its own ends in the
    // default text instead of failing.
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
        case ErrorKind::changed:
            return changed;
        case ErrorKind::linkOnTheWay:
            return linkOnTheWay;
        case ErrorKind::tooManyEntries:
            return tooManyEntries;
        case ErrorKind::anotherUsers:
            return anotherUsers;
        case ErrorKind::othersCanChange:
            return othersCanChange;
        default:
            return "It could not be read or removed.";
    }
}

const char* reasonKept(platform::ScannedRemoval::Status status) {
    using Removal = platform::ScannedRemoval::Status;
    // The default covers every status not named above it, so a newly added one reads as a plain
    // failure until it gets its own case.
    switch (status) {
        case Removal::changed:
            return changed;
        case Removal::linkOnTheWay:
            return linkOnTheWay;
        case Removal::tooLarge:
            return tooManyEntries;
        case Removal::othersKept:
            return anotherUsers;
        case Removal::othersCanChange:
            return othersCanChange;
        default:
            return notRemovable;
    }
}

}  // namespace sweepora::RemovalFailures
