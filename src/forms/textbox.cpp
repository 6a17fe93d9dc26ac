#include "forms/textbox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

#include "forms/focus.h"

#include <algorithm>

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
    const QString typed = e->text();
    const bool types = !typed.isEmpty() && typed.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
    if (m_maxLength > 0 && types && Room() < typed.size()) return e->accept();
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (m_maxLength <= 0 || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QMimeData cut;
    cut.setText(source->text().left(std::max(0, Room())));
    QPlainTextEdit::insertFromMimeData(&cut);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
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
    QLineEdit::keyPressEvent(e);
}

void LineTextBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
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
