#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace sweepora {

// Base of the earlier generation's services.
class Services {
public:
    Services() = default;
    virtual ~Services() = default;

    // The same conversion as Service::handlleStringToString.
    static std::string handleString(const std::string& path);

    // The selected size in bytes and the selected item count of the earlier table's module at
    // `moduleIndex`, counted as AppModuleService::calculateModuleSizeAndNumber counts them.
    static std::pair<int64_t, int64_t> calculateModuleSizeAndNumber(int64_t moduleIndex);
};

}  // namespace sweepora
