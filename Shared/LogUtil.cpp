#include "Shared/LogUtil.h"

#include <cstdio>

namespace sweepora {
namespace {

// The extension word of our source files, removed wherever it occurs in the file name.
constexpr std::string_view sourceExtensionWord = "cpp";

std::string displayName(std::string_view fileName) {
    const auto slash = fileName.rfind('/');
    std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
    for (auto at = name.find(sourceExtensionWord); at != std::string::npos; at = name.find(sourceExtensionWord, at)) {
        name.erase(at, sourceExtensionWord.size());
    }
    return name;
}

}  // namespace

std::string LogUtil::line(std::string_view message, std::string_view fileName, std::string_view methodName,
                          long lineNumber) {
    std::string text = displayName(fileName);
    text += methodName;
    text += '[';
    text += std::to_string(lineNumber);
    text += "]:";
    text += message;
    return text;
}

void LogUtil::osLog(std::string_view message, const void*, LogType type) {
    constexpr std::string_view method = "os_log(_:dso:type:_:)";
    switch (type) {
        case LogType::info: return info(message, __FILE__, method, 48);
        case LogType::debug: return debug(message, __FILE__, method, 45);
        case LogType::error:
        case LogType::fault: return debug(message, __FILE__, method, 51);
    }
}

void LogUtil::write(const std::string& line) {
    // One write per line keeps concurrent lines whole.
    std::string out = line + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

}  // namespace sweepora
