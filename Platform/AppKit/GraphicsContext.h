#pragma once
#include <memory>
#include <vector>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {

class Image;

enum class CompositingOperation { sourceOver, copy, clear, destinationOut };

// Where views and cells draw, in the coordinates of the view being drawn (flipped when it is).
// The renderer sets the current context around each draw() call.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    virtual void fillRect(const Rect& rect, const Color& color,
                          CompositingOperation operation = CompositingOperation::sourceOver) = 0;
    virtual void strokeRect(const Rect& rect, const Color& color, double lineWidth) = 0;
    virtual void fillPath(const BezierPath& path, const Color& color) = 0;
    virtual void strokePath(const BezierPath& path, const Color& color) = 0;  // the path's own line width and cap
    virtual void fillGradient(const Rect& rect, const std::vector<std::pair<double, Color>>& stops, Point start,
                              Point end) = 0;  // start and end in the rectangle's unit square
    virtual void drawImage(const Image& image, const Rect& rect, double opacity = 1) = 0;
    virtual void drawText(const AttributedString& text, const Rect& rect) = 0;
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void clip(const Rect& rect) = 0;
    // Intersects the clip with the inside of the path.
    virtual void clip(const BezierPath& path) = 0;
    virtual CompositingOperation compositingOperation() const { return CompositingOperation::sourceOver; }
    virtual bool isFlipped() const = 0;

    static GraphicsContext* current();

    // Makes `context` current while it lives.
    class Scope {
    public:
        explicit Scope(GraphicsContext* context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GraphicsContext* previous_;
    };
};

// Keeps every call as a record; tests read what a view or cell drew.
class RecordingGraphicsContext : public GraphicsContext {
public:
    enum class Kind { fillRect, strokeRect, fillPath, strokePath, fillGradient, drawImage, drawText, clip };
    struct Record {
        Record(Kind kind, Rect rect, std::optional<Color> color = {},
               CompositingOperation operation = CompositingOperation::sourceOver)
            : kind(kind), rect(rect), color(color), operation(operation) {}
        Kind kind;
        Rect rect;
        std::optional<Color> color;
        CompositingOperation operation = CompositingOperation::sourceOver;
        double lineWidth = 0;
        std::optional<BezierPath> path;
        const Image* image = nullptr;
        std::string text;
    };

    explicit RecordingGraphicsContext(bool flipped = false) : flipped_(flipped) {}

    void fillRect(const Rect& rect, const Color& color, CompositingOperation operation) override;
    void strokeRect(const Rect& rect, const Color& color, double lineWidth) override;
    void fillPath(const BezierPath& path, const Color& color) override;
    void strokePath(const BezierPath& path, const Color& color) override;
    void fillGradient(const Rect& rect, const std::vector<std::pair<double, Color>>& stops, Point start, Point end) override;
    void drawImage(const Image& image, const Rect& rect, double opacity) override;
    void drawText(const AttributedString& text, const Rect& rect) override;
    void save() override {}
    void restore() override {}
    void clip(const Rect& rect) override;
    void clip(const BezierPath& path) override;  // recorded with the path's control-point bounds
    bool isFlipped() const override { return flipped_; }
    void setFlipped(bool flipped) { flipped_ = flipped; }

    const std::vector<Record>& records() const { return records_; }
    std::vector<Record> records(Kind kind) const;
    void clear() { records_.clear(); }

private:
    bool flipped_;
    std::vector<Record> records_;
};

}  // namespace platform
