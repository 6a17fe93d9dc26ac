#include "forms/textbox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <algorithm>

#include "forms/editmenu.h"
#include "forms/focus.h"
#include "forms/scrollbarlook.h"
#include "platform/clipboard.h"

namespace forms {

int KeyAsciiOf(const QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    if (k == Qt::Key_Backspace) return 8;
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape || k == Qt::Key_Delete) return 0;
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
    const QString t = e->text();
    return t.size() == 1 ? t.at(0).unicode() : 0;
}

namespace {
// Runs the KeyPress handlers; false when one of them dropped the key.
template <class Emit>
bool KeyPassed(const QKeyEvent* e, Emit&& emitKeyPress) {
    int ascii = KeyAsciiOf(e);
    if (ascii == 0) return true;
    emitKeyPress(ascii);
    return ascii != 0;
}

// What a paste key pastes: Ctrl+Shift+Insert the X11 selection, as the toolkit has it, every other the clipboard.
QClipboard::Mode PasteModeOf(const QKeyEvent* e) {
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    return e->key() == Qt::Key_Insert && (e->modifiers() & both) == both ? QClipboard::Selection
                                                                          : QClipboard::Clipboard;
}
}  // namespace

namespace {
// How a text with any kind of line break shows in the field.
QString Displayed(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UseClearThumbs(this);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::OnUserEdit);
}

void TextBox::SetText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    if (isVisible()) Display();
    else m_displayStale = true;
    emit Change();
}

void TextBox::Display() {
    m_displayStale = false;
    m_writing = true;
    setPlainText(Displayed(m_text));
    m_writing = false;
}

void TextBox::showEvent(QShowEvent* e) {
    if (m_displayStale) Display();
    QPlainTextEdit::showEvent(e);
}

void TextBox::OnUserEdit() {
    if (m_writing) return;
    const QString now = KeepLineBreaks(m_text, toPlainText());
    if (now == m_text) return;
    m_text = now;
    emit Change();
}

