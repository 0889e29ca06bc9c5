#include "Platform/XPC/Value.h"

namespace platform {

XPCValue XPCValue::object(std::shared_ptr<ExportedObject> object)
{
    if (!object)
        return {};
    return XPCValue(XPCObjectRef{std::move(object), nullptr, 0});
}

std::shared_ptr<RemoteProxy> XPCValue::asProxy() const
{
    if (isNull())
        return nullptr;
    return asObject().proxy;
}

const char* XPCValue::typeName(Type type)
{
    switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "bool";
    case Type::Int64: return "int64";
    case Type::UInt64: return "uint64";
    case Type::Double: return "double";
    case Type::String: return "string";
    case Type::Data: return "data";
    case Type::Array: return "array";
    case Type::Dictionary: return "dictionary";
    case Type::Object: return "object";
    }
    return "unknown";
}

}  // namespace platform
