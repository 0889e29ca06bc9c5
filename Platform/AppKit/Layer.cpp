/*
 * Holds the layer model: its properties, its place in the tree and its animations. Setters store a
 * value and report the layer through changed(), which passes it to RenderInvalidation. Parents own
 * sublayers through shared pointers while children point back weakly, and insertion and removal
 * keep both sides in step. Animations never write to the properties; a presentation value is
 * computed on demand from the model value and the animation list. Stop handlers run after the list
 * has been updated, since they may call back into the layer.
 */
#include "Platform/AppKit/Layer.h"

#include <algorithm>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

void Layer::changed() { RenderInvalidation::markDirty(*this); }
void Layer::changed(std::vector<Rect> parts) { RenderInvalidation::markDirty(*this, std::move(parts)); }

// Derived, not stored: position is where the anchor point sits in the superlayer. Position (50,
// 50), anchor (0.5, 0.5) and size 20 x 10 give origin (40, 45). Rotation is not taken into
// account.
Rect Layer::frame() const {
    return {position_.x - anchorPoint_.x * bounds_.size.width, position_.y - anchorPoint_.y * bounds_.size.height,
            bounds_.size.width, bounds_.size.height};
}

// The inverse of frame(): it solves for position with the anchor point fixed, and leaves the
// bounds origin alone.
void Layer::setFrame(const Rect& frame) {
    bounds_.size = frame.size;
    position_ = {frame.origin.x + anchorPoint_.x * frame.size.width, frame.origin.y + anchorPoint_.y * frame.size.height};
    changed();
}

void Layer::setBounds(const Rect& bounds) { bounds_ = bounds, changed(); }
void Layer::setPosition(Point position) { position_ = position, changed(); }
// Position stays put, so changing the anchor moves the frame.
void Layer::setAnchorPoint(Point anchor) { anchorPoint_ = anchor, changed(); }
void Layer::setGeometryFlipped(bool flipped) { geometryFlipped_ = flipped, changed(); }
void Layer::setRotation(double radians) { rotation_ = radians, changed(); }
void Layer::setBackgroundColor(std::optional<Color> color) { backgroundColor_ = color, changed(); }
void Layer::setBorderColor(Color color) { borderColor_ = color, changed(); }
void Layer::setBorderWidth(double width) { borderWidth_ = width, changed(); }
void Layer::setCornerRadius(double radius) { cornerRadius_ = radius, changed(); }
void Layer::setMasksToBounds(bool masks) { masksToBounds_ = masks, changed(); }
void Layer::setOpacity(float opacity) { opacity_ = opacity, changed(); }
void Layer::setHidden(bool hidden) { hidden_ = hidden, changed(); }
void Layer::setContents(std::shared_ptr<Image> image) { contents_ = std::move(image), changed(); }
void Layer::setShadowOpacity(float opacity) { shadowOpacity_ = opacity, changed(); }
void Layer::setShadowRadius(double radius) { shadowRadius_ = radius, changed(); }
void Layer::setShadowOffset(Size offset) { shadowOffset_ = offset, changed(); }
void Layer::setShadowColor(std::optional<Color> color) { shadowColor_ = color, changed(); }
void Layer::setShadowPath(std::optional<BezierPath> path) { shadowPath_ = std::move(path), changed(); }
void Layer::setMask(std::shared_ptr<Layer> mask) { mask_ = std::move(mask), changed(); }
void Layer::setNeedsDisplay() { changed(); }

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) { insertSublayer(layer, sublayers_.size()); }

// Also moves a layer that already has a parent, this one included. A null layer or the layer
// itself is ignored.
void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    if (!layer || layer.get() == this) return;
    // The argument may refer to an element of a sublayers_ vector, which the removal below erases;
    // the copy keeps the layer alive and reachable.
    const auto keep = layer;
    keep->removeFromSuperlayer();
    // Clamped after the removal, which may have shortened the list: moving one of three sublayers
    // to index 3 ends up at index 2.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = weak_from_this();
    changed();
}

void Layer::replaceSublayer(const std::shared_ptr<Layer>& old, const std::shared_ptr<Layer>& replacement) {
    const auto it = std::find(sublayers_.begin(), sublayers_.end(), old);
    if (it == sublayers_.end()) return;
    const auto index = static_cast<std::size_t>(it - sublayers_.begin());
    // The index is taken before this removal, so the replacement lands in the old slot. With a
    // null replacement, the old layer is simply removed.
    old->removeFromSuperlayer();
    insertSublayer(replacement, index);
}

