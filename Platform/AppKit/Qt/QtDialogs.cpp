/*
 * Answers the view layer's modal questions with Qt's message box, file dialog and menu.
 * askWithQtDialogs() picks the kind by which part of the request is set; the matching ask function
 * has a builder make the Qt object, blocks in its exec() and turns the outcome into a
 * ModalHost::Answer. The builders for alerts and menus also fill a list of raw button or action
 * pointers in the order of the source items, and a position in that list is what the answer
 * reports. The Qt object owns what they point to, so the list is of use only while that object
 * lives.
 */
#include "Platform/AppKit/Qt/QtDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>

#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/System/Sealing.h"

namespace platform {

namespace {

ModalHost::Answer response(long value) { return {value, {}, {}, {}, {}}; }

// What a window manager puts beside a title: its icon and the minimize, maximize and close buttons.
constexpr int titleBarButtons = 160;

// Qt's modes choose files or folders, and a folder is entered in the files mode: where both may be
// chosen, the accept button takes the selected folders too (a double click still enters one).
class FileOrFolderDialog : public QFileDialog {
public:
    // A selection that exists in full and holds a folder skips QFileDialog::accept(), which in a
    // files mode would enter the folder, and closes the dialog directly. Anything else, such as
    // plain files or a typed name that does not exist, gets QFileDialog's usual checks.
    void accept() override {
        const QStringList chosen = selectedFiles();
        const bool allThere = !chosen.isEmpty() && std::all_of(chosen.begin(), chosen.end(), [](const QString& path) {
            return QFileInfo::exists(path);
        });
        const bool anyFolder = std::any_of(chosen.begin(), chosen.end(), [](const QString& path) { return QFileInfo(path).isDir(); });
        if (allThere && anyFolder) return QDialog::accept();
        QFileDialog::accept();
    }
};

ModalHost::Answer askAlert(const Alert& alert) {
    std::vector<QPushButton*> buttons;
    const auto box = messageBox(alert, buttons);
    box->exec();
    // Stands when the box ends without one of the listed buttons. Otherwise the position counts up
    // from the first button's value: the third button gives alertFirstButtonReturn + 2.
    auto answer = response(modalResponseAbort);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box->clickedButton() == buttons[i]) answer = response(alertFirstButtonReturn + static_cast<long>(i));
    if (auto* field = box->findChild<QLineEdit*>()) {
        // A passcode: once the field lets go of its text, the copies made here are the text's only
        // holders, and each is wiped before it is freed.
        QString typed = field->text();
        // Cleared before the wiping below: QString shares its characters between copies, and
        // data() on a shared string would detach, so the wipe would hit a fresh copy instead.
        field->clear();
        QByteArray bytes = typed.toUtf8();
        answer.secureText.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        Sealing::wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
        // The size counts UTF-16 units, not bytes: six of them take 12 bytes.
        Sealing::wipe(typed.data(), static_cast<std::size_t>(typed.size()) * sizeof(QChar));
    }
    return answer;
}

ModalHost::Answer askPanel(const OpenPanel& panel) {
    const auto dialog = fileDialog(panel);
    if (dialog->exec() != QDialog::Accepted) return response(modalResponseCancel);
    ModalHost::Answer answer = response(modalResponseOK);
    for (const QString& file : dialog->selectedFiles()) answer.urls.push_back(URL::fileURLWithPath(file.toStdString()));
    return answer;
}

ModalHost::Answer askMenu(const Menu& menu) {
    std::vector<QAction*> actions;
    const auto popup = popUpMenu(menu, actions);
    // A menu dismissed without a choice makes exec() return null and leaves this answer as
    // constructed.
    ModalHost::Answer answer;
    if (QAction* chosen = popup->exec(QCursor::pos()))
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == chosen) answer.menuIndex = i;
    return answer;
}

// Below the texts, in their column, and above the buttons, which move down a row.
void addSecureField(QMessageBox& box) {
    auto* field = new QLineEdit(&box);
    field->setEchoMode(QLineEdit::Password);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int buttonsAt = grid && buttons ? grid->indexOf(buttons) : -1;
    // Without a grid that holds the button box there is no row to make room in, so the field goes
    // at the layout's end.
    if (buttonsAt < 0) return box.layout()->addWidget(field);
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(buttonsAt, &row, &column, &rows, &columns);
    // Taking the box out of the grid neither deletes nor hides it. With the buttons at row 2, they
    // go to row 3 and the field takes row 2.
    grid->removeWidget(buttons);
    grid->addWidget(buttons, row + 1, column, rows, columns);
    // The buttons' column serves when the label, found by the object name QMessageBox gives it, is
    // not in the grid.
    int textColumn = column;
    if (auto* text = box.findChild<QLabel*>("qt_msgbox_label"); text && grid->indexOf(text) >= 0) {
        int textRow = 0, textRows = 0, textColumns = 0;
        grid->getItemPosition(grid->indexOf(text), &textRow, &textColumn, &textRows, &textColumns);
    }
    // Spans from the text's column to the last one: in a grid of three columns with the text in
    // column 1, that is two columns.
    grid->addWidget(field, row, textColumn, 1, grid->columnCount() - textColumn);
    field->setFocus();
}

}  // namespace

