#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Animation.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {

class Image;

// A Core Animation layer: geometry (bounds, position, anchor point), look, shadow, mask, sublayers
// and keyed animations. Unit and layer coordinates have y up unless geometryFlipped.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }
    virtual ~Layer() = default;

    // ----- Geometry -----
    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point position() const { return position_; }
    void setPosition(Point position);
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point anchor);
    bool isGeometryFlipped() const { return geometryFlipped_; }
    void setGeometryFlipped(bool flipped);
    // Rotation about the anchor point, radians counter-clockwise ("transform.rotation.z").
    double rotation() const { return rotation_; }
    void setRotation(double radians);

    // ----- Look -----
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color color);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    float opacity() const { return opacity_; }
    void setOpacity(float opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    std::shared_ptr<Image> contents() const { return contents_; }
    void setContents(std::shared_ptr<Image> image);
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // ----- Shadow (Core Animation's defaults: invisible, black, radius 3, offset (0, -3)) -----
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);
    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color);
    const std::optional<BezierPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<BezierPath> path);

    // ----- Tree -----
    // Only the alpha of the mask counts: content shows where the mask is opaque.
    std::shared_ptr<Layer> mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void replaceSublayer(const std::shared_ptr<Layer>& old, const std::shared_ptr<Layer>& replacement);
    void removeFromSuperlayer();
    void setSublayers(std::vector<std::shared_ptr<Layer>> layers);

    // ----- Animations -----
    // Adds a copy under `key`, replacing (and stopping) one under the same key; an empty key gets
    // a fresh one. A begin time of 0 becomes the current media time.
    void addAnimation(Animation animation, const std::string& key);
    const Animation* animation(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !animations_.empty(); }
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    // The value shown now: the model value, or what a running animation makes of it.
    double presentationValue(const std::string& keyPath) const;
    double presentationValue(const std::string& keyPath, double time) const;
    virtual double modelValue(const std::string& keyPath) const;
    // Ends animations whose time is up (AnimationClock::update calls it).
    void finishAnimations(double time);
    bool hasRunningAnimations(double time) const;

    void setNeedsDisplay();

protected:
    void changed();
    // Only `parts` (in the layer's coordinates) look different now.
    void changed(std::vector<Rect> parts);

private:
    Rect bounds_;
    Point position_;
    Point anchorPoint_{0.5, 0.5};
    bool geometryFlipped_ = false;
    double rotation_ = 0;
    std::optional<Color> backgroundColor_;
    Color borderColor_ = Color::black();
    double borderWidth_ = 0;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    float opacity_ = 1;
    bool hidden_ = false;
    std::shared_ptr<Image> contents_;
    std::string name_;
    float shadowOpacity_ = 0;
    double shadowRadius_ = 3;
    Size shadowOffset_{0, -3};
    std::optional<Color> shadowColor_ = Color::black();
    std::optional<BezierPath> shadowPath_;
    std::shared_ptr<Layer> mask_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::weak_ptr<Layer> superlayer_;
    std::vector<std::pair<std::string, Animation>> animations_;
    unsigned nextAnimationKey_ = 0;
};

}  // namespace platform
