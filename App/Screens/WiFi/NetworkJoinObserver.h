#pragma once

namespace sweepora {

// A screen that lists networks again once a network was joined from it.
class NetworkJoinObserver {
public:
    virtual ~NetworkJoinObserver() = default;
    virtual void joined() = 0;
};

}  // namespace sweepora
