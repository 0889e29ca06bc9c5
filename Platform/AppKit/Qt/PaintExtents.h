#pragma once
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <optional>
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
    // Equal to of(window) when `before` measured this window and `marks` hold every change since: only
    // the branches that hold a marked view or layer are measured again, the others keep their extents.
    static PaintExtents of(Window& window, const PaintExtents& before, const RenderInvalidation::Marks& marks);
    // True when these extents still measure `window` after `marks`: they only move points of fills
    // that reach no further than their layers drew before (a wave in its circle), and nothing animates.
    bool holdsThrough(const Window& window, const RenderInvalidation::Marks& marks) const;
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
    // The rounded bounds of a layer that masks to them, on the device: nothing below shows outside.
    struct RoundedClip {
        QRectF rect;
        double radius;
    };
    // One view or layer as measured (a hidden one too), just after the rest of its subtree.
    struct Node {
        const void* object;
        const void* parent;  // what it was measured in: a view, a layer, none for the content view
        std::uint32_t size;  // of its subtree, itself included
        // What its extent follows besides its subtree: where it is placed and what the clips leave.
        QTransform placed;
        QRect middle, within;
        QRect extent;
        QRect own, shadow;  // of a layer: what it draws itself, and its shadow
        bool shown, layer;
        bool live;  // its subtree animates or slides: it may change with no mark
        std::optional<RoundedClip> rounded;  // of a layer: the nearest rounded clip above it
    };
    // Which branches of an earlier measure hold a marked object.
    struct Earlier;

    static QRect unbounded();
    static PaintExtents measure(Window& window, const Earlier* earlier);
    QRect measureView(const View& view, const QTransform& toDevice, const QRect& within, const void* parent, bool fresh);
    QRect measureLayer(const Layer& layer, const QTransform& toDevice, const QRect& middle, const QRect& within,
                       const void* parent, bool fresh);
    // The extent an unchanged branch keeps from the earlier measure, its nodes copied. None when it is
    // measured again; `fresh` then tells whether all of it must be, else `unmarked` is its earlier node.
    std::optional<QRect> kept(const void* object, const void* parent, const QTransform& placed, const QRect& middle,
                              const QRect& within, bool& fresh, const Node*& unmarked);
    // Whether a measured layer lands in `other` where it lands here, with the same extent.
    bool sameAs(const PaintExtents& other, const void* layer) const;
    static std::optional<RoundedClip> roundedClip(const Layer& layer, const QTransform& toDevice);
    static std::optional<QRectF> insideRounded(const QRectF& rect, const RoundedClip& clip);
    // Where `parts` of a measured layer land, inside its extent and any rounded clip above it.
    void addPartsOf(const void* layer, const std::vector<Rect>& parts, std::vector<QRect>& out) const;
    // Where each object's node is: filled in one walk, then sorted once, so that it is looked up by
    // address without a heap node per object.
    class Index {
    public:
        void add(const void* object, std::uint32_t at) { entries_.emplace_back(object, at); }
        // The node added last for each object stays.
        void seal();
        const std::uint32_t* find(const void* object) const;

    private:
        std::vector<std::pair<const void*, std::uint32_t>> entries_;
    };
    // The node that shows `object`, or null.
    const Node* shownNode(const void* object) const;
    QRect device_;
    std::vector<Node> nodes_;
    Index nodeAt_;  // of every node
    Index shownAt_;  // of the nodes of objects that show
    const Earlier* earlier_ = nullptr;
    bool live_ = false;  // while measuring: a live node is in the subtree measured now
    std::optional<RoundedClip> rounded_;  // while measuring: the rounded clip over the layers measured now
};

}  // namespace platform
