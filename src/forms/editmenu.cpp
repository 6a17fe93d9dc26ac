#include "forms/editmenu.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>

#include "platform/clipboard.h"

namespace forms {

void PopUpEditMenu(QWidget* field, const QPoint& globalPos, const EditMenuItems& items) {
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool showKeys = QGuiApplication::styleHints()->showShortcutsInContextMenus();
    const auto add = [&](const QString& caption, QKeySequence::StandardKey key, const char* name, bool enabled,
                         const std::function<void()>& run) {
        const QString keyText = QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(showKeys && !keyText.isEmpty() ? caption + u'\t' + keyText : caption);
        action->setObjectName(QLatin1String(name));
        const QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (!icon.isNull()) action->setIcon(icon);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, run);
    };
    // The captions are the toolkit's own, translated as its own menu is.
    if (items.editable) {
        add(QLineEdit::tr("&Undo"), QKeySequence::Undo, "edit-undo", items.canUndo, items.undo);
        add(QLineEdit::tr("&Redo"), QKeySequence::Redo, "edit-redo", items.canRedo, items.redo);
        menu->addSeparator();
        add(QLineEdit::tr("Cu&t"), QKeySequence::Cut, "edit-cut", items.hasSelection, items.cut);
    }
    add(QLineEdit::tr("&Copy"), QKeySequence::Copy, "edit-copy", items.hasSelection, items.copy);
    if (items.editable) {
        add(QLineEdit::tr("&Paste"), QKeySequence::Paste, "edit-paste", !platform::Clipboard::Instance().HoldsNoText(),
            items.paste);
        add(QLineEdit::tr("Delete"), QKeySequence::UnknownKey, "edit-delete", items.hasSelection, items.remove);
    }
    menu->addSeparator();
    add(QLineEdit::tr("Select All"), QKeySequence::SelectAll, "select-all", items.canSelectAll, items.selectAll);
    menu->popup(globalPos);
}

}  // namespace forms
