#include "Platform/Network/URLSession.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace platform::URLSession {

namespace {

struct Transfer {
    std::shared_ptr<URLSessionDataDelegate> delegate;
    static std::size_t received(char* data, std::size_t size, std::size_t count, void* self) {
        static_cast<Transfer*>(self)->delegate->didReceive(std::string_view(data, size * count));
        return size * count;
    }
};

std::optional<URLError> errorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return std::nullopt;
        case CURLE_OPERATION_TIMEDOUT:
            return URLError{URLError::timedOut, "The request timed out."};
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
            return URLError{URLError::cannotConnectToHost, curl_easy_strerror(code)};
        default:
            return URLError{URLError::unknown, curl_easy_strerror(code)};
    }
}

void runTask(const URLRequest& request, double timeoutIntervalForResource,
             const std::shared_ptr<URLSessionDataDelegate>& delegate) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return delegate->didComplete(URLError{URLError::unknown, "No transfer could be made."});
    Transfer transfer{delegate};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body ? request.body->size() : 0));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body ? request.body->data() : "");
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");  // loopback never goes through a proxy
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutIntervalForResource * 1000));
    // Without a byte for the request's own interval the transfer ends as timed out.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(request.timeoutInterval)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::received);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    delegate->didComplete(errorOf(code));
}

}  // namespace

void startDataTask(const URLRequest& request, double timeoutIntervalForResource,
                   std::shared_ptr<URLSessionDataDelegate> delegate) {
    std::thread([request, timeoutIntervalForResource, delegate = std::move(delegate)] {
        runTask(request, timeoutIntervalForResource, delegate);
    }).detach();
}

}  // namespace platform::URLSession
