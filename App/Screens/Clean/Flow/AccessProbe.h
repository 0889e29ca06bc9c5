#pragma once
#include <optional>
#include <string>
#include <vector>

#include "App/Model/FeatureInfo.h"

namespace sweepora::AccessProbe {

// The folders a scan of the feature starts from: its categories' roots and, for the similar-picture
// finder, the folder it walks.
std::vector<std::string> roots(const FeatureInfo& featureInfo);

// The first of `folders` that exists but cannot be listed (the system refused: EACCES or EPERM);
// none when every one can be listed or does not exist.
std::optional<std::string> unreadableFolder(const std::vector<std::string>& folders);

// Whether feature `finder`'s scan asks first: the photo library, mail attachments, similar pictures
// and device backups live in folders a system may keep from the application.
bool probes(int64_t finder);

}  // namespace sweepora::AccessProbe
