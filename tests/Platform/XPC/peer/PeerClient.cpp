// Connects to a listener, asks "ping" and tells by its exit status how that went:
// 0 answered, 1 the listener closed the connection, 2 no connection could be made, 3 timed out.
#include <chrono>
#include <future>

#include "Platform/XPC/Connection.h"

using namespace platform;

int main(int argc, char** argv)
{
    if (argc != 2)
        return 64;
    auto service = std::make_shared<Interface>("Service");
    service->addMethod("ping", {}, {XPCValue::Type::String});
    auto connection = Connection::connectTo(argv[1]);
    connection->setRemoteObjectInterface(service);
    std::promise<int> outcome;
    std::once_flag once;
    auto finish = [&](int status) { std::call_once(once, [&] { outcome.set_value(status); }); };
    connection->setInterruptionHandler([&] { finish(1); });
    connection->setInvalidationHandler([&] { finish(2); });
    connection->remoteObjectProxy()->call("ping", {}, [&](XPCValue::Array&) { finish(0); });
    connection->resume();
    auto result = outcome.get_future();
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        return 3;
    const int status = result.get();
    connection->setInterruptionHandler(nullptr);
    connection->setInvalidationHandler(nullptr);
    connection->invalidate();
    return status;
}