void Layer::removeFromSuperlayer() {
    const auto parent = superlayer_.lock();
    superlayer_.reset();
    if (!parent) return;
    // The parent may hold the last owning reference, so this one keeps the layer alive through the
    // erase and the call to changed().
    const auto self = shared_from_this();
    std::erase(parent->sublayers_, self);
    changed();
}

// Taken by value, so passing the layer's own sublayers() works even though the list is emptied
// first.
void Layer::setSublayers(std::vector<std::shared_ptr<Layer>> layers) {
    while (!sublayers_.empty()) sublayers_.back()->removeFromSuperlayer();
    for (const auto& layer : layers) addSublayer(layer);
}

// The layer must be owned by a shared_ptr, as shared_from_this() throws otherwise. An animation
// being replaced gets its stop handler called with false before the new one is in the list.
void Layer::addAnimation(Animation animation, const std::string& key) {
    const std::string name = key.empty() ? "animation-" + std::to_string(++nextAnimationKey_) : key;
    if (animation.beginTime == 0) animation.beginTime = AnimationClock::now();
    removeAnimation(name);
    animations_.emplace_back(name, std::move(animation));
    AnimationClock::track(shared_from_this());
    changed();
}

const Animation* Layer::animation(const std::string& key) const {
    for (const auto& [name, animation] : animations_)
        if (name == key) return &animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : animations_) keys.push_back(entry.first);
    return keys;
}

// The handler is moved out before the erase and called last, so it can safely add or remove
// animations. The key may refer to the erased entry's own name, as in removeAllAnimations(), so it
// must not be read after the erase.
void Layer::removeAnimation(const std::string& key) {
    const auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& e) { return e.first == key; });
    if (it == animations_.end()) return;
    const auto stopped = std::move(it->second.didStop);
    animations_.erase(it);
    changed();
    if (stopped) stopped(false);
}

// Takes the front entry afresh each time, because a stop handler may change the list between
// passes.
void Layer::removeAllAnimations() {
    while (!animations_.empty()) removeAnimation(animations_.front().first);
}

// Key paths not listed here give 0; subclasses can override this to supply more.
double Layer::modelValue(const std::string& keyPath) const {
    if (keyPath == "opacity") return opacity_;
    if (keyPath == "transform.rotation.z" || keyPath == "transform.rotation") return rotation_;
    if (keyPath == "shadowOpacity") return shadowOpacity_;
    if (keyPath == "cornerRadius") return cornerRadius_;
    if (keyPath == "borderWidth") return borderWidth_;
    // Layers keep no scale of their own: only an animation scales one.
    if (keyPath == "transform.scale") return 1;
    return 0;
}

double Layer::presentationValue(const std::string& keyPath) const {
    // Most layers never animate: their values need no clock.
    if (animations_.empty()) return modelValue(keyPath);
    return presentationValue(keyPath, AnimationClock::now());
}

// Each animation is evaluated against the model value, not the previous animation's result, so
// they replace one another rather than add up. One that yields no value at this time leaves the
// earlier result in place.
double Layer::presentationValue(const std::string& keyPath, double time) const {
    double value = modelValue(keyPath);
    // Later animations of the same property win, as they are composited on top.
    for (const auto& [name, animation] : animations_)
        if (animation.keyPath == keyPath)
            if (const auto v = animation.valueAt(time, modelValue(keyPath))) value = *v;
    return value;
}

bool Layer::hasRunningAnimations(double time) const {
    return std::any_of(animations_.begin(), animations_.end(), [&](const auto& e) { return !e.second.hasEnded(time); });
}

// Works in two passes: handlers are collected while the list is walked and called with true
// afterwards, so their changes cannot invalidate the iterator. Animations that repeat forever are
// skipped.
void Layer::finishAnimations(double time) {
    std::vector<std::function<void(bool)>> ended;
    for (auto it = animations_.begin(); it != animations_.end();) {
        if (!it->second.hasEnded(time) || it->second.activeDuration() == Animation::repeatForever) {
            ++it;
            continue;
        }
        if (it->second.didStop) ended.push_back(std::move(it->second.didStop));
        // An ended animation that is not removed on completion stays in the list and is met again
        // on later calls; clearing the handler makes it fire once.
        it->second.didStop = nullptr;
        if (it->second.isRemovedOnCompletion)
            it = animations_.erase(it);
        else
            ++it;
    }
    if (!ended.empty()) changed();
    for (const auto& handler : ended) handler(true);
}

}  // namespace platform
