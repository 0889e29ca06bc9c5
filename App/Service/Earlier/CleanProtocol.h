#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

// The receiver of an earlier module clean; every call arrives on the main queue.
class CleanProtocol : public DeleteFilesProgressProtocol {
public:
    // An item is gone: removed here (its size) or already missing (0).
    virtual void cleanProcessed(const std::string& path, std::int64_t size) = 0;
    // After every file of a category that is not off: the run's share done and the category's.
    virtual void cleanPercent(float percent, float categoryPercent) = 0;
    // The run is over and the module table is up to date; errorFiles are the paths that stayed.
    virtual void cleanFinished(bool result, const std::vector<std::string>& errorFiles, std::int64_t fileNumber,
                               std::int64_t fileSize) = 0;
    // The privileged helper could not be installed; the counts are of what this process removed.
    virtual void cleanInstallFail(const std::string& error, std::int64_t fileNumber, std::int64_t fileSize) = 0;
};

}  // namespace sweepora
