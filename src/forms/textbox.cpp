#include "forms/textbox.h"

#include "forms/focus.h"

#include <algorithm>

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
    const QString now = KeepLineBreaks(m_text, toPlainText());
    if (now == m_text) return;
    m_text = now;
    emit Change();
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
