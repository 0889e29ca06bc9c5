#pragma once
#include <string>
#include <vector>

namespace sweepora {

/// The history of viewed files, oldest first, each path once; kept in the user's config folder so
/// that it outlives the application.
class ViewedFiles {
public:
    /// Where the history is kept.
    static std::string storePath();
    /// The history as last saved; empty when there is none or it cannot be read.
    static std::vector<std::string> load();
    /// Appends `path` unless it is listed, and saves; false when it was listed already.
    static bool add(const std::string& path);
};

}  // namespace sweepora
