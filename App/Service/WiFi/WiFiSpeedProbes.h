#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Network/URLSession.h"

namespace sweepora {

// Seconds on a steady clock; tests set their own.
using ProbeClock = std::function<double()>;
double probeNow();

// Times the pieces of a download: for each piece after the first, the seconds since the one
// before. Callbacks come on the transfer's thread.
class WiFiDownloadSpeedService : public platform::URLSessionDataDelegate,
                                 public std::enable_shared_from_this<WiFiDownloadSpeedService> {
public:
    static std::shared_ptr<WiFiDownloadSpeedService> make(ProbeClock clock = probeNow);

    std::optional<double> startTime, stopTime, currentTimer;
    std::optional<std::int64_t> bytesReceived;
    std::function<void(double)> delayProgress;
    // Told once the transfer ends: bytes received, seconds from the start to the last piece, and
    // the error, if any.
    std::function<void(std::int64_t, double, const std::optional<platform::URLError>&)> completion;

    void downloadSpeedWithTimout(double timeout, const std::string& url);

    void didReceive(std::string_view data) override;
    void didComplete(const std::optional<platform::URLError>& error) override;

private:
    explicit WiFiDownloadSpeedService(ProbeClock clock) : clock_(std::move(clock)) {}
    ProbeClock clock_;
    std::mutex mutex_;
};

// Posts a file's content and reports the response's pieces and, at the end, a speed in MiB/s or
// the error. Callbacks come on the transfer's thread.
class WiFiUploadSpeedService : public platform::URLSessionDataDelegate,
                               public std::enable_shared_from_this<WiFiUploadSpeedService> {
public:
    static std::shared_ptr<WiFiUploadSpeedService> make(ProbeClock clock = probeNow);

    std::optional<double> startTime, stopTime;
    std::optional<std::int64_t> bytesReceived;
    std::function<void(std::optional<double>, const std::optional<platform::URLError>&)> speedCompletionHandler;
    std::function<void(std::int64_t)> progressHandler;

    void uploadSpeedWithTimout(double timeout, const std::string& url, const std::string& dataPath,
                               std::function<void(std::int64_t)> progress,
                               std::function<void(std::optional<double>, const std::optional<platform::URLError>&)>
                                   completionHandler);
    // The request the upload sends.
    static platform::URLRequest uploadRequest(double timeout, const std::string& url, const std::string& dataPath);

    void didReceive(std::string_view data) override;
    void didComplete(const std::optional<platform::URLError>& error) override;

private:
    explicit WiFiUploadSpeedService(ProbeClock clock) : clock_(std::move(clock)) {}
    ProbeClock clock_;
    std::mutex mutex_;
};

}  // namespace sweepora
