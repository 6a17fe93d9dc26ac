#include "forms/textbox.h"

#include <algorithm>

#include "forms/focus.h"

namespace forms {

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
    const QString now = toPlainText();
    if (now == m_text) return;
    m_text = now;
    emit Change();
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

void LineTextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (IsControlFocusChange(e)) emit GotFocus();
}

void LineTextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (IsControlFocusChange(e)) emit LostFocus();
}

}  // namespace forms
