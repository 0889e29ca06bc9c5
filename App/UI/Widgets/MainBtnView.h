#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/UI/Theme/MyUI.h"
#include "App/UI/Widgets/PointingHand.h"
#include "Platform/AppKit/Button.h"

namespace platform {
class Image;
class Layer;
}  // namespace platform

namespace sweepora {

// The big feature button of the home pages. On hover it shows the pointing hand, the selected
// gradient face on `btnShadowView`, the image "c" + imageName and the hover title style; on leaving
// the resting ones. Each of the six looks is built once and kept until updateCellView().
class MainBtnView : public PointingHand<platform::Button> {
public:
    using PointingHand::PointingHand;

    platform::Point startPoint{0, 1};
    platform::Point endPoint{0, 0};
    std::string imageName;
    std::shared_ptr<platform::View> btnShadowView;
    std::shared_ptr<platform::Layer> enterLayer;
    std::shared_ptr<platform::Image> cImage;
    std::optional<platform::AttributedString> enterBtnAttri;
    std::shared_ptr<platform::Layer> exitedLayer;
    std::shared_ptr<platform::Image> oImage;
    std::optional<platform::AttributedString> exitedBtnAttri;
    // Shows its images at this size rather than their own (pictures drawn for a smaller place).
    std::optional<platform::Size> imageSize;

    // The image of that name, at `imageSize` when one is set; null when there is none.
    std::shared_ptr<platform::Image> imageNamed(const std::string& name) const;

    // The current title in the entry's colour and font, centred.
    platform::AttributedString getEnterBtn(const MyUI& myui) const;
    // Rebuilds the six looks from the current theme; they show at the next entry or exit.
    void updateCellView();

    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;

    static inline const std::string hoverGradient = "clean_main_btn_select_gradual";
    static inline const std::string restingGradient = "clean_main_btn_unselect_gradual";
    static inline const std::string hoverTitle = "bottom_selectbotton_font";
    static inline const std::string restingTitle = "bottom_unselectbotton_font";

private:
    std::shared_ptr<platform::Layer> gradientLayer(const std::string& key) const;
    void showFace(const std::shared_ptr<platform::Layer>& face);
};

}  // namespace sweepora
