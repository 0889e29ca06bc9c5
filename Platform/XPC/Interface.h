#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/XPC/Value.h"

namespace platform {

// A named set of methods, each with the kinds of its arguments and, for a call that takes a reply
// block, the kinds of the reply's values. A null value is accepted where a string, data, array,
// dictionary or object is declared (a missing object, as nil in the original messages). An object
// argument names the interface its proxy speaks. Both sides check every message against it.
class Interface {
public:
    using Type = XPCValue::Type;

    struct Method {
        std::string name;
        std::vector<Type> arguments;
        std::optional<std::vector<Type>> reply;  // nullopt: the call takes no reply block
        std::map<std::size_t, std::shared_ptr<const Interface>> objectArguments;
    };

    explicit Interface(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    Interface& addMethod(std::string name, std::vector<Type> arguments);
    Interface& addMethod(std::string name, std::vector<Type> arguments, std::vector<Type> reply);
    // Declares argument `index` of `method` (an object argument) as speaking `interface`.
    Interface& setInterfaceForArgument(const std::string& method, std::size_t index,
                                       std::shared_ptr<const Interface> interface);

    const Method* method(const std::string& name) const;

    // Whether an object is anywhere in `value`. Objects cross only where an interface declares
    // them; one inside a container, or in a reply, is refused.
    static bool holdsObject(const XPCValue& value);
    // Empty when `values` fit `types`; otherwise why not.
    static std::string mismatch(const std::vector<Type>& types, const XPCValue::Array& values);
    // Empty when an invocation of `method` with `arguments` fits the interface.
    std::string checkInvocation(const std::string& method, const XPCValue::Array& arguments) const;

private:
    std::string name_;
    std::map<std::string, Method> methods_;
};

}  // namespace platform
