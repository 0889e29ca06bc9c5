#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace platform {

class PreviewPanel;

// The preview panel's window: the current item as an image when Qt can read it as one or as its
// first page when it is a PDF document, as text when it is a text file, otherwise as its icon and
// name. Left and right arrows move through the
// items; Escape and Space close it.
class PreviewPanelHost : public QWidget {
public:
    enum class Shows { nothing, image, text, icon };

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
    void showFile(const QString& path);
    PreviewPanel& panel_;
    Shows shows_ = Shows::nothing;
    QStackedWidget* pages_;
    QLabel* image_;
    QPlainTextEdit* text_;
    QLabel* icon_;
    QLabel* name_;
};

}  // namespace platform
