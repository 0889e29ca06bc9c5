#include "Platform/AppKit/Qt/QtDialogs.h"

#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/OpenPanel.h"

namespace platform {

namespace {

ModalHost::Answer response(long value) { return {value, {}, {}, {}}; }

ModalHost::Answer askAlert(const Alert& alert) {
    QMessageBox box;
    box.setText(QString::fromStdString(alert.messageText));
    box.setInformativeText(QString::fromStdString(alert.informativeText));
    box.setIcon(alert.alertStyle == Alert::Style::critical ? QMessageBox::Critical
                : alert.alertStyle == Alert::Style::warning ? QMessageBox::Warning
                                                            : QMessageBox::Information);
    std::vector<QPushButton*> buttons;
    for (const auto& button : alert.buttons()) {
        auto* added = box.addButton(QString::fromStdString(button->title()), QMessageBox::AcceptRole);
        if (button->keyEquivalent() == "\r") box.setDefaultButton(added);
        if (button->keyEquivalent() == "\x1b") box.setEscapeButton(added);
        buttons.push_back(added);
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return response(alertFirstButtonReturn + static_cast<long>(i));
    return response(modalResponseAbort);
}

ModalHost::Answer askPanel(const OpenPanel& panel) {
    QFileDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(panel.message));
    if (!panel.prompt.empty()) dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(panel.prompt));
    if (panel.directoryURL) dialog.setDirectory(QString::fromStdString(panel.directoryURL->path()));
    if (panel.canChooseDirectories && !panel.canChooseFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(panel.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (panel.showsHiddenFiles) dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() != QDialog::Accepted) return response(modalResponseCancel);
    ModalHost::Answer answer = response(modalResponseOK);
    for (const QString& file : dialog.selectedFiles()) answer.urls.push_back(URL::fileURLWithPath(file.toStdString()));
    return answer;
}

ModalHost::Answer askMenu(const Menu& menu) {
    QMenu popup;
    std::vector<QAction*> actions;
    for (const auto& item : menu.items()) {
        QAction* action = item->isSeparatorItem() ? popup.addSeparator() : popup.addAction(QString::fromStdString(item->title));
        action->setEnabled(item->isEnabled);
        action->setVisible(!item->isHidden);
        action->setCheckable(item->state != stateOff);
        action->setChecked(item->state == stateOn);
        actions.push_back(action);
    }
    ModalHost::Answer answer;
    if (QAction* chosen = popup.exec(QCursor::pos()))
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == chosen) answer.menuIndex = i;
    return answer;
}

}  // namespace

std::optional<ModalHost::Answer> askWithQtDialogs(const ModalHost::Request& request) {
    if (request.alert) return askAlert(*request.alert);
    if (request.panel) return askPanel(*request.panel);
    if (request.menu) return askMenu(*request.menu);
    return std::nullopt;
}

}  // namespace platform
