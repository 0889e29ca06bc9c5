#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/View.h"

namespace platform {
class GraphicsContext;
class Image;
class TextField;
}

namespace sweepora {

// The base of the popover's bar graphs: a header line (title and value), a rounded gradient bar
// whose filled part is a share, and two legend entries (swatch, caption, value). The bar and legend
// views are made once; each refresh gives them new figures and the theme's current colours. Figures
// are read when a refresh asks for them, never while painting: the renderer may paint a view more
// than once a frame, and each CPU reading starts a new interval, so a second paint would read the
// shares of a few milliseconds.
class GraphView : public platform::View {
public:
    struct Constants {
        static constexpr double barHeight = 120;
        static constexpr double marginSize = 40;
        static constexpr double barChartCornerRadius = 4;
        static constexpr double barChartLegendSquareSize = 8;
        static constexpr double legendTextMargin = 5;
        static constexpr double barCategoryWidth = 346;
        static constexpr double barCategoryHeight = 100;
        static constexpr double barCategoryImageWidth = 60;
        static constexpr double barCategoryImageHeight = 60;
        static constexpr double barCategoryTextHeight = 20;
        static constexpr double diskBarOffset = 20;
        static constexpr double batteryBarOffset = 0;
        static constexpr double memoryBarOffset = 0;
        static constexpr double cpuBarOffset = 120;
        static constexpr double initX = 52;
        static constexpr double titleHeight = 20;
    };
    // A shape's outline and inside.
    struct Colors {
        platform::Color strokeColor;
        platform::Color fillColor;
    };

    struct Legend {
        std::string caption;
        std::string value;
    };
    // What one refresh shows. Without a bar only the header is shown.
    struct Figures {
        std::string title;
        std::string text;
        bool bar = true;
        // Drawn clamped to 0..1: a used part running past the track's end would claim more than all.
        double ratio = 0;
        std::string usedKey;
        std::string trackKey;
        Legend used;
        Legend track;
    };

    explicit GraphView(platform::Rect frame);

    // Not read by the drawing, which takes its colours from the theme.
    platform::Color textColor = platform::Color::black();

    // Reads the graph's figures afresh and shows them.
    virtual void redraw() = 0;

    const std::optional<Figures>& shownFigures() const { return shown_; }
    void draw(const platform::Rect& dirtyRect) override;

    // The label of a key: through the settings table, then the language table.
    static std::string label(const std::string& key);

    // The bar-chart toolkit, for graphs drawn as segmented bars. Each paints into `context` and skips
    // the painting without one; texts go to the current context. The legend entries of
    // drawGradLegendInfo are views, added anew at every call.
    virtual void drawRoundedRect(const platform::Rect& rect, platform::GraphicsContext* context, double radius,
                                 const platform::Color& borderColor, const platform::Color& fillColor);
    // The bar right of the category column, `offset` points below the top margin.
    virtual platform::Rect barChartRectangle(double offset) const;
    // Where the bar's legend goes: the bar's rectangle moved down by its height and the margin.
    virtual platform::Rect barChartLegendRectangle(double offset) const;
    // The category column left of a bar: its picture with a caption under it.
    virtual void drawCategoryInfo(platform::GraphicsContext* context, double offset, const platform::Image& image,
                                  const std::string& text);
    // One segment of a segmented bar, `percent` of its width from `clipRect`'s x; `clipRect` then
    // starts where the next segment goes.
    virtual void drawClipRect(platform::GraphicsContext* context, const platform::Rect& barChartRect,
                              platform::Rect& clipRect, double percent, const Colors& colors);
    // Legend entry `index` of `legendCount` spread evenly under the bar: a square mark, the name
    // beside it and the value below the name.
    virtual void drawLegendInfo(platform::GraphicsContext* context, const platform::Rect& barChartRect, int index,
                                const std::string& name, const std::string& text, int legendCount,
                                const Colors& colors);
    // The same entry with a swatch of the theme's gradient `availColor` as its mark.
    virtual void drawGradLegendInfo(platform::GraphicsContext* context, const platform::Rect& barChartRect,
                                    int index, const std::string& name, const std::string& text, int legendCount,
                                    const Colors& colors, const std::string& availColor);

protected:
    void show(Figures figures);

private:
    // The bar and legend views, made on the first showing.
    void makeViews();
    struct LegendViews {
        std::shared_ptr<platform::View> swatch;
        std::shared_ptr<platform::TextField> caption;
        std::shared_ptr<platform::TextField> value;
    };
    // One legend entry: the swatch at `rect`, the caption 15 points right of its left edge, the value after it.
    void setText(LegendViews& entry, const std::string& gradientKey, const Legend& legend, const platform::Rect& rect);

    std::shared_ptr<platform::View> track_;
    std::shared_ptr<platform::View> used_;
    std::array<LegendViews, 2> legends_;
    std::optional<Figures> shown_;
};

}  // namespace sweepora
