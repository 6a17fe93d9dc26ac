#include "forms/keytextbox.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace forms {

namespace {
// The character a key types, as KeyPress sees it; -1 for keys that type none.
int AsciiOf(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Delete: return -1;
    default: break;
    }
    const QString text = e->text();
    return text.size() == 1 ? text[0].unicode() : -1;
}
}  // namespace

KeyTextBox::KeyTextBox(QWidget* parent) : TextBox(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void KeyTextBox::keyPressEvent(QKeyEvent* e) {
    const int typed = AsciiOf(e);
    if (typed < 0) {
        TextBox::keyPressEvent(e);
        return;
    }
    int ascii = typed;
    emit KeyPress(ascii);
    if (ascii == 0) {
        e->accept();
        return;
    }
    if (ascii == typed) {
        TextBox::keyPressEvent(e);
        return;
    }
    // The handler changed the character: the box types the new one.
    const QString text = QString(QChar(char16_t(ascii)));
    QKeyEvent changed(e->type(), ascii == 8 ? int(Qt::Key_Backspace) : e->key(), e->modifiers(), text);
    TextBox::keyPressEvent(&changed);
}

// Every drop is a copy: a text dragged out of the box and dropped back on it is never cut from it.
void KeyTextBox::dragEnterEvent(QDragEnterEvent* e) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void KeyTextBox::dragMoveEvent(QDragMoveEvent* e) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void KeyTextBox::dropEvent(QDropEvent* e) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
    emit OLEDragDrop(e->mimeData());
}

}  // namespace forms
