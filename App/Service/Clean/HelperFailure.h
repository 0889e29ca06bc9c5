#pragma once

#include <string>

namespace sweepora::HelperFailure {

/// Why a request never reached the helper, from the broker's `installFail`: the install's own
/// reason by its decimal code (the broker's fixed texts, such as pkexec or a polkit agent missing
/// and how to install them), or that the helper could not be reached. A text key of the string
/// table: every road to the helper shows it to the person, so none says less than another.
std::string reason(const std::string& installError);

}  // namespace sweepora::HelperFailure
