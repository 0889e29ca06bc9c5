#include "App/Screens/WiFi/Flow/KnownNetworkList.h"

#include "App/Screens/WiFi/Flow/WiFiReadings.h"
#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/WiFi/WIFIService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

const platform::DispatchQueue& main() {
    static const auto queue = platform::DispatchQueue::main();
    return queue;
}

KnownNetworkList::Request& standardRequest() {
    static KnownNetworkList::Request request;
    return request;
}

}  // namespace

void KnownNetworkList::setStandardRequest(Request request) { standardRequest() = std::move(request); }

std::shared_ptr<KnownNetworkList> KnownNetworkList::make(Request request) {
    if (!request) request = standardRequest();
    if (!request) {
        auto road = KnownNetworksRequest::make();
        request = [road](KnownNetworksRequest::Answered answered) { road->load(std::move(answered)); };
    }
    return std::shared_ptr<KnownNetworkList>(new KnownNetworkList(std::move(request)));
}

KnownNetworkList::KnownNetworkList(Request request) : request_(std::move(request)) {}

const WIFIInfos::Entries& KnownNetworkList::rows(Mode mode) const {
    return mode == Mode::nearby ? model_.nearybyWIFICategory : model_.historyWIFICategory;
}

WIFIInfos::Entry KnownNetworkList::entry(Mode mode, int row) const {
    const auto& list = rows(mode);
    return row >= 0 && static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)] : nullptr;
}

void KnownNetworkList::load(Mode mode, std::function<void(const std::string& failure)> done) {
    const unsigned asked = ++generation_;
    model_.wifiCategory.clear();
    const std::weak_ptr<KnownNetworkList> weak = weak_from_this();
    const auto current = [weak, asked]() -> std::shared_ptr<KnownNetworkList> {
        auto self = weak.lock();
        return self && self->generation_ == asked ? self : nullptr;
    };
    // The readings in force when the list was asked for answer it, even once they were replaced.
    platform::DispatchQueue::global().async([mode, current, done = std::move(done), request = request_,
                                             readings = WiFiReadings::shared()] {
        auto cached = WIFIService::loadCache();
        // An empty list says why when the system gives no wireless readings at all.
        const std::string unavailable = readings->unavailable();
        if (mode == Mode::nearby) {
            // The scan fills a model of its own, so nothing the window reads changes meanwhile.
            WIFIInfos scanned;
            scanned.plistCategory = cached;
            WIFIService::getNearbyWIFI(&scanned);
            main().async([current, done, unavailable, cached = std::move(cached),
                          nearby = std::move(scanned.nearybyWIFICategory)] {
                const auto self = current();
                if (!self) return;
                self->model_.plistCategory = cached;
                self->model_.nearybyWIFICategory = nearby;
                done(nearby.empty() ? unavailable : std::string());
            });
            return;
        }
        main().async([current, done, request, unavailable, cached = std::move(cached)] {
            const auto self = current();
            if (!self) return;
            self->model_.plistCategory = cached;
            request([current, done, unavailable](std::optional<std::map<std::string, std::string>> history,
                                                 const std::string& failure) {
                main().async([current, done, unavailable, history = std::move(history), failure] {
                    const auto self = current();
                    if (!self) return;
                    if (history) WIFIService::getHistoryWIFI(&self->model_, &*history);
                    if (!history && !failure.empty()) return done(HelperFailure::reason(failure));
                    done(self->model_.historyWIFICategory.empty() ? unavailable : std::string());
                });
            });
        });
    });
}

void KnownNetworkList::lookUp(const std::string& ssid, std::function<void(const std::string& password)> done) {
    platform::DispatchQueue::global().async([ssid, done = std::move(done)] {
        auto password = WIFIService::getWIFIPassword(ssid);
        main().async([done, password = std::move(password)] { done(password); });
    });
}

void KnownNetworkList::store(const WIFIInfos::wifiCateogry& entry) {
    auto cache = WIFIService::decrytWifiPlistInfo();
    WIFIService::updatePlistDictonary(cache.dictionary, entry);
}

void KnownNetworkList::updatePassword(Mode mode, int row, std::function<void(bool found)> done) {
    const auto shown = entry(mode, row);
    if (!shown) return;
    lookUp(shown->ssid, [shown, done = std::move(done)](const std::string& password) {
        if (password.empty()) return done(false);
        shown->password = password;
        store(*shown);
        done(true);
    });
}

void KnownNetworkList::showPassword(Mode mode, int row, bool on, std::function<void(bool shown)> done) {
    const auto shown = entry(mode, row);
    if (mode != Mode::known || !shown) return;
    const auto apply = [shown, on, done](const std::string& password) {
        if (password.empty()) return done(false);
        shown->password = password;
        shown->isShowPassword = on;
        store(*shown);
        done(true);
    };
    if (!shown->password.empty()) return apply(shown->password);
    lookUp(shown->ssid, apply);
}

void KnownNetworkList::join(const std::string& ssid, const std::string& password, const std::string& macAddress,
                            std::function<void(const std::string& failure)> done) {
    platform::DispatchQueue::global().async([ssid, password, macAddress, done = std::move(done)] {
        const auto joined = WIFIService::joinNetwork(ssid, password);
        if (joined.activated) {
            WIFIService::loadCache();  // made first when missing
            auto cache = WIFIService::decrytWifiPlistInfo();
            WIFIService::addPlistDictonary(cache.dictionary, {{ssid, macAddress}});
        }
        const std::string failure = joined.activated         ? ""
                                    : joined.message.empty() ? "The network could not be joined"
                                                             : joined.message;
        main().async([done, failure] { done(failure); });
    });
}

}  // namespace sweepora
