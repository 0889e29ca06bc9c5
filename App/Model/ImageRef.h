#pragma once
#include <utility>

#include "App/Model/SharedText.h"

namespace sweepora {

// A picture named by reference, which the view layer resolves: an image of the bundle by its name, or
// the icon the desktop shows for the file at a path. With both empty it is the empty image. The texts
// are shared: a node's icon path is the very text of its location.
struct ImageRef {
    SharedText name{};
    SharedText iconOfFile{};

    static ImageRef named(SharedText name) { return {std::move(name), {}}; }
    static ImageRef iconForFile(SharedText path) { return {{}, std::move(path)}; }

    bool isEmpty() const { return name.empty() && iconOfFile.empty(); }
    friend bool operator==(const ImageRef&, const ImageRef&) = default;
};

}  // namespace sweepora
