#pragma once
#include <optional>
#include <string>

namespace testsupport {

// Every named place of the process (home, caches, trash, system folders) below `root` while the
// object lives, through the setting SWEEPORA_ROOT; the setting it replaced comes back afterwards.
class RedirectedPlaces {
public:
    explicit RedirectedPlaces(std::string root);
    ~RedirectedPlaces();
    RedirectedPlaces(const RedirectedPlaces&) = delete;
    RedirectedPlaces& operator=(const RedirectedPlaces&) = delete;

    const std::string& root() const { return root_; }

private:
    std::string root_;
    std::optional<std::string> saved_;
};

}  // namespace testsupport
