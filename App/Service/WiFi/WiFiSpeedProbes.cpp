#include "App/Service/WiFi/WiFiSpeedProbes.h"

#include <chrono>

#include "Platform/Foundation/FileManager.h"

namespace sweepora {

double probeNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::shared_ptr<WiFiDownloadSpeedService> WiFiDownloadSpeedService::make(ProbeClock clock) {
    return std::shared_ptr<WiFiDownloadSpeedService>(new WiFiDownloadSpeedService(std::move(clock)));
}

void WiFiDownloadSpeedService::downloadSpeedWithTimout(double timeout, const std::string& url) {
    {
        std::lock_guard lock(mutex_);
        startTime = stopTime = clock_();
        bytesReceived = 0;
    }
    platform::URLRequest request;
    request.url = url;
    request.timeoutInterval = timeout;
    platform::URLSession::startDataTask(request, timeout, shared_from_this());
}

void WiFiDownloadSpeedService::didReceive(std::string_view data) {
    std::optional<double> delay;
    std::function<void(double)> report;
    {
        std::lock_guard lock(mutex_);
        bytesReceived = bytesReceived.value_or(0) + static_cast<std::int64_t>(data.size());
        stopTime = clock_();
        if (currentTimer) delay = *stopTime - *currentTimer;
        currentTimer = stopTime;
        report = delayProgress;
    }
    if (delay && report) report(*delay);
}

void WiFiDownloadSpeedService::didComplete(const std::optional<platform::URLError>& error) {
    std::int64_t bytes = 0;
    double seconds = 0;
    std::function<void(std::int64_t, double, const std::optional<platform::URLError>&)> done;
    {
        std::lock_guard lock(mutex_);
        bytes = bytesReceived.value_or(0);
        seconds = stopTime.value_or(0) - startTime.value_or(0);
        done = completion;
    }
    if (done) done(bytes, seconds, error);
}

std::shared_ptr<WiFiUploadSpeedService> WiFiUploadSpeedService::make(ProbeClock clock) {
    return std::shared_ptr<WiFiUploadSpeedService>(new WiFiUploadSpeedService(std::move(clock)));
}

platform::URLRequest WiFiUploadSpeedService::uploadRequest(double timeout, const std::string& url,
                                                           const std::string& dataPath) {
    platform::URLRequest request;
    request.url = url;
    request.body = platform::FileManager::contentsOfFile(dataPath);  // none: the post goes without a body
    request.timeoutInterval = timeout;
    request.method = "POST";
    request.headers = {
        {"X-Requested-With", "XMLHttpRequest"}, {"Content-Type", "application/json"}, {"Accept-encoding", "gzip"}};
    return request;
}

void WiFiUploadSpeedService::uploadSpeedWithTimout(
    double timeout, const std::string& url, const std::string& dataPath, std::function<void(std::int64_t)> progress,
    std::function<void(std::optional<double>, const std::optional<platform::URLError>&)> completionHandler) {
    {
        std::lock_guard lock(mutex_);
        startTime = stopTime = clock_();
        bytesReceived = 0;
        speedCompletionHandler = std::move(completionHandler);
        progressHandler = std::move(progress);
    }
    platform::URLSession::startDataTask(uploadRequest(timeout, url, dataPath), timeout, shared_from_this());
}

void WiFiUploadSpeedService::didReceive(std::string_view data) {
    std::function<void(std::int64_t)> report;
    {
        std::lock_guard lock(mutex_);
        report = progressHandler;
    }
    if (report) report(static_cast<std::int64_t>(data.size()));
    std::lock_guard lock(mutex_);
    bytesReceived = bytesReceived.value_or(0) + static_cast<std::int64_t>(data.size());
    stopTime = clock_();
}

void WiFiUploadSpeedService::didComplete(const std::optional<platform::URLError>& error) {
    std::optional<double> speed;
    std::function<void(std::optional<double>, const std::optional<platform::URLError>&)> done;
    {
        std::lock_guard lock(mutex_);
        const double elapsed = stopTime.value_or(0) - startTime.value_or(0);
        const bool measured = elapsed != 0 && (!error || error->code == platform::URLError::timedOut);
        if (measured) speed = static_cast<double>(bytesReceived.value_or(0)) / elapsed / 1024 / 1024;
        done = speedCompletionHandler;
    }
    if (done) done(speed, speed ? std::nullopt : error);
}

}  // namespace sweepora
