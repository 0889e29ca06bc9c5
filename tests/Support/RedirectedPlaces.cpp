/*
 * Points the process's environment setting at another root for an object's lifetime, keeping an
 * unset value apart from an empty one so the destructor restores exactly what was there.
 */
#include "tests/Support/RedirectedPlaces.h"

#include <cstdlib>
#include <utility>

namespace testsupport {

namespace {
constexpr const char* setting = "SWEEPORA_ROOT";
}  // namespace

RedirectedPlaces::RedirectedPlaces(std::string root) : root_(std::move(root)) {
    if (const char* previous = std::getenv(setting)) saved_ = previous;
    setenv(setting, root_.c_str(), 1);
}

RedirectedPlaces::~RedirectedPlaces() {
    if (saved_)
        setenv(setting, saved_->c_str(), 1);
    else
        unsetenv(setting);
}

}  // namespace testsupport
