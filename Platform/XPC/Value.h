#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class ExportedObject;
class RemoteProxy;

// Thrown by the typed accessors of XPCValue when the value holds another kind.
class XPCTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object crossing a connection as an argument. The sender sets `exported` (one of its own
// objects); the receiver finds `proxy` (calls on it travel back to the sender's object).
struct XPCObjectRef {
    std::shared_ptr<ExportedObject> exported;
    std::shared_ptr<RemoteProxy> proxy;
    std::uint64_t wireId = 0;  // the sender's identifier of the object on its connection

    bool operator==(const XPCObjectRef& other) const
    {
        return exported == other.exported && proxy == other.proxy && wireId == other.wireId;
    }
};

// One message value. Strings are byte strings (paths are never re-encoded); data is kept apart
// from strings so a peer can tell them apart.
class XPCValue {
public:
    enum class Type : std::uint8_t { Null, Bool, Int64, UInt64, Double, String, Data, Array, Dictionary, Object };

    struct Data {
        std::string bytes;
        bool operator==(const Data&) const = default;
    };
    using Array = std::vector<XPCValue>;
    using Dictionary = std::map<std::string, XPCValue>;

    XPCValue() = default;
    XPCValue(std::nullptr_t) {}
    XPCValue(bool value) : storage_(value) {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    XPCValue(T value)
    {
        if constexpr (std::is_signed_v<T>)
            storage_ = static_cast<std::int64_t>(value);
        else
            storage_ = static_cast<std::uint64_t>(value);
    }
    XPCValue(double value) : storage_(value) {}
    XPCValue(std::string value) : storage_(std::move(value)) {}
    XPCValue(const char* value) : storage_(std::string(value)) {}
    XPCValue(Data value) : storage_(std::move(value)) {}
    XPCValue(Array value) : storage_(std::move(value)) {}
    XPCValue(Dictionary value) : storage_(std::move(value)) {}
    XPCValue(XPCObjectRef value) : storage_(std::move(value)) {}

    static XPCValue data(std::string bytes) { return XPCValue(Data{std::move(bytes)}); }
    // An object of this process passed by proxy.
    static XPCValue object(std::shared_ptr<ExportedObject> object);

    Type type() const { return static_cast<Type>(storage_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Typed access; each throws XPCTypeError when the value holds another kind.
    bool asBool() const { return get<bool>(); }
    std::int64_t asInt64() const { return get<std::int64_t>(); }
    std::uint64_t asUInt64() const { return get<std::uint64_t>(); }
    double asDouble() const { return get<double>(); }
    const std::string& asString() const { return get<std::string>(); }
    const std::string& asData() const { return get<Data>().bytes; }
    const Array& asArray() const { return get<Array>(); }
    Array& asArray() { return get<Array>(); }
    const Dictionary& asDictionary() const { return get<Dictionary>(); }
    Dictionary& asDictionary() { return get<Dictionary>(); }
    const XPCObjectRef& asObject() const { return get<XPCObjectRef>(); }
    XPCObjectRef& asObject() { return get<XPCObjectRef>(); }
    // The proxy of a received object argument, or null for a null value.
    std::shared_ptr<RemoteProxy> asProxy() const;

    bool operator==(const XPCValue&) const = default;

    static const char* typeName(Type type);

private:
    template <typename T>
    const T& get() const
    {
        if (auto* value = std::get_if<T>(&storage_))
            return *value;
        throw XPCTypeError(std::string("XPC value is ") + typeName(type()));
    }
    template <typename T>
    T& get()
    {
        return const_cast<T&>(std::as_const(*this).get<T>());
    }

    // Order matches Type.
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Data, Array,
                 Dictionary, XPCObjectRef>
        storage_;
};

}  // namespace platform
