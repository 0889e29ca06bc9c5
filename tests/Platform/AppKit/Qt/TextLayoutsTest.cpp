#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/Font.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/QtGraphicsContext.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/Qt/TextLayouts.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

using namespace platform;

namespace {

const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

struct Drawn {
    std::string name;
    QString text;
    QFont font;
    QColor ink;
    QRectF rect;
    int flags;
    bool fallsBack = false;  // on a taller font for some of its letters
};

// Where the ink is: the smallest rectangle holding every pixel that is not white.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

// `kept` draws what `qt` draws; a line falling back on a taller font draws the same letters, raised
// to its own font's baseline.
void expectSameDrawing(const QImage& kept, const QImage& qt, bool fallsBack, const std::string& name) {
    if (!fallsBack) {
        EXPECT_EQ(kept, qt) << name;
        return;
    }
    const QRect keptInk = inkBox(kept), qtInk = inkBox(qt);
    EXPECT_EQ(kept.copy(keptInk), qt.copy(qtInk)) << name;
    EXPECT_LT(keptInk.top(), qtInk.top()) << name;
    EXPECT_EQ(keptInk.left(), qtInk.left()) << name;
}

QImage drawnWith(const Drawn& d, bool kept) {
    QImage image(220, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(d.ink);
    // The kept layouts take their font as given, whatever the painter's.
    if (kept) {
        TextLayouts::draw(painter, d.rect, d.flags, d.text, d.font);
    } else {
        painter.setFont(d.font);
        painter.drawText(d.rect, d.flags, d.text);
    }
    return image;
}

// Each draw, one after the other through the kept layouts, gives the pixels Qt's own drawText gives:
// a draw whose text, font, size, width, flags or colour differs from the one before shows the change.
TEST(TextLayouts, KeptLayoutsDrawWhatQtsDrawTextDrawsAndFollowEveryChange) {
    QtBackend::install();
    const QFont body = toQFont(Font::systemFont(13));
    const QFont bold = toQFont(Font::boldSystemFont(13));
    const QFont large = toQFont(Font::systemFont(20));
    const int centred = Qt::AlignHCenter | Qt::AlignTop;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    const int right = Qt::AlignRight | Qt::AlignTop;
    const int wrapped = left | Qt::TextWordWrap;
    const std::vector<Drawn> draws{
        {"a charge", "58%", body, Qt::black, {10, 10, 100, 20}, centred},
        {"the charge changed", "59%", body, Qt::black, {10, 10, 100, 20}, centred},
        {"drawn again", "59%", body, Qt::black, {10, 10, 100, 20}, centred},
        {"another ink", "59%", body, QColor(30, 90, 200), {10, 10, 100, 20}, centred},
        {"a bold font", "59%", bold, Qt::black, {10, 10, 100, 20}, centred},
        {"a larger font", "59%", large, Qt::black, {10, 10, 100, 30}, centred},
        {"a wider field", "59%", body, Qt::black, {10, 10, 180, 20}, centred},
        {"moved by a fraction", "59%", body, Qt::black, {10.5, 12.25, 180, 20}, centred},
        {"left", "Free space", body, Qt::black, {4, 4, 200, 20}, left},
        {"right", "Free space", body, Qt::black, {4, 4, 200, 20}, right},
        {"trailing spaces centred", "Free   ", body, Qt::black, {4, 4, 200, 20}, centred},
        {"Japanese", QString::fromUtf8("空き容量 58%"), body, Qt::black, {4, 4, 200, 24}, centred, true},
        {"too wide: clipped", "A label far too long for its narrow field", body, Qt::black, {4, 4, 90, 20}, centred},
        {"too low: clipped", "Low", large, Qt::black, {4, 4, 90, 10}, left},
        {"wrapped", "A longer sentence that takes several lines in its box", body, Qt::black, {4, 4, 120, 80}, wrapped},
        {"wrapped narrower", "A longer sentence that takes several lines in its box", body, Qt::black, {4, 4, 90, 80}, wrapped},
        {"wrapped, cut below", "A longer sentence that takes several lines in its box", body, Qt::black, {4, 4, 90, 30}, wrapped},
        {"line breaks and tabs", "one\ttwo\nthree\rfour", body, Qt::black, {4, 4, 200, 80}, wrapped},
    };
    for (const auto& d : draws) expectSameDrawing(drawnWith(d, true), drawnWith(d, false), d.fallsBack, d.name);
}

struct Shown {
    std::string name;
    std::string text;
    Font font;
    Color ink;
    QRectF rect;
    TextAlignment alignment = TextAlignment::center;
    bool fallsBack = false;
};

QImage drawnWith(const Shown& s, bool throughContext) {
    QImage image(220, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (throughContext) {
        TextAttributes attributes;
        attributes.font = s.font;
        attributes.foregroundColor = s.ink;
        attributes.paragraphStyle = ParagraphStyle{s.alignment, LineBreakMode::byTruncatingTail};
        QtGraphicsContext context(painter, QTransform(), true);
        const QRectF& r = s.rect;
        context.drawText(AttributedString(s.text, attributes), {r.x(), r.y(), r.width(), r.height()});
        return image;
    }
    // Converted afresh and drawn by Qt itself.
    painter.setFont(toQFont(s.font));
    painter.setPen(toQColor(s.ink));
    const int horizontal = s.alignment == TextAlignment::center ? Qt::AlignHCenter : Qt::AlignLeft;
    const int wrap = s.rect.height() > painter.fontMetrics().lineSpacing() * 1.5 ? int(Qt::TextWordWrap) : 0;
    painter.drawText(s.rect, horizontal | Qt::AlignTop | wrap, QString::fromStdString(s.text));
    return image;
}

// A one-run text drawn again and again through a context, its font kept from draw to draw, gives
// what converting its font afresh and Qt's drawText give, after any change of text, font or ink,
// and after a change of the application's font, which the fonts kept were resolved against.
TEST(TextLayouts, KeptFontsDrawWhatAFreshConversionDrawsAndFollowEveryChange) {
    QtBackend::install();
    const Font body = Font::systemFont(13);
    const Font serif = *Font::named("DejaVu Serif", 13);
    const std::string sentence = "A longer sentence that takes several lines in its box";
    const std::vector<Shown> draws{
        {"a charge", "58%", body, Color::black(), {10, 10, 100, 20}},
        {"drawn again", "58%", body, Color::black(), {10, 10, 100, 20}},
        {"another ink", "58%", body, Color::rgba(0.1, 0.4, 0.8), {10, 10, 100, 20}},
        {"bold", "58%", Font::boldSystemFont(13), Color::black(), {10, 10, 100, 20}},
        {"larger", "58%", Font::systemFont(20), Color::black(), {10, 10, 100, 30}},
        {"another family", "58%", serif, Color::black(), {10, 10, 100, 20}},
        {"the language switched", "\u6B8B\u308A 58%", body, Color::black(), {10, 10, 100, 24}, TextAlignment::center, true},
        {"tall enough to wrap", sentence, body, Color::black(), {4, 4, 120, 80}, TextAlignment::left},
        {"too short to wrap", sentence, body, Color::black(), {4, 4, 120, 24}, TextAlignment::left},
    };
    for (const auto& s : draws) expectSameDrawing(drawnWith(s, true), drawnWith(s, false), s.fallsBack, s.name);

    const QFont application = QGuiApplication::font();
    QFont unsmoothed = application;
    unsmoothed.setStyleStrategy(QFont::NoAntialias);
    QGuiApplication::setFont(unsmoothed);
    for (const auto& s : draws)
        expectSameDrawing(drawnWith(s, true), drawnWith(s, false), s.fallsBack,
                          s.name + ", the application's font changed");
    QGuiApplication::setFont(application);
}

// Japanese letters fall back on a font taller than the label's: the line still sits where the
// label's font sets it, so Latin letters keep their place beside Japanese ones, in a field shorter
// than the taller line and in one with room, shown or being edited.
TEST(TextLayouts, LettersBesideJapaneseOnesKeepTheirPlaceInTheirField) {
    QtBackend::install();
    for (const double height : {20.0, 34.0})
        for (const bool editing : {false, true}) {
            const auto latinPart = [&](const std::string& text) {
                const auto window = Window::make({0, 0, 240, 60});
                auto field = TextField::make({10, 10, 220, height});
                field->font = Font::boldSystemFont(16);
                field->setStringValue(text);
                window->contentView()->addSubview(field);
                if (editing) window->makeFirstResponder(field);
                // "Fr", well left of the caret at the end.
                return Renderer::renderWindow(*window).copy(12, 0, 18, 60);
            };
            EXPECT_EQ(latinPart("Free"), latinPart("Free \u7A7A\u304D\u5BB9\u91CF"))
                << height << (editing ? ", editing" : "");
        }
}

}  // namespace
