/*
 * Holds one property-list value in a variant and answers from its active alternative without
 * converting. Scalars, strings and data come back as copies, while arrays and dictionaries come
 * back as pointers, so a nested tree can be walked and changed in place.
 */
#include "Platform/Foundation/PlistValue.h"

namespace platform {

// The dictionary is named because a default-made variant would hold its first alternative, the
// boolean false.
PlistValue::PlistValue() : value_(Dictionary{}) {}
PlistValue::PlistValue(bool value) : value_(value) {}
PlistValue::PlistValue(double value) : value_(value) {}
PlistValue::PlistValue(std::string value) : value_(std::move(value)) {}
// Without this overload a string literal would turn into a bool, as that built-in conversion beats
// the one to std::string. The pointer must not be null.
PlistValue::PlistValue(const char* value) : value_(std::string(value)) {}
PlistValue::PlistValue(Data value) : value_(std::move(value)) {}
PlistValue::PlistValue(Date value) : value_(value) {}
PlistValue::PlistValue(Array value) : value_(std::move(value)) {}
PlistValue::PlistValue(Dictionary value) : value_(std::move(value)) {}

// Relies on Type listing its members in the order of the variant's alternatives: a string has
// index 3, which is Type::String. Change both together.
PlistValue::Type PlistValue::type() const { return static_cast<Type>(value_.index()); }

namespace {

template <typename T, typename Variant>
std::optional<T> valueIf(const Variant& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    return std::nullopt;
}

}  // namespace

std::optional<bool> PlistValue::asBool() const { return valueIf<bool>(value_); }
std::optional<std::int64_t> PlistValue::asInteger() const { return valueIf<std::int64_t>(value_); }
std::optional<double> PlistValue::asReal() const { return valueIf<double>(value_); }
std::optional<std::string> PlistValue::asString() const { return valueIf<std::string>(value_); }
std::optional<PlistValue::Data> PlistValue::asData() const { return valueIf<Data>(value_); }
std::optional<Date> PlistValue::asDate() const { return valueIf<Date>(value_); }
const PlistValue::Array* PlistValue::asArray() const { return std::get_if<Array>(&value_); }
PlistValue::Array* PlistValue::asArray() { return std::get_if<Array>(&value_); }
const PlistValue::Dictionary* PlistValue::asDictionary() const { return std::get_if<Dictionary>(&value_); }
PlistValue::Dictionary* PlistValue::asDictionary() { return std::get_if<Dictionary>(&value_); }

// The pointer leads into the map itself and ends with the entry or the dictionary.
const PlistValue* PlistValue::find(const std::string& key) const {
    const Dictionary* dictionary = asDictionary();
    if (!dictionary) return nullptr;
    auto it = dictionary->find(key);
    return it == dictionary->end() ? nullptr : &it->second;
}

}  // namespace platform
