/*
 * Turns calls that arrive as named messages into calls on an XPCServiceProtocol object, and turns
 * its answers back into wire values. interface declares each method's argument and reply types,
 * and exportObject installs one handler per method that unpacks arguments, calls the service and
 * wraps the reply. Failures of the helper's installation travel as a ServiceError, which becomes a
 * three-field dictionary and is checked strictly when read back.
 */
#include "Shared/Messages/XPCServiceProtocol.h"

namespace sweepora {

std::string installErrorText(std::int64_t code) {
    switch (code) {
        case 1010:
            return "Unable to bless.";
        case 1020:
            return "You entered an incorrect administrator password.";
        case 1021:
            return "Lumivex is stopping without making any changes.";
        case 1022:
            return noAuthorizationAgentText;
        case 1023:
            return "Failed to authorize as an administrator.";
        case 1000:
        case 1001:
        case 1002:
        case 1003:
            return "Failed to install helper utility.";
        default:
            return "An unknown error occurred.";
    }
}
namespace {
using Type = platform::XPCValue::Type;
constexpr const char* domainKey = "error.domain";
constexpr const char* codeKey = "error.code";
constexpr const char* descriptionKey = "error.description";
}  // namespace

platform::XPCValue ServiceError::toValue() const {
    return platform::XPCValue::Dictionary{{domainKey, domain}, {codeKey, code}, {descriptionKey, description}};
}

// Accepts exactly what toValue makes: three fields, each with its expected type.
std::optional<ServiceError> ServiceError::fromValue(const platform::XPCValue& value) {
    if (value.type() != Type::Dictionary) return std::nullopt;
    const auto& fields = value.asDictionary();
    // A missing key and a value of another type both come back as null, so one test below covers
    // both.
    auto field = [&](const char* key, Type type) -> const platform::XPCValue* {
        auto it = fields.find(key);
        return it != fields.end() && it->second.type() == type ? &it->second : nullptr;
    };
    auto domain = field(domainKey, Type::String);
    auto code = field(codeKey, Type::Int64);
    auto description = field(descriptionKey, Type::String);
    // With the three known keys found, a size of 3 also rules out extra ones.
    if (fields.size() != 3 || !domain || !code || !description) return std::nullopt;
    return ServiceError{domain->asString(), code->asInt64(), description->asString()};
}

std::shared_ptr<const platform::Interface> XPCServiceProtocol::interface() {
    // Built once, on the first call; initialization of a function's static variable is
    // thread-safe, and callers then share the same constant object.
    static const auto shared = [] {
        auto made = std::make_shared<platform::Interface>("XPCServiceProtocol");
        made->addMethod(bundledHelperVersionMethod, {}, {Type::String});
        made->addMethod(installHelperToolMethod, {}, {Type::Dictionary});
        made->addMethod(connectMethod, {Type::Int64}, {Type::Dictionary});
        made->addMethod(disconnectMethod, {});
        // The handlers in exportObject index their arguments by position according to these lists,
        // so the two must change together. The empty last list goes with a reply that carries no
        // values; disconnect passes no such list and its handler never replies.
        made->addMethod(operationMethod, {Type::Dictionary, Type::Int64, Type::Int64}, {});
        return std::shared_ptr<const platform::Interface>(made);
    }();
    return shared;
}

// Every handler captures the shared pointer, so the service lives at least as long as the handlers
// do.
std::shared_ptr<platform::ExportedObject> XPCServiceProtocol::exportObject(std::shared_ptr<XPCServiceProtocol> service) {
    auto object = std::make_shared<platform::ExportedObject>();
    object->setHandler(bundledHelperVersionMethod, [service](platform::Invocation& call) {
        // The reply is copied out of the call, which is only a reference here, so the service may
        // keep the callback and answer after the handler has returned.
        service->bundledHelperVersion([reply = call.reply](const std::string& version) { reply({version}); });
    });
    object->setHandler(installHelperToolMethod, [service](platform::Invocation& call) {
        service->installHelperTool([reply = call.reply](const std::optional<ServiceError>& error) {
            // A null value stands for no error, and fromValue reads it back as nothing.
            reply({error ? error->toValue() : platform::XPCValue()});
        });
    });
    object->setHandler(connectMethod, [service](platform::Invocation& call) {
        service->connect(call.arguments[0].asInt64(),
                         [reply = call.reply](const std::optional<platform::Endpoint>& endpoint) {
                             reply({endpoint ? endpoint->toValue() : platform::XPCValue()});
                         });
    });
    object->setHandler(disconnectMethod, [service](platform::Invocation&) { service->disconnect(); });
    object->setHandler(operationMethod, [service](platform::Invocation& call) {
        auto folders = foldersFromValue(call.arguments[0]);
        if (!folders) return;
        service->operation(*folders, call.arguments[1].asInt64(), call.arguments[2].asInt64(), call.requestId,
                           [reply = call.reply] { reply(); });
    });
    return object;
}

}  // namespace sweepora
