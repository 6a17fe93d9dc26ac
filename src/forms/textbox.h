#pragma once
// Text fields. Writing the text raises Change at once, inside the writer, and only when the
// value changes; a user edit raises it too. The field keeps the exact text it was given
// (CR LF stays CR LF); a user edit keeps the text's line breaks in the form they had.
#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    int Len() const { return int(m_text.size()); }

    // The text after a user edit: `shown` is the field's display (every break an LF) after the edit,
    // `before` the text before it. Untouched breaks stay as they were; new ones take the text's form.
    static QString KeepLineBreaks(const QString& before, const QString& shown);

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void OnUserEdit();
    void Display();
    QString m_text;
    bool m_writing = false;
    bool m_displayStale = false;  // a hidden field lays its text out only when it is shown
};

class LineTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LineTextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& text);

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace forms
