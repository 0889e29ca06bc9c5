#pragma once
#include "App/Service/FileManager/ShredService.h"

namespace sweepora::test {

// The shred list is the process's; every test starts from an empty one, as at launch.
inline void emptyShredList() {
    ShredService::shredFile().clear();
    ShredService::shredDict().clear();
    ShredService::shredPaths().clear();
    ShredService::shredFilePathAndSize().clear();
}

}  // namespace sweepora::test
