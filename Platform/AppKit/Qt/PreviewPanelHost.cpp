/*
 * Mirrors the state of a preview panel in a Qt window. A change in the panel reaches sync(), which
 * hides the window or hands the current file to showFile(); that shows the file's icon at once,
 * reads the contents on a background queue and swaps in a picture or text page back on the main
 * queue. A counter ties these steps together: a read whose number is no longer current is dropped.
 * Keys and closing act on the panel, not on the window directly.
 */
#include "Platform/AppKit/Qt/PreviewPanelHost.h"

#include <QCloseEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/AppKit/PreviewPanel.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/Imaging/ImageReader.h"

namespace platform {

namespace {
const QSize previewSize(int(PreviewPanel::size.width), int(PreviewPanel::size.height));

// Outlives the other static objects, as the application does: widgets cannot be destroyed after Qt.
std::unique_ptr<PreviewPanelHost>& sharedHost() {
    // The holder is never deleted, so the host inside goes when detach() resets it or another
    // attach() replaces it.
    static auto* host = new std::unique_ptr<PreviewPanelHost>;
    return *host;
}
}  // namespace

PreviewPanelHost::PreviewPanelHost(PreviewPanel& panel)
    : panel_(panel),
      pages_(new QStackedWidget(this)),
      image_(new QLabel),
      text_(new QPlainTextEdit),
      icon_(new QLabel),
      name_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    image_->setAlignment(Qt::AlignCenter);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* iconPage = new QWidget;
    auto* iconLayout = new QVBoxLayout(iconPage);
    icon_->setAlignment(Qt::AlignCenter);
    name_->setAlignment(Qt::AlignCenter);
    iconLayout->addStretch();
    iconLayout->addWidget(icon_);
    iconLayout->addWidget(name_);
    iconLayout->addStretch();
    // The order of adding fixes the page numbers used below: 0 picture, 1 text, 2 icon and name.
    // Adding a page also gives it a parent that will delete it.
    pages_->addWidget(image_);
    pages_->addWidget(text_);
    pages_->addWidget(iconPage);
    resize(previewSize);
}

void PreviewPanelHost::sync() {
    // Counted before the visibility test, so that hiding the panel or losing its item also drops a
    // read still under way.
    ++*shown_;
    if (!panel_.isVisible()) {
        hide();
        return;
    }
    if (const auto item = panel_.currentItem()) {
        showFile(QString::fromStdString(item->path()));
    } else {
        shows_ = Shows::nothing;
        setWindowTitle({});
        icon_->clear();
        name_->clear();
        pages_->setCurrentIndex(2);
    }
    // The panel's frame is applied only while the window is hidden; stepping to another item
    // leaves an open window where the user moved it.
    if (isHidden()) setGeometry(toQtScreen(panel_.frame()));
    show();
    raise();
    activateWindow();
}

// What the panel shows of a file, read off the main thread.
struct PreviewPanelHost::Preview {
    QImage image;  // a picture, or a document's first page
    // Empty text still counts as text and gets the text page; no value, with no image, leaves the
    // icon.
    std::optional<QString> text;
};

namespace {

QImage toQImage(const RGBAImage& image) {
    // QImage only wraps the caller's pixels here; copy() gives it its own, which outlive the
    // decoded image.
    return QImage(image.pixels.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888_Premultiplied)
        .copy();
}

}  // namespace

PreviewPanelHost::Preview PreviewPanelHost::readPreview(const QString& path, const std::function<bool()>& dropped) {
    Preview preview;
    // A folder or a missing file yields an empty preview, so its icon stays.
    if (!QFileInfo(path).isFile()) return preview;
    // A picture that would draw unbounded (SVG) is drawn in the renderer, within its limits.
    if (const auto picture = ImageReader::decodeThumbnail(path.toStdString(), previewSize.width(), previewSize.height())) {
        preview.image = toQImage(*picture);
        return preview;
    }
    auto contents = FilePreview::read(path.toStdString(), previewSize.width(), previewSize.height(), dropped);
    if (contents.kind == FilePreview::Contents::Kind::document && contents.page) {
        preview.image = toQImage(*contents.page);
    } else if (contents.kind == FilePreview::Contents::Kind::text) {
        preview.text = QString::fromStdString(contents.text);
    }
    return preview;
}

namespace {

DispatchQueue& previewReader() {
    static auto queue = DispatchQueue::serial("preview panel", QoS::userInitiated);
    return queue;
}

}  // namespace

// If the counter stands at 4, sync() makes it 5 and this makes it 6, the number the read carries.
// The next sync() makes it 7, and the read numbered 6 is dropped at whichever check it meets next:
// before reading, during it through `dropped`, or before showing.
void PreviewPanelHost::showFile(const QString& path) {
    const QFileInfo info(path);
    setWindowTitle(info.fileName());
    name_->setText(info.fileName());
    showIcon(info);
    // Must follow showIcon(), which sets the state to icon.
    shows_ = Shows::reading;
    const std::uint64_t item = ++*shown_;
    previewReader().async([path, item, shown = shown_, host = QPointer<PreviewPanelHost>(this)] {
        if (shown->load() != item) return;
        auto preview = std::make_shared<Preview>(readPreview(path, [&] { return shown->load() != item; }));
        DispatchQueue::main().async([preview, item, shown, host] {
            // The window may be destroyed while the file is read, so the guarded pointer is tested
            // here, on the main queue, before use.
            if (host && shown->load() == item) host->showPreview(*preview);
        });
    });
}

void PreviewPanelHost::showPreview(const Preview& preview) {
    if (!preview.image.isNull()) {
        image_->setPixmap(QPixmap::fromImage(preview.image));
        shows_ = Shows::image;
        pages_->setCurrentIndex(0);
    } else if (preview.text) {
        text_->setPlainText(*preview.text);
        shows_ = Shows::text;
        pages_->setCurrentIndex(1);
    } else {
        // The page needs no change: showFile() already turned to the icon.
        shows_ = Shows::icon;
    }
}

void PreviewPanelHost::showIcon(const QFileInfo& info) {
    icon_->setPixmap(QFileIconProvider().icon(info).pixmap(128, 128));
    shows_ = Shows::icon;
    pages_->setCurrentIndex(2);
}

// The text widget keeps an earlier file's text while another page shows, hence the test of the
// state.
QString PreviewPanelHost::shownText() const { return shows_ == Shows::text ? text_->toPlainText() : QString(); }
QString PreviewPanelHost::shownName() const { return name_->text(); }

void PreviewPanelHost::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: panel_.setCurrentPreviewItemIndex(panel_.currentPreviewItemIndex - 1); break;
        case Qt::Key_Right: panel_.setCurrentPreviewItemIndex(panel_.currentPreviewItemIndex + 1); break;
        case Qt::Key_Escape:
        case Qt::Key_Space: panel_.orderOut(); break;
        default: QWidget::keyPressEvent(event);
    }
}

void PreviewPanelHost::closeEvent(QCloseEvent* event) {
    panel_.orderOut();
    event->accept();
}

void PreviewPanelHost::attach() {
    sharedHost() = std::make_unique<PreviewPanelHost>(PreviewPanel::shared());
    PreviewPanel::shared().setPresenter([](PreviewPanel&) {
        if (sharedHost()) sharedHost()->sync();
    });
}

void PreviewPanelHost::detach() {
    // The presenter goes first, so that no panel change calls for a host being destroyed.
    PreviewPanel::shared().setPresenter(nullptr);
    sharedHost().reset();
}

PreviewPanelHost* PreviewPanelHost::shared() { return sharedHost().get(); }

}  // namespace platform
