// Part of every test binary: each test starts with the built bundle's renderer program in place,
// whatever the test before it replaced or restored.
#include <gtest/gtest.h>

#include "tests/Support/BundleRenderer.h"

namespace {

class BundleRendererInPlace : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { testsupport::useBundleRenderer(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new BundleRendererInPlace);
    return true;
}();

}  // namespace
