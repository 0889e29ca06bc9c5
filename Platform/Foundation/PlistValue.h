#pragma once
#include "Platform/Foundation/Date.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A property-list value. Integers and reals are different types: an integer is never read as a
// real nor the other way round. Typed accessors answer nothing (or a null pointer) on a mismatch.
class PlistValue {
public:
    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue>;
    using Data = std::vector<std::uint8_t>;
    enum class Type { Boolean, Integer, Real, String, Data, Date, Array, Dictionary };

    // An empty dictionary.
    PlistValue();
    PlistValue(bool value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    PlistValue(T value) : value_(static_cast<std::int64_t>(value)) {}
    PlistValue(double value);
    PlistValue(std::string value);
    PlistValue(const char* value);
    PlistValue(Data value);
    PlistValue(Date value);
    PlistValue(Array value);
    PlistValue(Dictionary value);

    Type type() const;

    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<std::string> asString() const;
    std::optional<Data> asData() const;
    std::optional<Date> asDate() const;
    // Pointers into the value; null on a type mismatch.
    const Array* asArray() const;
    Array* asArray();
    const Dictionary* asDictionary() const;
    Dictionary* asDictionary();

    // The value under `key` of a dictionary; null when absent or when this is not a dictionary.
    const PlistValue* find(const std::string& key) const;

    bool operator==(const PlistValue& other) const = default;

private:
    std::variant<bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary> value_;
};

}  // namespace platform
