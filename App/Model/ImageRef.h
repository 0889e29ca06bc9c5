#pragma once
#include <string>
#include <utility>

namespace sweepora {

// A picture named by reference, which the view layer resolves: an image of the bundle by its name, or
// the icon the desktop shows for the file at a path. With both empty it is the empty image.
struct ImageRef {
    std::string name{};
    std::string iconOfFile{};

    static ImageRef named(std::string name) { return {std::move(name), {}}; }
    static ImageRef iconForFile(std::string path) { return {{}, std::move(path)}; }

    bool isEmpty() const { return name.empty() && iconOfFile.empty(); }
    friend bool operator==(const ImageRef&, const ImageRef&) = default;
};

}  // namespace sweepora
