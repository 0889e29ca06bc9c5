#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora::test {

// Builds the window `make` gives in the Light and the Dark look with the shipped resources, writes
// it to <GALLERY_DIR>/<name>-<look>.png and hands the picture read back, of `size`, to `check`.
inline void shootInBothLooks(const std::string& name, const std::function<std::shared_ptr<platform::Window>()>& make,
                             QSize size, const std::function<void(const QImage&, const std::string& look)>& check) {
    UiFixture fixture;
    fixture.useShippedResources();
    platform::QtBackend::install();
    std::filesystem::create_directories(GALLERY_DIR);
    for (const char* look : {"Light", "Dark"}) {
        UIInfo::setColorModel(look);
        platform::Image::clearNamedCache();
        const auto window = make();
        const std::string path = std::string(GALLERY_DIR) + "/" + name + "-" + look + ".png";
        ASSERT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
        const QImage image(QString::fromStdString(path));
        ASSERT_EQ(image.size(), size) << path;
        check(image, look);
    }
}

}  // namespace sweepora::test
