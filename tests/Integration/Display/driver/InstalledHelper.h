#pragma once
#include <string>

#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace roadtest {

class World;

// The Sweepora bundle laid out beside a world with the real broker and root helper, the helper
// installed for the world's user as pkexec would and the user's broker finding it current; the
// helper is stopped when this goes. The test's own places stay below the world meanwhile, where the
// helper's job file and socket are.
class InstalledHelper {
public:
    explicit InstalledHelper(const World& world);
    ~InstalledHelper();
    InstalledHelper(const InstalledHelper&) = delete;
    InstalledHelper& operator=(const InstalledHelper&) = delete;

    const std::string& application() const { return application_; }

private:
    testsupport::RedirectedPlaces places_;
    testsupport::TempDir bundles_;
    std::string application_;
};

}  // namespace roadtest
