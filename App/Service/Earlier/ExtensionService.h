#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Model/Earlier/Services.h"
#include "App/Service/Scan/FolderInfo.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {

// The earlier extensions list on module 10 of the earlier table.
class ExtensionService : public Services {
public:
    using Progress = FolderInfo::Progress;
    using ShowPercent = FolderInfo::ShowPercent;
    using Done = std::function<void()>;

    static constexpr std::int64_t moduleIndex = 10;

    // Walks every category's folders; showPercent gets the share of whole categories done, on the
    // main queue, and done comes once the categories are stored back.
    static void scan(Progress progress, ShowPercent showPercent, Done done);
    // Hands the item to the earlier road's move, which moves nothing and calls no receiver.
    static void remove(const platform::URL& url, std::shared_ptr<DeleteFilesProgressProtocol> delegate);
};

}  // namespace sweepora
