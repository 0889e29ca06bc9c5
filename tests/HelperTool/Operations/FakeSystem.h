#pragma once

#include "HelperTool/Operations/NtfsSettings.h"

#include "tests/Support/TempDir.h"

#include <string>
#include <vector>

namespace sweepora::fakes {

/// A temporary world for the operations that run outside programs: fake programs registered in
/// place of the real ones, a mount table and device nodes of its own.
class FakeSystem {
public:
    FakeSystem();
    ~FakeSystem();

    /// Registers a script for `name` that records its arguments, prints `output` and exits with
    /// `status`.
    void program(const std::string& name, const std::string& output = {}, int status = 0, unsigned mode = 0755,
                 const std::string& errorOutput = {});
    /// The arguments of each run of `name`, in order.
    std::vector<std::vector<std::string>> runs(const std::string& name) const;

    /// Adds a line to the mount table.
    void mount(const std::string& device, const std::string& mountPoint, const std::string& type);
    /// Mounts a read-only tmpfs at `folder`, standing in for a volume of `type` on `device`, and
    /// adds it to the mount table with its real mount identifier; unmounted with the system.
    /// False when mounting is refused (not root).
    bool mountStandIn(const std::string& device, const std::string& folder, const std::string& type);
    /// Makes a block device node `name` in the device folder, for the device of the node `sameAs`
    /// when given; false when the system forbids it.
    bool blockDevice(const std::string& name, const std::string& sameAs = {});

    NtfsSettings settings() const;
    const testsupport::TempDir& dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
    std::vector<std::string> programs_;
    std::vector<std::string> mounted_;
};

}  // namespace sweepora::fakes
