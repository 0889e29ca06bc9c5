#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

bool isKnownOperation(std::int64_t type) {
    switch (static_cast<OperationType>(type)) {
    case OperationType::deleteItems:
    case OperationType::shredder:
    case OperationType::move:
    case OperationType::usb:
    case OperationType::getWIFIInfo:
    case OperationType::dns:
    case OperationType::usbTrashFile:
    case OperationType::addFileToNTFS:
    case OperationType::moveFileToNTFS:
    case OperationType::handleUSB:
    case OperationType::stop:
    case OperationType::start:
        return true;
    }
    return false;
}

bool isAnswered(std::int64_t type) {
    switch (static_cast<OperationType>(type)) {
    case OperationType::stop:
    case OperationType::start:
        return false;
    default:
        return isKnownOperation(type);
    }
}

platform::XPCValue foldersValue(const Folders& folders) {
    platform::XPCValue::Dictionary dictionary;
    for (const auto& [key, numbers] : folders) {
        platform::XPCValue::Array array;
        array.reserve(numbers.size());
        for (std::int64_t number : numbers) array.emplace_back(number);
        dictionary.emplace(key, std::move(array));
    }
    return dictionary;
}

std::optional<Folders> foldersFromValue(const platform::XPCValue& value) {
    using Type = platform::XPCValue::Type;
    if (value.isNull()) return Folders{};
    if (value.type() != Type::Dictionary) return std::nullopt;
    Folders folders;
    for (const auto& [key, entry] : value.asDictionary()) {
        if (entry.type() != Type::Array) return std::nullopt;
        std::vector<std::int64_t> numbers;
        numbers.reserve(entry.asArray().size());
        for (const auto& number : entry.asArray()) {
            if (number.type() != Type::Int64) return std::nullopt;
            numbers.push_back(number.asInt64());
        }
        folders.emplace_hint(folders.end(), key, std::move(numbers));
    }
    return folders;
}

}  // namespace sweepora
