/*
 * Keeps the declared shape of each method and checks calls against it, reporting a misfit as text
 * and a fit as an empty string. Declarations come first: addMethod records a method, then
 * setInterfaceForArgument attaches interfaces to its object arguments. checkInvocation looks the
 * method up, has mismatch compare the argument types, then requires a declared interface for each
 * object given.
 */
#include "Platform/XPC/Interface.h"

#include <stdexcept>

namespace platform {
namespace {

bool nullable(Interface::Type type)
{
    switch (type) {
    case Interface::Type::String:
    case Interface::Type::Data:
    case Interface::Type::Array:
    case Interface::Type::Dictionary:
    case Interface::Type::Object:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool Interface::holdsObject(const XPCValue& value)
{
    switch (value.type()) {
    case XPCValue::Type::Object:
        return true;
    case XPCValue::Type::Array:
        for (const auto& element : value.asArray())
            if (holdsObject(element))
                return true;
        return false;
    case XPCValue::Type::Dictionary:
        for (const auto& [key, element] : value.asDictionary())
            if (holdsObject(element))
                return true;
        return false;
    default:
        return false;
    }
}

Interface& Interface::addMethod(std::string name, std::vector<Type> arguments)
{
    // Copied before the move: the right side of the assignment runs first, so indexing with name
    // itself would use a moved-from string. Declaring a name again replaces the whole method,
    // including its argument interfaces.
    auto key = name;
    methods_[key] = Method{std::move(name), std::move(arguments), std::nullopt, {}};
    return *this;
}

Interface& Interface::addMethod(std::string name, std::vector<Type> arguments, std::vector<Type> reply)
{
    for (auto type : reply)
        if (type == Type::Object)
            throw std::invalid_argument("objects do not cross in replies: " + name);
    auto key = name;
    methods_[key] = Method{std::move(name), std::move(arguments), std::move(reply), {}};
    return *this;
}

Interface& Interface::setInterfaceForArgument(const std::string& method, std::size_t index,
                                              std::shared_ptr<const Interface> interface)
{
    auto it = methods_.find(method);
    if (it == methods_.end() || index >= it->second.arguments.size() ||
        it->second.arguments[index] != Type::Object || !interface)
        throw std::invalid_argument("no object argument " + std::to_string(index) + " in " + method);
    it->second.objectArguments[index] = std::move(interface);
    return *this;
}

const Interface::Method* Interface::method(const std::string& name) const
{
    // The pointer aims into the map, whose entries stay in place as others are added.
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

std::string Interface::mismatch(const std::vector<Type>& types, const XPCValue::Array& values)
{
    if (types.size() != values.size())
        return "expected " + std::to_string(types.size()) + " values, got " + std::to_string(values.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto type = values[i].type();
        // Types must match exactly, except that null fits a nullable kind: {String, Int64} accepts
        // {null, 5} but refuses {5, 5}, naming value 0.
        if (type != types[i] && !(type == Type::Null && nullable(types[i])))
            return "value " + std::to_string(i) + " is " + XPCValue::typeName(type) + ", expected " +
                   XPCValue::typeName(types[i]);
        // An object directly at a declared position passes; one nested in an array or dictionary
        // does not, however deep.
        if (type != Type::Object && holdsObject(values[i]))
            return "value " + std::to_string(i) + " holds an object";
    }
    return {};
}

std::string Interface::checkInvocation(const std::string& name, const XPCValue::Array& arguments) const
{
    const Method* declared = method(name);
    if (!declared)
        return name_ + " has no method " + name;
    auto why = mismatch(declared->arguments, arguments);
    if (!why.empty())
        return name + ": " + why;
    // A null given for an object argument has type Null here, so it needs no interface.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i].type() == Type::Object && !declared->objectArguments.count(i))
            return name + ": argument " + std::to_string(i) + " has no declared interface";
    return {};
}

}  // namespace platform
