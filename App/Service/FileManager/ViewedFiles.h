#pragma once
#include <string>
#include <vector>

namespace sweepora {

/// The files viewed since the application started, oldest first, each path once. Kept in memory
/// only: which files someone looked at is written nowhere. Main thread.
class ViewedFiles {
public:
    /// The history; tests may empty it.
    static std::vector<std::string>& history();
    /// Appends `path` unless it is listed; false when it was listed already.
    static bool add(const std::string& path);
};

}  // namespace sweepora
