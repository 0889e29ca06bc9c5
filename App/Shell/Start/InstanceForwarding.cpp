#include "App/Shell/Start/InstanceForwarding.h"

#include <chrono>
#include <filesystem>
#include <future>

#include "App/Model/AppModuleService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/XPC/Connection.h"
#include "Platform/XPC/Listener.h"

namespace sweepora {

namespace {

const std::string handleRequest = "handleRequest";

std::shared_ptr<const platform::Interface> forwardingInterface() {
    static const auto interface = [] {
        auto made = std::make_shared<platform::Interface>("InstanceForwarding");
        made->addMethod(handleRequest, {platform::XPCValue::Type::String, platform::XPCValue::Type::Array}, {});
        return made;
    }();
    return interface;
}

class Acceptor : public platform::ListenerDelegate {
public:
    explicit Acceptor(InstanceForwarding::Receiver receiver) : receiver_(std::move(receiver)) {}

    bool shouldAcceptNewConnection(const std::shared_ptr<platform::Connection>& connection) override {
        auto object = std::make_shared<platform::ExportedObject>();
        object->setHandler(handleRequest, [receiver = receiver_](platform::Invocation& invocation) {
            LaunchRequest request;
            request.service = invocation.arguments.at(0).asString();
            for (const auto& value : invocation.arguments.at(1).asArray())
                if (value.type() == platform::XPCValue::Type::String) request.files.push_back(value.asString());
            platform::DispatchQueue::main().async([receiver, request] { receiver(request); });
            invocation.reply();
        });
        connection->setExportedInterface(forwardingInterface());
        connection->setExportedObject(object);
        connection->resume();
        return true;
    }

private:
    InstanceForwarding::Receiver receiver_;
};

}  // namespace

platform::PeerRequirement InstanceForwarding::sameProgram() {
    // Other users cannot connect at all: the socket is the owner's alone (mode 0600).
    platform::PeerRequirement requirement;
    if (const auto executable = platform::Bundle::mainBundle()->executablePath()) {
        std::error_code error;
        const auto real = std::filesystem::canonical(*executable, error);
        requirement.executablePath = error ? *executable : real.string();
    }
    return requirement;
}

std::string InstanceForwarding::socketPath() {
    return platform::Locations::applicationSupport() + "/" + AppModuleService::fileName() + "/instance.sock";
}

InstanceForwarding::InstanceForwarding(std::string socketPath, platform::PeerRequirement requirement)
    : socketPath_(std::move(socketPath)), requirement_(std::move(requirement)) {}

InstanceForwarding::~InstanceForwarding() {
    if (listener_) listener_->invalidate();
}

bool InstanceForwarding::forward(const LaunchRequest& request) const {
    if (!std::filesystem::exists(socketPath_)) return false;
    auto connection = platform::Connection::connectTo(socketPath_);
    connection->setRemoteObjectInterface(forwardingInterface());
    connection->setPeerRequirement(requirement_);
    connection->resume();
    auto answered = std::make_shared<std::promise<bool>>();
    auto result = answered->get_future();
    const auto settle = [answered](bool value) {
        try {
            answered->set_value(value);
        } catch (const std::future_error&) {
            // Only the first outcome counts.
        }
    };
    platform::XPCValue::Array paths;
    for (const auto& file : request.files) paths.emplace_back(file);
    connection->remoteObjectProxyWithErrorHandler([settle](const platform::XPCError&) { settle(false); })
        ->call(handleRequest, {platform::XPCValue(request.service), platform::XPCValue(std::move(paths))},
               [settle](platform::XPCValue::Array&) { settle(true); });
    const bool taken = result.wait_for(std::chrono::seconds(3)) == std::future_status::ready && result.get();
    connection->invalidate();
    return taken;
}

bool InstanceForwarding::listen(Receiver receiver) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(socketPath_).parent_path(), error);
    std::string failure;
    listener_ = platform::Listener::listen(socketPath_, {requirement_, 0600, {}}, &failure);
    if (!listener_) return false;
    acceptor_ = std::make_shared<Acceptor>(std::move(receiver));
    listener_->setDelegate(acceptor_);
    listener_->resume();
    return true;
}

}  // namespace sweepora
