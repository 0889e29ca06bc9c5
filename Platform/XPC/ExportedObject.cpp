/*
 * Maps method names to handlers behind a mutex, so handlers can be set while calls are being
 * dispatched.
 */
#include "Platform/XPC/ExportedObject.h"

namespace platform {

void ExportedObject::setHandler(const std::string& method, Handler handler)
{
    std::lock_guard lock(mutex_);
    handlers_[method] = std::move(handler);
}

bool ExportedObject::handles(const std::string& method) const
{
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(method);
    return it != handlers_.end() && it->second;
}

bool ExportedObject::invoke(Invocation& invocation) const
{
    // Copied under the lock and run outside it, so a handler may itself call setHandler without
    // deadlock.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto it = handlers_.find(invocation.method);
        if (it == handlers_.end() || !it->second)
            return false;
        handler = it->second;
    }
    handler(invocation);
    return true;
}

}  // namespace platform
