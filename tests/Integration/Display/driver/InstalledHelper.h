#pragma once
#include <string>

#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace roadtest {

class World;

// The Sweepora bundle (or the standard skin's, `standard`) laid out beside a world with the real
// broker and root helper, the helper installed for the world's user as pkexec would and the user's
// broker finding it current; the helper is stopped when this goes. The test's own places stay below
// the world meanwhile, where the helper's job file and socket are.
class InstalledHelper {
public:
    InstalledHelper(const World& world, bool standard);
    ~InstalledHelper();
    InstalledHelper(const InstalledHelper&) = delete;
    InstalledHelper& operator=(const InstalledHelper&) = delete;

    const std::string& application() const { return application_; }

private:
    testsupport::RedirectedPlaces places_;
    testsupport::TempDir bundles_;
    std::string application_, helperName_;
};

}  // namespace roadtest
