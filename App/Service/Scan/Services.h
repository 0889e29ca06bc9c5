#pragma once
#include <string>

namespace sweepora {

// Base of the earlier generation's services.
class Services {
public:
    Services() = default;
    virtual ~Services() = default;

    // The same conversion as Service::handlleStringToString.
    static std::string handleString(const std::string& path);
};

}  // namespace sweepora
