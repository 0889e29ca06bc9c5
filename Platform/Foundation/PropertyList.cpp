#include "Platform/Foundation/PropertyList.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PlistBounds.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// Property-list dates count from 2001-01-01 00:00:00 UTC.
constexpr std::chrono::seconds referenceEpoch{978307200};

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

std::string takeString(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

std::optional<PlistValue> fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistValue(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PlistValue(static_cast<std::int64_t>(value));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PlistValue(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PlistValue(value);
    }
    case PLIST_STRING: {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        return PlistValue(takeString(text));
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        PlistValue::Data data(bytes, bytes + length);
        std::free(bytes);
        return PlistValue(std::move(data));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return PlistValue(Date(std::chrono::duration_cast<Date::duration>(
            referenceEpoch + std::chrono::seconds(sec) + std::chrono::microseconds(usec))));
    }
    case PLIST_ARRAY: {
        PlistValue::Array array;
        uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            auto item = fromNode(plist_array_get_item(node, i));
            if (!item) return std::nullopt;
            array.push_back(std::move(*item));
        }
        return PlistValue(std::move(array));
    }
    case PLIST_DICT: {
        PlistValue::Dictionary dictionary;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            if (!value) {
                std::free(key);
                break;
            }
            auto item = fromNode(value);
            std::string name = takeString(key);
            if (!item) {
                ok = false;
                break;
            }
            dictionary.insert_or_assign(std::move(name), std::move(*item));
        }
        std::free(iter);
        if (!ok) return std::nullopt;
        return PlistValue(std::move(dictionary));
    }
    default:
        return std::nullopt;
    }
}

plist_t toNode(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::Boolean:
        return plist_new_bool(*value.asBool() ? 1 : 0);
    case PlistValue::Type::Integer:
        return plist_new_uint(static_cast<uint64_t>(*value.asInteger()));
    case PlistValue::Type::Real:
        return plist_new_real(*value.asReal());
    case PlistValue::Type::String:
        return plist_new_string(value.asString()->c_str());
    case PlistValue::Type::Data: {
        auto data = *value.asData();
        return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
    }
    case PlistValue::Type::Date: {
        auto sinceReference = std::chrono::duration_cast<std::chrono::microseconds>(
            value.asDate()->time_since_epoch() - referenceEpoch);
        auto sec = std::chrono::floor<std::chrono::seconds>(sinceReference);
        auto usec = sinceReference - sec;
        return plist_new_date(static_cast<int32_t>(sec.count()), static_cast<int32_t>(usec.count()));
    }
    case PlistValue::Type::Array: {
        plist_t array = plist_new_array();
        for (const PlistValue& item : *value.asArray()) plist_array_append_item(array, toNode(item));
        return array;
    }
    case PlistValue::Type::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, item] : *value.asDictionary()) plist_dict_set_item(dictionary, key.c_str(), toNode(item));
        return dictionary;
    }
    }
    return plist_new_dict();
}

}  // namespace

std::optional<PlistValue> PropertyList::fromBytes(std::string_view bytes, std::string* why) {
    const auto refuse = [why](std::string reason) -> std::optional<PlistValue> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (bytes.empty()) return refuse("empty");
    if (std::string bound = PlistBounds::refusal(bytes); !bound.empty()) return refuse(bound);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return refuse("not a property list");
    PlistPtr owner(root);
    auto value = fromNode(root);
    return value ? value : refuse("not a property list");
}

std::optional<PlistValue> PropertyList::readFile(const std::string& path, std::string* why, std::error_code* readError) {
    // One byte past the bound at most: enough to refuse a file of any size.
    const std::optional<std::string> bytes = FileManager::contentsOfFile(path, PlistBounds::maxBytes + 1, readError);
    if (!bytes) {
        if (why) *why = "cannot be read";
        return std::nullopt;
    }
    return fromBytes(*bytes, why);
}

PlistFormat PropertyList::formatOf(std::string_view bytes) {
    return bytes.starts_with("bplist") ? PlistFormat::Binary : PlistFormat::XML;
}

std::string PropertyList::toBytes(const PlistValue& value, PlistFormat format) {
    PlistPtr root(toNode(value));
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::Binary) {
        plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &length);
    } else {
        plist_to_xml(static_cast<plist_t>(root.get()), &bytes, &length);
    }
    std::string result(bytes ? bytes : "", bytes ? length : 0);
    std::free(bytes);
    return result;
}

std::error_code PropertyList::writeFile(const std::string& path, const PlistValue& value, PlistFormat format) {
    return FileManager::writeAtomically(path, toBytes(value, format));
}

}  // namespace platform
