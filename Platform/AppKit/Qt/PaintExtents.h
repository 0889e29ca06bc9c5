#pragma once
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <utility>
#include <vector>

#include "Platform/AppKit/RenderInvalidation.h"

namespace platform {

class BezierPath;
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
    // Equal to toDevice.map(toQPath(path)).boundingRect(), without building that path where it can.
    static QRectF pathBounds(const BezierPath& path, const QTransform& toDevice);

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
    // Where `part` of a measured layer lands, inside its extent.
    QRect partOf(const void* layer, const Rect& part) const;
    // Filled in one walk, then sorted once: looked up by address without a node per object.
    template <class T>
    class ByAddress {
    public:
        using Entry = std::pair<const void*, T>;
        void add(const void* object, const T& value) { entries_.emplace_back(object, value); }
        // What was added last for each object stays.
        void seal();
        typename std::vector<Entry>::const_iterator find(const void* object) const;
        typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    private:
        std::vector<Entry> entries_;
    };
    ByAddress<QRect> extents_;
    ByAddress<QTransform> layerPlacements_;
    QRect device_;
};

}  // namespace platform
