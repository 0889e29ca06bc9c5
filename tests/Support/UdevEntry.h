#pragma once
#include <optional>
#include <string>

namespace testsupport {

// udev's database entry of the block device `node` (/run/udev/data/b<major>:<minor>), which udev
// writes from its probe of a device when the device appears or changes. Where no udev daemon runs
// (a container), nobody writes it: this writes it, and puts the entry back as it was at the end.
class UdevEntry {
public:
    // What udev's probe writes: blkid's low-level probe of the device (the library udev's probe is
    // built on) as udev properties. Where udev runs, its own entry once it has settled.
    explicit UdevEntry(const std::string& node);
    // An entry saying `properties` ("ID_FS_TYPE=exfat", a line each) instead.
    UdevEntry(const std::string& node, const std::string& properties);
    ~UdevEntry();
    UdevEntry(const UdevEntry&) = delete;
    UdevEntry& operator=(const UdevEntry&) = delete;

    // Why there is no entry; empty when there is one.
    const std::string& refused() const { return refused_; }

private:
    void write(const std::string& node, const std::string& properties);

    std::string path_;
    std::optional<std::string> before_;  // the entry there was, if any
    bool written_ = false;
    std::string refused_;
};

}  // namespace testsupport