QPalette paletteIn(const Appearance& appearance) {
    // The colors below are read while this appearance is the current one. The function ends with
    // none set, whatever was current before, so it is not to be called in the middle of drawing.
    Appearance::setCurrentDrawing(appearance);
    QPalette palette;
    const QColor text = toQColor(Color::labelColor());
    const QColor background = toQColor(Color::windowBackgroundColor());
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) palette.setColor(role, background);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, text);
    // After the loops, because setColor() without a group sets the role in every group and would
    // overwrite these.
    palette.setColor(QPalette::Disabled, QPalette::Text, toQColor(Color::secondaryLabelColor()));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, toQColor(Color::secondaryLabelColor()));
    palette.setColor(QPalette::Highlight, toQColor(Color::controlAccentColor()));
    palette.setColor(QPalette::HighlightedText, toQColor(Color::white()));
    Appearance::setCurrentDrawing(std::nullopt);
    return palette;
}


// The buttons list has to arrive empty: the escape index and the answer's position both count from
// its start.
std::unique_ptr<QMessageBox> messageBox(const Alert& alert, std::vector<QPushButton*>& buttons) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QApplication::applicationDisplayName());
    if (alert.appearance()) box->setPalette(paletteIn(*alert.appearance()));
    box->setText(QString::fromStdString(alert.messageText));
    box->setInformativeText(QString::fromStdString(alert.informativeText));
    box->setIcon(alert.alertStyle == Alert::Style::critical ? QMessageBox::Critical
                 : alert.alertStyle == Alert::Style::warning ? QMessageBox::Warning
                                                             : QMessageBox::Information);
    for (const auto& button : alert.buttons()) {
        // All buttons share one role, so only the pointer tells which was clicked. Among several
        // such buttons Qt finds no escape button by itself, which is why it is set explicitly
        // below.
        auto* added = box->addButton(QString::fromStdString(button->title()), QMessageBox::AcceptRole);
        if (button->keyEquivalent() == "\r") box->setDefaultButton(added);
        buttons.push_back(added);
    }
    if (const auto escape = alert.escapeIndex()) box->setEscapeButton(buttons[*escape]);
    if (alert.hasSecureField()) addSecureField(*box);
    // A window manager cuts a title that its bar has no room for beside its buttons: a short alert
    // is made wide enough for its whole title.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    // A title 120 pixels wide in bold asks for 120 * 2 + 160 = 400.
    const int wide = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) * 2 + titleBarButtons;
    // A spacer without height, in a new last row across all columns, gives the grid its least
    // width. It is added after the secure field, so the row count already includes the moved
    // buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

std::unique_ptr<QFileDialog> fileDialog(const OpenPanel& panel) {
    const bool filesAndFolders = panel.canChooseFiles && panel.canChooseDirectories;
    // DontUseNativeDialog is settled before the title, labels and directory, as Qt asks for that
    // option ahead of other properties.
    std::unique_ptr<QFileDialog> dialog = filesAndFolders ? std::make_unique<FileOrFolderDialog>() : std::make_unique<QFileDialog>();
    // A desktop's own dialog would enter a folder rather than choose it.
    if (filesAndFolders) dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (panel.appearance()) {
        // A native dialog would follow the desktop's theme rather than the palette.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setPalette(paletteIn(*panel.appearance()));
    }
    dialog->setWindowTitle(QString::fromStdString(panel.message));
    if (!panel.prompt.empty()) dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(panel.prompt));
    dialog->setDirectory(QString::fromStdString(panel.directoryURL ? panel.directoryURL->path() : Locations::home()));
    // Only a panel for folders alone gets the directory mode. One for files and folders uses a
    // files mode, where FileOrFolderDialog::accept() lets folders through.
    if (panel.canChooseDirectories && !panel.canChooseFiles) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setFileMode(panel.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    // Added to the present filter, since replacing it would drop the kinds of entries already
    // listed.
    if (panel.showsHiddenFiles) dialog->setFilter(dialog->filter() | QDir::Hidden);
    return dialog;
}

std::unique_ptr<QMenu> popUpMenu(const Menu& menu, std::vector<QAction*>& actions) {
    auto popup = std::make_unique<QMenu>();
    if (menu.appearance) popup->setPalette(paletteIn(*menu.appearance));
    for (const auto& item : menu.items()) {
        QAction* action = item->isSeparatorItem() ? popup->addSeparator() : popup->addAction(QString::fromStdString(item->title));
        action->setEnabled(item->isEnabled);
        action->setVisible(!item->isHidden);
        // An item that is off gets no check mark column entry of its own; one that is neither off
        // nor on is checkable but shown unchecked.
        action->setCheckable(item->state != stateOff);
        action->setChecked(item->state == stateOn);
        // Separators and hidden items are listed too, so positions match menu.items(): in Open,
        // separator, Delete, the last is 2.
        actions.push_back(action);
    }
    return popup;
}

// The first part set wins, in the order alert, panel, menu; a request with none of them gets no
// answer.
std::optional<ModalHost::Answer> askWithQtDialogs(const ModalHost::Request& request) {
    if (request.alert) return askAlert(*request.alert);
    if (request.panel) return askPanel(*request.panel);
    if (request.menu) return askMenu(*request.menu);
    return std::nullopt;
}

}  // namespace platform
