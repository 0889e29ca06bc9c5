// The application side of the switching road test: switches each path it is given (one item
// category) through the broker and the helper, and prints where each item is afterwards.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "Platform/Dispatch/DispatchQueue.h"

int main(int argc, char** argv) {
    using namespace sweepora;
    std::vector<CategoryInfo> categories(1);
    std::vector<MaintenanceSwitch::Entry> entries;
    for (int i = 1; i < argc; ++i) {
        categories[0].details.push_back(
            DetailInfo::make({.findex = i - 1, .title = argv[i], .url = platform::URL::fileURLWithPath(argv[i])}));
        entries.push_back({0, i - 1, argv[i]});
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
