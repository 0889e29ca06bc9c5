#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace sweepora {
namespace {

using Type = platform::XPCValue::Type;

class RemoteProgress : public DeleteFilesProgressProtocol {
public:
    explicit RemoteProgress(std::shared_ptr<platform::RemoteProxy> proxy) : proxy_(std::move(proxy)) {}

    void processed(const std::string& url, std::int64_t size, std::int64_t moduleIndex) override {
        proxy_->call(processedMethod, {url, size, moduleIndex});
    }
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override {
        proxy_->call(finishedMethod, {result, foldersValue(folders), moduleIndex});
    }
    void installFail(const std::string& error, std::int64_t moduleIndex) override {
        proxy_->call(installFailMethod, {error, moduleIndex});
    }

private:
    std::shared_ptr<platform::RemoteProxy> proxy_;
};

}  // namespace

std::shared_ptr<const platform::Interface> DeleteFilesProgressProtocol::interface() {
    static const auto shared = [] {
        auto made = std::make_shared<platform::Interface>("DeleteFilesProgressProtocol");
        made->addMethod(processedMethod, {Type::String, Type::Int64, Type::Int64});
        made->addMethod(finishedMethod, {Type::Bool, Type::Dictionary, Type::Int64});
        made->addMethod(installFailMethod, {Type::String, Type::Int64});
        return std::shared_ptr<const platform::Interface>(made);
    }();
    return shared;
}

std::shared_ptr<platform::ExportedObject> DeleteFilesProgressProtocol::exportObject(ReceiverLookup receiver) {
    auto object = std::make_shared<platform::ExportedObject>();
    object->setHandler(processedMethod, [receiver](platform::Invocation& call) {
        if (auto target = receiver(call.requestId))
            target->processed(call.arguments[0].asString(), call.arguments[1].asInt64(),
                              call.arguments[2].asInt64());
    });
    object->setHandler(finishedMethod, [receiver](platform::Invocation& call) {
        auto folders = foldersFromValue(call.arguments[1]);
        if (!folders) return;
        if (auto target = receiver(call.requestId))
            target->finished(call.arguments[0].asBool(), *folders, call.arguments[2].asInt64());
    });
    object->setHandler(installFailMethod, [receiver](platform::Invocation& call) {
        if (auto target = receiver(call.requestId))
            target->installFail(call.arguments[0].asString(), call.arguments[1].asInt64());
    });
    return object;
}

std::shared_ptr<DeleteFilesProgressProtocol> DeleteFilesProgressProtocol::remote(
    std::shared_ptr<platform::RemoteProxy> proxy) {
    return std::make_shared<RemoteProgress>(std::move(proxy));
}

}  // namespace sweepora
