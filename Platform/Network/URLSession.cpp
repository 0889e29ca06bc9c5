#include "Platform/Network/URLSession.h"

namespace platform::URLSession {

void startDataTask(const URLRequest&, double, std::shared_ptr<URLSessionDataDelegate> delegate) {
    if (delegate) delegate->didComplete(URLError{URLError::unknown, "not built yet"});
}

}  // namespace platform::URLSession
