#pragma once
#include <string>

#include "Platform/System/Volumes.h"

namespace sweepora::WritableMount {

/// Whether `volume` is the helper's writable mount of an NTFS stick, at the NTFS mount point: a
/// stick the person chose to write to, wherever its device sits.
bool isIt(const platform::Volume& volume);
/// The device ("/dev/sdb1") of the writable mount whose files were given to this user (by this run
/// or an earlier one); empty when there is none.
std::string ownDevice();
/// Asks the helper, which made the mount as root, to take the writable mount of `device` at
/// `mountPoint` down, and waits for its answer: false, with why, when it stays. The helper lets go
/// only a mount it made for this user. Never on the main thread.
bool unmount(const std::string& device, const std::string& mountPoint, std::string& why);

}  // namespace sweepora::WritableMount
