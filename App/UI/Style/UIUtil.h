#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/UI/Theme/MyUI.h"
#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Font.h"
#include "Platform/AppKit/Geometry.h"
#include "Platform/AppKit/TextAttributes.h"

namespace platform {
class Button;
class GradientLayer;
class MenuItem;
class TextField;
}  // namespace platform

namespace sweepora {

// Styles controls from theme entries, builds gradient layers and shows the modal dialogs.
class UIUtil {
public:
    // The entry's font, or the plain font when no installed font has its name.
    static platform::Font font(const MyUI& myui);
    // Text colour and font, and a paragraph with `fontStyle` when one is given.
    static platform::TextAttributes getAttribute(const MyUI& myui,
                                                 std::optional<platform::TextAlignment> fontStyle = std::nullopt);

    static void setTextAttribute(platform::TextField& txt, const MyUI& myui);
    static void setTextAttribute(platform::TextField& txt, const MyUI& myui, platform::TextAlignment fontStyle);
    static void setTextAttribute(platform::TextField& txt, const MyUI& myui, platform::TextAlignment fontStyle,
                                 int tailIndent);
    static void setTextAttribute(platform::TextField& txt, const MyUI& myui, const platform::Color& fontColor,
                                 platform::TextRange fontColorRange);
    static void setTextAttribute(platform::TextField& txt, const std::string& title, const MyUI& myui);
    static platform::AttributedString getStringAttribute(const std::string& title, const MyUI& myui,
                                                         platform::TextAlignment fontStyle);
    // `title` in fonts made smaller until it is no wider than `width` (a long translation), not clipped.
    static platform::AttributedString fittedToWidth(const platform::AttributedString& title, double width);
    // A row's title (its text and style set) on one line in `line`, or, when it does not fit there,
    // on two lines centred in `room` and cut after the second, so a long translation is not cut
    // short; one line, cut, where `room` holds no second. A Japanese title breaks after its
    // particle, as a reader breaks it, and one without a particle in its middle.
    static void wrapTitle(platform::TextField& title, const platform::Rect& line, const platform::Rect& room);
    // Where a one-run title is broken onto two lines of `room` width: after its last Japanese
    // particle (の, と or ・) that leaves both parts within `room`. None when no particle does.
    static std::optional<std::size_t> particleBreak(const platform::AttributedString& title, double room);
    // Where a one-run Japanese title without spaces is broken onto two lines of `room` width: at the
    // first place a line may start (not before a small kana, the long vowel mark or a closing mark,
    // nor inside a Latin word) that leaves no more on the second line than on the first. None for
    // other titles, or when the two parts do not both fit `room`.
    static std::optional<std::size_t> balancedBreak(const platform::AttributedString& title, double room);
    static void setMenuAttribute(platform::MenuItem& menu, const std::string& title, const MyUI& myui);
    static platform::AttributedString setAttributedString(const std::string& string, const std::string& style,
                                                          double size,
                                                          std::optional<platform::Color> stringColor = std::nullopt);
    static void setBtnAttribute(platform::Button& btn, const std::string& title, const MyUI& myui,
                                bool addBgColor = false);

    static std::shared_ptr<platform::GradientLayer> getLayer(const platform::Rect& rect,
                                                             const std::vector<platform::Color>& color);
    static std::shared_ptr<platform::GradientLayer> getLayer(const platform::Rect& rect,
                                                             const std::vector<platform::Color>& color,
                                                             const std::vector<double>& localtions);
    static std::shared_ptr<platform::GradientLayer> getLayer(const platform::Rect& rect,
                                                             const std::vector<platform::Color>& color,
                                                             const std::vector<double>& localtions,
                                                             platform::Point startPoint, platform::Point endPoint);

    static double getTextWidth(const std::string& uiname, const std::string& title);

    // Modal; true when the first button ("Confirm") is chosen. Return answers "Cancel".
    static bool dialogOKCancel(const std::string& question, const std::string& text);
    static bool dialogAlert(const std::string& title, const std::string& text);
    static void showEmptyInfoModule();
};

// The fixed fonts of the status charts.
struct FontExtension {
    static platform::Font barChartLegendNameFont() { return platform::Font::boldSystemFont(11); }
    static platform::Font barChartLegendSizeTextFont() { return platform::Font::systemFont(11); }
    static platform::Font pieChartLegendFont() { return platform::Font::systemFont(9); }
};

}  // namespace sweepora
