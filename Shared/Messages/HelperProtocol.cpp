#include "Shared/Messages/HelperProtocol.h"

#include "Platform/XPC/Connection.h"

namespace sweepora {
namespace {
using Type = platform::XPCValue::Type;
}

std::shared_ptr<const platform::Interface> HelperProtocol::interface() {
    static const auto shared = [] {
        auto made = std::make_shared<platform::Interface>("HelperProtocol");
        made->addMethod(connectWithEndpointMethod, {}, {Type::Dictionary});
        made->addMethod(getVersionMethod, {}, {Type::String});
        made->addMethod(uninstallMethod, {});
        made->addMethod(exitWithCodeMethod, {Type::Int64});
        made->addMethod(operationMethod, {Type::Dictionary, Type::Object, Type::Int64, Type::Int64}, {});
        made->setInterfaceForArgument(operationMethod, 1, DeleteFilesProgressProtocol::interface());
        return std::shared_ptr<const platform::Interface>(made);
    }();
    return shared;
}

std::shared_ptr<platform::ExportedObject> HelperProtocol::exportObject(std::shared_ptr<HelperProtocol> helper) {
    auto object = std::make_shared<platform::ExportedObject>();
    object->setHandler(connectWithEndpointMethod, [helper](platform::Invocation& call) {
        helper->connectWithEndpoint(
            [reply = call.reply](const platform::Endpoint& endpoint) { reply({endpoint.toValue()}); });
    });
    object->setHandler(getVersionMethod, [helper](platform::Invocation& call) {
        helper->getVersion([reply = call.reply](const std::string& version) { reply({version}); });
    });
    object->setHandler(uninstallMethod, [helper](platform::Invocation&) { helper->uninstall(); });
    object->setHandler(exitWithCodeMethod,
                       [helper](platform::Invocation& call) { helper->exitWithCode(call.arguments[0].asInt64()); });
    object->setHandler(operationMethod, [helper](platform::Invocation& call) {
        auto folders = foldersFromValue(call.arguments[0]);
        auto peer = call.connection ? call.connection->peer() : std::nullopt;
        if (!folders || !peer) return;
        std::shared_ptr<DeleteFilesProgressProtocol> progress;
        if (auto proxy = call.arguments[1].asProxy()) progress = DeleteFilesProgressProtocol::remote(proxy);
        helper->operation(*folders, progress, call.arguments[2].asInt64(), call.arguments[3].asInt64(),
                          Requester{peer->uid, peer->gid}, [reply = call.reply] { reply(); });
    });
    return object;
}

}  // namespace sweepora
