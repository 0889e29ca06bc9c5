// The application side of the switching road test: switches each path it is given (one item
// category) through the broker and the helper, and prints where each item is afterwards. What the
// listing saw of an item is what is at its path now; "<path>@<other>" lists it as `other` is now,
// "<path>@" as nothing recorded.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"

int main(int argc, char** argv) {
    using namespace sweepora;
    std::vector<CategoryInfo> categories(1);
    std::vector<MaintenanceSwitch::Entry> entries;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t at = argument.find('@');
        const std::string path = argument.substr(0, at);
        const auto listed = platform::FileManager::resourceValues(at == std::string::npos ? path : argument.substr(at + 1));
        const platform::ItemIdentity scanned = listed ? platform::ItemIdentity::of(*listed) : platform::ItemIdentity{};
        categories[0].details.push_back(DetailInfo::make(
            {.findex = i - 1, .title = path, .url = platform::URL::fileURLWithPath(path), .scanned = scanned}));
        entries.push_back({0, i - 1, path, scanned});
    }
    bool over = false;
    MaintenanceSwitch::send(HelperAnswer::throughBroker(), entries, [&](const HelperAnswer::Outcome& outcome) {
        if (!outcome.unreached.empty()) std::cout << "installFail " << outcome.unreached << std::endl;
        std::cout << "moved " << MaintenanceSwitch::apply(categories, entries, outcome.folders) << std::endl;
        for (const auto& node : categories[0].details)
            std::cout << (MaintenanceSwitch::isOff(*node) ? "off " : "on ") << node->url.path() << std::endl;
        over = true;
    });
    if (!platform::DispatchQueue::pumpMainUntil([&] { return over; }, std::chrono::seconds(60))) {
        std::cout << "exit: no answer" << std::endl;
        return 2;
    }
    return 0;
}
