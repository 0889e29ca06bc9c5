#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "App/Service/WiFi/KnownNetworksRequest.h"
#include "App/Service/WiFi/WIFIInfos.h"

namespace sweepora {

// The network list of the known-networks window without its views, for both skins: the list model,
// its load (the cache, then the helper's known networks or a scan for nearby ones), and the row
// actions. The model is read and written on the main thread only; what blocks (the cache's key
// derivation, the helper, scans, the system's passwords, joins) runs on a global queue, and every
// callback comes once, on the main queue.
class KnownNetworkList : public std::enable_shared_from_this<KnownNetworkList> {
public:
    enum class Mode { nearby = 0, known = 1 };
    // Sends a request for the known networks; its answer may come on any queue.
    using Request = std::function<void(KnownNetworksRequest::Answered answered)>;

    // `request` null: the standard request, the helper's known-network road unless a test set another.
    static std::shared_ptr<KnownNetworkList> make(Request request = {});
    // Null puts the helper's road back.
    static void setStandardRequest(Request request);

    const WIFIInfos& model() const { return model_; }
    // The rows the window lists in `mode`.
    const WIFIInfos::Entries& rows(Mode mode) const;
    // The entry at `row` of `mode`'s list; null outside it.
    WIFIInfos::Entry entry(Mode mode, int row) const;

    // Reloads `mode`'s list. `done` with the text key of what went wrong (empty when the list came
    // in; the install's own reason, HelperFailure::reason, when the helper was not reached), or of
    // why it is empty when the system gives no wireless readings; a load replaced by a later one
    // calls nothing.
    void load(Mode mode, std::function<void(const std::string& failure)> done);

    // Asks the system for the entry's password; `done(false)` when it keeps none, the entry unchanged.
    void updatePassword(Mode mode, int row, std::function<void(bool found)> done);
    // Shows or masks the entry's password, asking the system first when it is not known; in the
    // nearby mode nothing happens. `done(false)` when the password is needed and the system has none.
    void showPassword(Mode mode, int row, bool on, std::function<void(bool shown)> done);

    // Joins `ssid` with the password exactly as given; after an activated connection the network
    // is added to the cache under `macAddress` (the password is filed nowhere). `done` with the
    // failure's text, empty on success.
    static void join(const std::string& ssid, const std::string& password, const std::string& macAddress,
                     std::function<void(const std::string& failure)> done);

private:
    explicit KnownNetworkList(Request request);
    // The entry's show flag into the cache.
    static void store(const WIFIInfos::wifiCateogry& entry);
    // The system's password for `ssid`, looked up off the main thread.
    void lookUp(const std::string& ssid, std::function<void(const std::string& password)> done);

    Request request_;
    WIFIInfos model_;
    unsigned generation_ = 0;
};

}  // namespace sweepora
