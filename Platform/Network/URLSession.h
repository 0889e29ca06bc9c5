#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct URLRequest {
    std::string url;
    std::string method = "GET";
    std::map<std::string, std::string> headers;
    std::optional<std::string> body;
    double timeoutInterval = 60;  // seconds without progress
};

struct URLError {
    static constexpr const char* domain = "NSURLErrorDomain";
    static constexpr int timedOut = -1001;
    static constexpr int cannotConnectToHost = -1004;
    static constexpr int unknown = -1;
    int code = unknown;
    std::string description;
};

// What a data task tells: pieces of the response body, then exactly one completion.
class URLSessionDataDelegate {
public:
    virtual ~URLSessionDataDelegate() = default;
    virtual void didReceive(std::string_view data) = 0;
    virtual void didComplete(const std::optional<URLError>& error) = 0;
};

// HTTP transfers, each on a thread of its own; the delegate's calls come on that thread, in order.
namespace URLSession {

// Starts one task; the whole transfer ends with the time-out error after `timeoutIntervalForResource`.
void startDataTask(const URLRequest& request, double timeoutIntervalForResource,
                   std::shared_ptr<URLSessionDataDelegate> delegate);

}  // namespace URLSession

}  // namespace platform
