#pragma once
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Support/TempDir.h"

namespace testsupport {

// Pictures decode, and drawings and documents render, in the bundle's renderer program: a test
// binary, no bundle's program itself, takes the built bundle's, as the application finds its own.
// Every test starts with it in place (EachBinary/BundleRendererInPlace.cpp).
inline void useBundleRenderer() {
    platform::ProgramPaths::replace("PagePreview", bundleDir() + "/Contents/Resources/PagePreview");
}

}  // namespace testsupport
