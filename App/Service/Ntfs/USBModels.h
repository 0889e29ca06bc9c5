#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/DetailInfo.h"

namespace sweepora {

/// One mounted NTFS volume as the disk browser lists it. Shared: a refresh changes it in place for
/// every holder of the list.
class USBModels {
public:
    USBModels(std::string url, std::string diskID, std::string name, std::string icon, std::int64_t size,
              std::vector<DetailInfoPtr> files)
        : url(std::move(url)),
          diskId(std::move(diskID)),
          name(std::move(name)),
          icon(std::move(icon)),
          size(size),
          files(std::move(files)) {}

    std::string url;                   // the mount path
    std::string diskId;                // the device's name under /dev ("sdb1"), never empty for a discovered volume
    std::string name;                  // shown for the volume
    std::string icon;                  // the row image's name
    std::int64_t size;                 // free bytes, 0 when unknown
    std::vector<DetailInfoPtr> files;  // the visible items at the volume's top level
};

using USBModelsPtr = std::shared_ptr<USBModels>;

}  // namespace sweepora
