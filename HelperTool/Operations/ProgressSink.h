#pragma once

#include <cstdint>
#include <string>

#include "Shared/Messages/PrivilegedRequest.h"

namespace sweepora {

/// Where an operation reports to; the daemon forwards these calls to the requester's progress
/// receiver. Calls may come from the request's thread and from its countdown's queue.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /// One item was removed, shredded or moved; `path` is the request key as received.
    virtual void processed(const std::string& path, std::int64_t size, std::int64_t moduleIndex) = 0;
    /// The request is over; sent at most once per request.
    virtual void finished(bool result, const Folders& folders, std::int64_t moduleIndex) = 0;
};

}  // namespace sweepora
