#pragma once
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <unordered_map>

#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

class Layer;
class View;
class Window;

// Where each visible view and layer of a window lands on the window's device, with all it draws:
// shadows, sublayers, subviews and the pixels antialiasing touches. Comparing the extents before
// and after a change gives the part of the window to repaint.
class PaintExtents {
public:
    static PaintExtents of(Window& window);
    // The extent of one layer tree placed by `toDevice`, clipped by its mask.
    static QRect ofLayer(const Layer& layer, const QTransform& toDevice);

    // Empty when the object shows nowhere in the window.
    QRect extentOf(const void* object) const;
    // True only for a measured object that shows nowhere in `area`.
    bool isOutside(const void* object, const QRegion& area) const;
    // Where the marked objects were (in `before`) and are (here); of a layer marked only in parts,
    // only there.
    QRegion changedSince(const PaintExtents& before, const RenderInvalidation::Marks& marks) const;

private:
    static QRect unbounded();
    QRect measureView(const View& view, const QTransform& toDevice, const QRect& within);
    QRect measureLayer(const Layer& layer, const QTransform& toDevice, const QRect& middle, const QRect& within);
    // Whether a measured layer lands in `other` where it lands here, with the same extent.
    bool sameAs(const PaintExtents& other, const void* layer) const;
    // Where `parts` of a measured layer land, inside its extent.
    QRegion partsOf(const void* layer, const std::vector<Rect>& parts) const;
    std::unordered_map<const void*, QRect> extents_;
    std::unordered_map<const void*, QTransform> layerPlacements_;
    QRect device_;
};

}  // namespace platform
