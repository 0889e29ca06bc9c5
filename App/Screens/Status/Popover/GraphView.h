#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/View.h"

namespace platform {
class TextField;
}

namespace sweepora {

// The base of the popover's bar graphs: a header line (title and value), a rounded gradient bar
// whose filled part is a share, and two legend entries (swatch, caption, value). The bar and legend
// views are made once; each refresh gives them new figures and the theme's current colours.
class GraphView : public platform::View {
public:
    struct Constants {
        static constexpr double barHeight = 120;
        static constexpr double barCategoryWidth = 346;
        static constexpr double diskBarOffset = 20;
        static constexpr double initX = 52;
        static constexpr double titleHeight = 20;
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
        double ratio = 0;  // drawn clamped to 0..1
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
