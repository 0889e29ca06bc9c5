#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/Earlier/Services.h"
#include "App/Service/Earlier/CleanProtocol.h"

namespace sweepora {

// The earlier generation's uninstaller on module 8 of the earlier table: one category per
// application, the application first and then its leftovers.
class UninstallService : public Services {
public:
    using Progress = std::function<void(const std::string& name, std::int64_t size)>;
    using ShowPercent = std::function<void(float share)>;
    using Done = std::function<void()>;
    // An application's path to its leftover paths.
    using AppMatchFile = std::map<std::string, std::vector<std::string>>;

    static constexpr std::int64_t moduleIndex = 8;

    // The applications at the top level of the applications folders, none of the black list, with
    // their leftovers, each known by its path, as Linux has several such folders (the system's and
    // the user's) where one name may stand twice; the categories arrive later, with done, on the
    // main queue.
    static void scan(Progress progress, ShowPercent showPercent, Done done);
    // Empties module 8, builds one category per application on the global queue and stores them,
    // then calls done, on the main queue; with no applications done comes at once, as no worker
    // would ever call it.
    static void origainData(const AppMatchFile& appMatchFile, Progress progress, ShowPercent showPercent, Done done);
    static void cleanModule(std::shared_ptr<CleanProtocol> cleanController);
};

}  // namespace sweepora
