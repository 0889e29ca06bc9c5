/*
 * A menu model is walked recursively to build Qt menus, actions and shortcuts. Both fill()
 * overloads empty the target and then let addItems() rebuild it, so nothing of the old content is
 * reused. Each action holds its model item weakly and goes back to it when triggered, which keeps
 * the check mark and the effect of a choice with the model. signature() walks the same model into
 * a string, so two states can be compared without building any widgets.
 */
#include "Platform/AppKit/Qt/QtMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/Menu.h"

namespace platform {

namespace {

// Keys AppKit names by characters that type nothing printable.
int specialKey(const std::string& key) {
    // Space is matched here because shortcut() takes printable characters only from 0x21 up. The
    // result 0 means the key is not special and sends shortcut() on to that range.
    if (key == "\r") return Qt::Key_Return;
    if (key == "\x1b") return Qt::Key_Escape;
    if (key == "\x7f" || key == "\b") return Qt::Key_Backspace;
    if (key == "\t") return Qt::Key_Tab;
    if (key == " ") return Qt::Key_Space;
    if (key == FunctionKey::upArrow) return Qt::Key_Up;
    if (key == FunctionKey::downArrow) return Qt::Key_Down;
    if (key == FunctionKey::leftArrow) return Qt::Key_Left;
    if (key == FunctionKey::rightArrow) return Qt::Key_Right;
    if (key == FunctionKey::deleteForward) return Qt::Key_Delete;
    return 0;
}

// Clearing a menu or menu bar removes its actions but not the submenus it owns as child widgets,
// which would pile up with every refill. Only direct children are needed, as deeper menus go with
// their parents.
void deleteSubmenusLater(QWidget& owner) {
    for (QMenu* old : owner.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
}

void addItems(QMenu& target, const Menu& menu) {
    for (const auto& item : menu.items()) {
        if (item->isHidden) continue;
        if (item->isSeparatorItem()) {
            target.addSeparator();
            continue;
        }
        const QString title = QString::fromStdString(item->title);
        // An item with a submenu only opens it: its own action, shortcut and check mark are not
        // used.
        if (const auto sub = item->submenu()) {
            QMenu* child = target.addMenu(title);
            child->setEnabled(item->isEnabled);
            addItems(*child, *sub);
            continue;
        }
        QAction* action = target.addAction(title);
        // An item without an action is greyed out when the menu enables items automatically; with
        // that off, isEnabled alone decides.
        action->setEnabled(item->isEnabled && (item->action || !menu.autoenablesItems));
        action->setShortcut(QtMenus::shortcut(*item));
        // Any state but off shows a check mark. Items that are off stay uncheckable, so Qt draws
        // no empty box for them.
        if (item->state != stateOff) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        std::weak_ptr<MenuItem> weak = item;
        // Connected to triggered, not toggled, so the setChecked() calls don't count as a choice.
        // The item may be gone from the model by then, in which case nothing happens.
        QObject::connect(action, &QAction::triggered, action, [weak, action] {
            const auto chosen = weak.lock();
            if (!chosen) return;
            // The model decides the check mark, not Qt's own toggling.
            action->setChecked(chosen->state != stateOff);
            chosen->performAction();
        });
    }
}

// The control characters and braces keep neighbouring fields apart: title "ab" without a key
// differs from title "a" with key "b". A visible, enabled item "Quit" with key "q", an action and
// no check mark gives the flags 01001, followed by its modifier mask.
void sign(std::string& out, const Menu& menu) {
    for (const auto& item : menu.items()) {
        out += item->title;
        out += '\x1f';
        out += item->keyEquivalent;
        out += char('0' + item->isHidden) + std::string(1, char('0' + item->isEnabled)) + char('0' + item->isSeparatorItem()) +
               char('0' + (item->state != stateOff)) + char('0' + bool(item->action));
        out += std::to_string(item->keyEquivalentModifierMask);
        if (const auto sub = item->submenu()) {
            out += '{';
            sign(out, *sub);
            out += '}';
        }
        out += '\x1e';
    }
}

}  // namespace

QKeySequence QtMenus::shortcut(const MenuItem& item) {
    const std::string& key = item.keyEquivalent;
    if (key.empty()) return {};
    unsigned flags = item.keyEquivalentModifierMask;
    int code = specialKey(key);
    if (!code) {
        // Bytes are compared unsigned, so those above 0x7f don't turn negative. Longer strings,
        // such as a character of several UTF-8 bytes, give no shortcut.
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 0x21 || static_cast<unsigned char>(key[0]) > 0x7e) return {};
        const char c = key[0];
        // An upper-case equivalent asks for Shift, as in AppKit.
        if (c >= 'A' && c <= 'Z') flags |= shiftKey;
        // Qt's letter keys have the upper-case codes. With the command flag, "s" becomes Ctrl+S
        // and "S" becomes Ctrl+Shift+S.
        code = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    }
    Qt::KeyboardModifiers modifiers;
    if (flags & commandKey) modifiers |= Qt::ControlModifier;
    // Control moves to Meta because Qt's Control is already taken by Command.
    if (flags & controlKey) modifiers |= Qt::MetaModifier;
    if (flags & optionKey) modifiers |= Qt::AltModifier;
    if (flags & shiftKey) modifiers |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(code)));
}

void QtMenus::fill(QMenu& target, const Menu& menu) {
    // The old submenus are collected before new ones are added; the other way round the new ones
    // would be deleted too.
    target.clear();
    deleteSubmenusLater(target);
    addItems(target, menu);
}

void QtMenus::fill(QMenuBar& target, const Menu& menu) {
    target.clear();
    deleteSubmenusLater(target);
    for (const auto& item : menu.items()) {
        const auto sub = item->submenu();
        // A menu with nothing to choose is not offered.
        const bool empty = !sub || std::none_of(sub->items().begin(), sub->items().end(), [](const auto& entry) {
            return !entry->isHidden && !entry->isSeparatorItem();
        });
        // Disabled entries still count as content, so a menu holding only those is shown, while
        // one with just separators or hidden items is left out.
        if (empty || item->isHidden) continue;
        QMenu* child = target.addMenu(QString::fromStdString(item->title));
        child->setEnabled(item->isEnabled);
        addItems(*child, *sub);
    }
}

std::string QtMenus::signature(const Menu& menu) {
    std::string out;
    sign(out, menu);
    return out;
}

}  // namespace platform