int TextBox::Room() const {
    return m_maxLength - (int(toPlainText().size()) - int(textCursor().selectedText().size()));
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (!KeyPassed(e, [this](int& a) { emit KeyPress(a); })) return e->accept();
    if (!isReadOnly() && e->matches(QKeySequence::Paste)) {
        Paste(PasteModeOf(e));
        return e->accept();
    }
    const QString typed = e->text();
    const bool types = !typed.isEmpty() && typed.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
    if (m_maxLength > 0 && types && Room() < typed.size()) return e->accept();
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::Paste(QClipboard::Mode mode) {
    platform::Clipboard::Instance().ReadForPaste(mode, this, [this](const QString& text) {
        if (isReadOnly()) return;
        QMimeData data;
        data.setText(text);
        insertFromMimeData(&data);
    });
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    // A source without any format holds nothing to insert (and the toolkit's own insert fails on one).
    if (!source || source->formats().isEmpty()) return;
    if (m_maxLength <= 0 || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QMimeData cut;
    cut.setText(source->text().left(std::max(0, Room())));
    QPlainTextEdit::insertFromMimeData(&cut);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && !isReadOnly()) {
        // X11's selection paste, at the click.
        setTextCursor(cursorForPosition(e->position().toPoint()));
        Paste(QClipboard::Selection);
        return e->accept();
    }
    QPlainTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
    EditMenuItems items;
    items.editable = !isReadOnly();
    items.canUndo = document()->isUndoAvailable();
    items.canRedo = document()->isRedoAvailable();
    items.hasSelection = textCursor().hasSelection();
    items.canSelectAll = !document()->isEmpty();
    items.undo = [this] { undo(); };
    items.redo = [this] { redo(); };
    items.cut = [this] { cut(); };
    items.copy = [this] { copy(); };
    items.paste = [this] { Paste(QClipboard::Clipboard); };
    items.remove = [this] { textCursor().removeSelectedText(); };
    items.selectAll = [this] { selectAll(); };
    PopUpEditMenu(this, e->globalPos(), items);
    e->accept();
}

QString TextBox::KeepLineBreaks(const QString& before, const QString& shown) {
    // The field shows every break as LF. The parts the edit left alone keep their breaks as they were;
    // breaks in what the user typed take the text's own form: CR LF, else CR, else LF.
    const QString shownBefore = Displayed(before);
    const qsizetype limit = std::min(shownBefore.size(), shown.size());
    qsizetype head = 0;
    while (head < limit && shownBefore[head] == shown[head]) ++head;
    qsizetype tail = 0;
    while (tail < limit - head && shownBefore[shownBefore.size() - 1 - tail] == shown[shown.size() - 1 - tail]) ++tail;

    // Where the shown position `at` lies in `before` (a CR LF pair shows as one character).
    const auto rawIndex = [&before](qsizetype at) {
        qsizetype raw = 0;
        for (qsizetype i = 0; i < at; ++i)
            raw += (before[raw] == QLatin1Char('\r') && raw + 1 < before.size() && before[raw + 1] == QLatin1Char('\n'))
                       ? 2 : 1;
        return raw;
    };
    const QString breakForm = before.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n")
                              : before.contains(QLatin1Char('\r'))  ? QStringLiteral("\r")
                                                                     : QStringLiteral("\n");
    QString typed = shown.mid(head, shown.size() - head - tail);
    typed.replace(QLatin1Char('\n'), breakForm);
    return before.left(rawIndex(head)) + typed + before.mid(rawIndex(shownBefore.size() - tail));
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    if (IsControlFocusChange(e)) emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    if (IsControlFocusChange(e)) emit LostFocus();
}

LineTextBox::LineTextBox(QWidget* parent) : QLineEdit(parent) {
    // A one-line field holds one line: a line break pasted or dropped in becomes a blank.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return;
        const int cursor = cursorPosition();
        QString line = text;
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        setText(line);
        setCursorPosition(std::min(cursor, int(line.size())));
    });
    connect(this, &QLineEdit::textEdited, this, &LineTextBox::Change);
}

void LineTextBox::SetText(const QString& text) {
    if (text == this->text()) return;
    setText(text);
    emit Change();
}

void LineTextBox::keyPressEvent(QKeyEvent* e) {
    if (!KeyPassed(e, [this](int& a) { emit KeyPress(a); })) return e->accept();
    if (!isReadOnly() && e->matches(QKeySequence::Paste)) {
        Paste(PasteModeOf(e));
        return e->accept();
    }
    QLineEdit::keyPressEvent(e);
}

void LineTextBox::Paste(QClipboard::Mode mode) {
    // Inserted as typed text is: the line breaks become blanks, the length limit holds.
    platform::Clipboard::Instance().ReadForPaste(mode, this, [this](const QString& text) {
        if (!isReadOnly()) insert(text);
    });
}

void LineTextBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && !isReadOnly()) {
        // X11's selection paste, where the press put the cursor.
        deselect();
        Paste(QClipboard::Selection);
        return e->accept();
    }
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
}

void LineTextBox::contextMenuEvent(QContextMenuEvent* e) {
    EditMenuItems items;
    items.editable = !isReadOnly();
    items.canUndo = isUndoAvailable();
    items.canRedo = isRedoAvailable();
    items.hasSelection = hasSelectedText();
    items.canSelectAll = !text().isEmpty() && selectedText() != text();
    items.undo = [this] { undo(); };
    items.redo = [this] { redo(); };
    items.cut = [this] { cut(); };
    items.copy = [this] { copy(); };
    items.paste = [this] { Paste(QClipboard::Clipboard); };
    items.remove = [this] { del(); };
    items.selectAll = [this] { selectAll(); };
    PopUpEditMenu(this, e->globalPos(), items);
    e->accept();
}

void LineTextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (IsControlFocusChange(e)) emit GotFocus();
}

void LineTextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (IsControlFocusChange(e)) emit LostFocus();
}

}  // namespace forms
