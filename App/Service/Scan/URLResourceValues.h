#pragma once
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/ResourceValues.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace sweepora {

// The item properties a walk can ask for. A walk reads each item once and shows its filter only the
// properties its caller asked for; the others read as absent.
enum class ResourceKey : unsigned {
    localizedName = 1u << 0,
    fileSize = 1u << 1,
    effectiveIcon = 1u << 2,
    isRegularFile = 1u << 3,
    isDirectory = 1u << 4,
    isPackage = 1u << 5,
    isHidden = 1u << 6,
    path = 1u << 7,
    creationDate = 1u << 8,
    contentModificationDate = 1u << 9,
    isWritable = 1u << 10,
    // The item's kind of file as the system words it; the walker gives it to the item's node.
    localizedTypeDescription = 1u << 11,
};

class ResourceKeys {
public:
    ResourceKeys() = default;
    ResourceKeys(std::initializer_list<ResourceKey> keys) {
        for (ResourceKey key : keys) insert(key);
    }
    void insert(ResourceKey key) { bits_ |= static_cast<unsigned>(key); }
    bool contains(ResourceKey key) const { return (bits_ & static_cast<unsigned>(key)) != 0; }

private:
    unsigned bits_ = 0;
};

// One item's properties as a walk's filter sees them: only the requested keys are present. It refers
// to the walk's record of the item and lives only for the filter call.
class URLResourceValues {
public:
    URLResourceValues(std::string path, const platform::ResourceValues& values, ResourceKeys keys)
        : path_(std::move(path)), values_(values), keys_(keys) {}

    std::optional<std::string> path() const { return when(ResourceKey::path, path_); }
    std::optional<std::string> localizedName() const { return when(ResourceKey::localizedName, values_.name); }
    std::optional<int64_t> fileSize() const {
        return keys_.contains(ResourceKey::fileSize) ? values_.fileSize : std::nullopt;
    }
    std::optional<bool> isDirectory() const { return when(ResourceKey::isDirectory, values_.isDirectory); }
    std::optional<bool> isRegularFile() const { return when(ResourceKey::isRegularFile, values_.isRegularFile); }
    std::optional<bool> isPackage() const { return when(ResourceKey::isPackage, values_.isPackage); }
    std::optional<bool> isHidden() const { return when(ResourceKey::isHidden, values_.isHidden); }
    std::optional<bool> isWritable() const { return when(ResourceKey::isWritable, values_.isWritable); }
    std::optional<platform::Date> contentModificationDate() const {
        return when(ResourceKey::contentModificationDate, values_.modificationDate);
    }
    bool hasEffectiveIcon() const { return keys_.contains(ResourceKey::effectiveIcon); }
    bool hasTypeDescription() const { return keys_.contains(ResourceKey::localizedTypeDescription); }

    // The whole record, for the walker's own bookkeeping.
    const std::string& itemPath() const { return path_; }
    // Hands the path on once nothing else reads it (the walker, after the filter).
    std::string takeItemPath() { return std::move(path_); }
    const platform::ResourceValues& all() const { return values_; }

private:
    template <typename T>
    std::optional<T> when(ResourceKey key, const T& value) const {
        if (keys_.contains(key)) return value;
        return std::nullopt;
    }

    std::string path_;
    const platform::ResourceValues& values_;
    ResourceKeys keys_;
};

}  // namespace sweepora
