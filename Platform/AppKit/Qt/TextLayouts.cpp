#include "Platform/AppKit/Qt/TextLayouts.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QSizeF>
#include <QTextLayout>
#include <cmath>
#include <list>
#include <memory>
#include <unordered_map>

namespace platform {

namespace {

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    qreal width = 0;   // the widest line
    qreal height = 0;  // to the last line's bottom
};

// What QPainter::drawText does to the string first: carriage returns and tabs (not expanded) are
// spaces, line feeds break lines.
QString prepared(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == u'\r' || c == u'\t') c = u' ';
        else if (c == u'\n') c = QChar::LineSeparator;
    }
    return out;
}

Laid layOut(const QString& text, const QFont& font, const QSizeF& room, int flags, const QPaintDevice* device) {
    Laid laid;
    const bool wrap = flags & Qt::TextWordWrap;
    laid.layout = std::make_unique<QTextLayout>(prepared(text), font, device);
    QTextOption option;
    if (!wrap) option.setFlags(QTextOption::IncludeTrailingSpaces);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    const QFontMetricsF metrics(font, device);
    const qreal leading = metrics.leading();
    const qreal lineWidth = wrap ? std::max<qreal>(0, room.width()) : 0x01000000;
    laid.layout->beginLayout();
    qreal height = -leading;
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLineWidth(lineWidth);
        // Lines start on whole pixels.
        height = std::ceil(height + leading);
        // A line taller for a font it falls back on (Japanese) keeps its own font's baseline in the
        // middle of its height: the fallback's larger ascent would set it below a Latin neighbour.
        const qreal extra = line.height() - metrics.height();
        const qreal shift = extra > 0 ? std::round(extra / 2 + metrics.ascent() - line.ascent()) : 0;
        line.setPosition(QPointF(0, height + shift));
        height += line.height();
        laid.width = std::max(laid.width, line.naturalTextWidth());
        // Lines below the rectangle would not show.
        if (height >= room.height()) break;
    }
    laid.layout->endLayout();
    laid.height = height;
    return laid;
}

// What a layout depends on, hashed once per draw: a repeated label is found without building
// a text of its font's description.
struct Key {
    QString text;
    QFont font;
    QSizeF room;
    int flags = 0;
    int dpi = 0;
    std::size_t hash = 0;

    Key(const QString& t, const QFont& f, const QSizeF& r, int fl, int d)
        : text(t), font(f), room(r), flags(fl), dpi(d) {
        hash = qHashMulti(0, text, font, room.width(), room.height(), flags, dpi);
    }
    // Fonts compare by what they ask for (the same object at once), so a changed font is a new key.
    friend bool operator==(const Key& a, const Key& b) {
        return a.hash == b.hash && a.flags == b.flags && a.dpi == b.dpi && a.room.width() == b.room.width() &&
               a.room.height() == b.room.height() && a.text == b.text && a.font == b.font;
    }
};

struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.hash; }
};

// The most recently drawn layouts, the least recent dropped first.
class Kept {
public:
    const Laid& find(const Key& key, const QPaintDevice* device) {
        if (const auto it = index_.find(key); it != index_.end()) {
            order_.splice(order_.begin(), order_, it->second);
            return it->second->second;
        }
        if (index_.size() == kept) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        order_.emplace_front(key, layOut(key.text, key.font, key.room, key.flags, device));
        index_.emplace(key, order_.begin());
        return order_.front().second;
    }

private:
    static constexpr std::size_t kept = 512;
    std::list<std::pair<Key, Laid>> order_;
    std::unordered_map<Key, std::list<std::pair<Key, Laid>>::iterator, KeyHash> index_;
};

}  // namespace

void TextLayouts::draw(QPainter& painter, const QRectF& rect, int flags, const QString& text, const QFont& font) {
    if (text.isEmpty()) return;
    // Never destroyed: its layouts hold font engines, which must not be released after Qt's own
    // static objects are gone.
    static Kept& kept = *new Kept;
    const QPaintDevice* device = painter.device();
    const Laid& laid = kept.find(Key(text, font, rect.size(), flags, device ? device->logicalDpiY() : 0), device);
    // Text that does not fit is clipped to the rectangle.
    const bool clip = laid.width > rect.width() || laid.height > rect.height();
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        qreal x = 0;
        if (flags & Qt::AlignRight) x = rect.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter) x = (rect.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(rect.x() + x, rect.y()));
    }
    if (clip) painter.restore();
}

}  // namespace platform
