/*
 * Formats the legend texts and shapes the colour dots for the table sources derived from this
 * class.
 */
#include "App/Screens/Status/Common/LegendSource.h"

#include <cstdio>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

std::string LegendSource::titleText(const std::string& name) {
    return SwitchLanguageService::getLocalString(name) + ":";
}

std::string LegendSource::percentText(double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", size);
    return text;
}

// The view needs its final size first: the radius is half the width at this moment, so a 10-point
// view gets 5. The layer is requested before it is used.
void LegendSource::makeDot(platform::View& view, const std::string& key) {
    view.setWantsLayer(true);
    const auto layer = view.layer();
    layer->setCornerRadius(view.bounds().width() / 2);
    layer->setMasksToBounds(true);
    layer->setBackgroundColor(UIInfo::nsColor(key));
}

}  // namespace sweepora
