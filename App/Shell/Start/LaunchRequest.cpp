#include "App/Shell/Start/LaunchRequest.h"

#include <filesystem>

namespace sweepora {

namespace {
const std::string servicePrefix = "--service=";
}

LaunchRequest LaunchRequest::fromArguments(const std::vector<std::string>& arguments) {
    LaunchRequest request;
    auto argument = arguments.begin();
    if (argument != arguments.end() && argument->starts_with(servicePrefix)) {
        request.service = argument->substr(servicePrefix.size());
        ++argument;
    }
    for (; argument != arguments.end(); ++argument) {
        std::error_code error;
        const auto absolute = std::filesystem::absolute(*argument, error);
        request.files.push_back(error ? *argument : absolute.lexically_normal().string());
    }
    return request;
}

}  // namespace sweepora
