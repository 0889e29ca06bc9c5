#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "App/Service/WiFi/WiFiSpeedProbes.h"

namespace {

using platform::URLError;
using sweepora::WiFiDownloadSpeedService;
using sweepora::WiFiUploadSpeedService;

// A clock the test sets.
struct Clock {
    std::shared_ptr<double> now = std::make_shared<double>(100.0);
    sweepora::ProbeClock function() const {
        return [now = now] { return *now; };
    }
};

TEST(SpeedProbes, DownloadReportsTheWaitBeforeEachPieceAfterTheFirst) {
    Clock clock;
    auto probe = WiFiDownloadSpeedService::make(clock.function());
    std::vector<double> delays;
    probe->delayProgress = [&](double delay) { delays.push_back(delay); };
    probe->startTime = probe->stopTime = *clock.now;
    for (double at : {0.0, 0.5, 1.25}) {
        *clock.now = 100.0 + at;
        probe->didReceive("piece");
    }
    EXPECT_EQ(delays, (std::vector<double>{0.5, 0.75}));
    EXPECT_EQ(probe->bytesReceived, 15);
}

struct UploadEnd {
    std::optional<double> speed;
    std::optional<URLError> error;
};

// One upload probe's ending after `pieces` of response data, the last `seconds` after the start.
UploadEnd uploadEnding(std::int64_t bytes, double seconds, std::optional<URLError> error) {
    Clock clock;
    auto probe = WiFiUploadSpeedService::make(clock.function());
    UploadEnd end;
    probe->speedCompletionHandler = [&](std::optional<double> speed, const std::optional<URLError>& failure) {
        end = {speed, failure};
    };
    probe->startTime = probe->stopTime = *clock.now;
    probe->bytesReceived = 0;
    if (bytes > 0) {
        *clock.now += seconds;
        probe->didReceive(std::string(static_cast<std::size_t>(bytes), 'x'));
    }
    probe->didComplete(error);
    return end;
}

TEST(SpeedProbes, UploadSpeedOrError) {
    const URLError timeout{URLError::timedOut, "timed out"}, refused{URLError::cannotConnectToHost, "refused"};
    auto measured = uploadEnding(3'145'728, 2, std::nullopt);
    EXPECT_EQ(measured.speed, 1.5);
    EXPECT_FALSE(measured.error);

    measured = uploadEnding(3'145'728, 2, timeout);
    EXPECT_EQ(measured.speed, 1.5) << "cut off by the time-out: measured over what arrived";
    EXPECT_FALSE(measured.error);

    const auto empty = uploadEnding(0, 0, std::nullopt);
    EXPECT_FALSE(empty.speed);
    EXPECT_FALSE(empty.error);

    const auto failed = uploadEnding(1000, 1, refused);
    EXPECT_FALSE(failed.speed);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->code, URLError::cannotConnectToHost);
}

// A loopback server that answers one request with `answer` and hands back what it was sent.
std::future<std::string> serveOnce(int& port, std::string answer) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return std::async(std::launch::async, [listener, answer] {
        const int client = ::accept(listener, nullptr, nullptr);
        std::string request;
        char buffer[4096];
        for (ssize_t n; request.find("\r\n\r\n") == std::string::npos && (n = ::read(client, buffer, sizeof buffer)) > 0;)
            request.append(buffer, static_cast<std::size_t>(n));
        const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(answer.size()) +
                                     "\r\nConnection: close\r\n\r\n" + answer;
        (void)!::write(client, response.data(), response.size());
        ::close(client);
        ::close(listener);
        return request;
    });
}

TEST(SpeedProbes, UploadPostsWithItsHeadersEvenWithoutABodyFile) {
    int port = 0;
    auto sent = serveOnce(port, std::string(4096, 'r'));
    auto probe = WiFiUploadSpeedService::make();
    std::promise<UploadEnd> ended;
    std::int64_t progress = 0;
    probe->uploadSpeedWithTimout(
        10, "http://127.0.0.1:" + std::to_string(port) + "/upload", "/nonexistent/body.json",
        [&](std::int64_t bytes) { progress += bytes; },
        [&](std::optional<double> speed, const std::optional<URLError>& error) {
            ended.set_value({speed, error});
        });
    auto end = ended.get_future();
    ASSERT_EQ(end.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const UploadEnd result = end.get();
    EXPECT_FALSE(result.error);
    EXPECT_EQ(progress, 4096);
    const std::string request = sent.get();
    EXPECT_TRUE(request.starts_with("POST /upload HTTP/1.1\r\n")) << request;
    for (const char* header :
         {"X-Requested-With: XMLHttpRequest", "Content-Type: application/json", "Accept-encoding: gzip"})
        EXPECT_NE(request.find(header), std::string::npos) << header << " in " << request;
}

}  // namespace
