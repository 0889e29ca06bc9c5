#pragma once
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QFileInfo;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace platform {

class PreviewPanel;

// The preview panel's window: the current item as an image when Qt can read it as one or as its
// first page when it is a PDF document, as text when it is a text file, otherwise as its icon and
// name. The file is read off the main thread, its icon shown meanwhile (`reading`); an answer for an
// item no longer shown is dropped. Left and right arrows move through the items; Escape and Space
// close it.
class PreviewPanelHost : public QWidget {
public:
    enum class Shows { nothing, reading, image, text, icon };

    explicit PreviewPanelHost(PreviewPanel& panel);
    // Follows the panel: shown while it is visible, with its current item.
    void sync();
    Shows shows() const { return shows_; }
    QString shownText() const;
    QString shownName() const;

    // The shared panel gets a window while attached.
    static void attach();
    static void detach();
    static PreviewPanelHost* shared();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Preview;
    static Preview readPreview(const QString& path, const std::function<bool()>& dropped);
    void showFile(const QString& path);
    void showPreview(const Preview& preview);
    void showIcon(const QFileInfo& info);
    PreviewPanel& panel_;
    // Numbers the items shown, so a reading for an earlier one stops and its answer is dropped.
    std::shared_ptr<std::atomic<std::uint64_t>> shown_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    Shows shows_ = Shows::nothing;
    QStackedWidget* pages_;
    QLabel* image_;
    QPlainTextEdit* text_;
    QLabel* icon_;
    QLabel* name_;
};

}  // namespace platform
