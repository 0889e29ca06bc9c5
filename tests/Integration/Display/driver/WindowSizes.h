#pragma once
#include <functional>
#include <string>

#include "tests/Integration/Display/driver/Road.h"

namespace roadtest {

class Person;

// The key window of `shot`; the test fails when none is key.
const ShownWindow& keyWindowOf(const Snapshot& shot);

// The key window, at the size its layout is made for, tells the window manager that size as its
// minimum, and asked on the X server to be `width` by `height` (content) it keeps that size.
void keepsItsMinimum(Person& person, int width, int height, const std::string& step);

// How a page's landmark follows a larger window: about its middle, or only across it (a page whose
// layout keeps to its bottom).
enum class Centred { acrossAndDown, across };

// Window, Zoom: the key window fills the screen's work area with its menu bar and frame on the
// screen, `landmark` keeps its place about the content's middle, and the window is drawn whole at
// the new size; then `whileZoomed`; Zoom again brings back the frame it had and every control's place.
void zoomsAndComesBack(
    Person& person, const Road::Matcher& landmark, const std::string& step, Centred centred = Centred::acrossAndDown,
    const std::function<void()>& whileZoomed = [] {});

// Zooms the key window, then resizes it on the X server to a content of `width` by `height`, as a
// person dragging its edge would.
void resizeAfterAZoom(Person& person, int width, int height);

}  // namespace roadtest
