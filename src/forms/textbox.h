#pragma once
// Text fields. Writing the text raises Change at once, inside the writer, and only when the
// value changes; a user edit raises it too. The field keeps the exact text it was given
// (CR LF stays CR LF); a user edit keeps the text's line breaks in the form they had.
// KeyPress comes before a key that types a character (Enter 13, Backspace 8, Ctrl+letter 1 to 26)
// reaches the field; a handler that sets the code to 0 drops the key. Click is a left click.
// A paste (its keys, the context menu's Paste, X11's middle click) never waits for the clipboard's owner: the
// text is read off the window's thread and inserted once it has come; one that does not come inserts nothing.
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

class QKeyEvent;

namespace forms {

// The character code of a key that types one (0 for any other key, such as the arrows).
int KeyAsciiOf(const QKeyEvent* e);

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    int Len() const { return int(m_text.size()); }
    // At most this many characters typed, pasted or dropped by the user (0: no limit); the
    // program's own writes are not limited.
    void SetMaxLength(int maxLength) { m_maxLength = maxLength; }

    // The text after a user edit: `shown` is the field's display (every break an LF) after the edit,
    // `before` the text before it. Untouched breaks stay as they were; new ones take the text's form.
    static QString KeepLineBreaks(const QString& before, const QString& shown);

signals:
    void Change();
    void Click();
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Paste(QClipboard::Mode mode);
    void OnUserEdit();
    void Display();
    int Room() const;  // characters the user may still add
    QString m_text;
    int m_maxLength = 0;
    bool m_writing = false;
    bool m_displayStale = false;  // a hidden field lays its text out only when it is shown
};

// A one-line field: line breaks that the user pastes or drops in become blanks.
class LineTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LineTextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& text);

signals:
    void Change();
    void Click();
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Paste(QClipboard::Mode mode);
};

}  // namespace forms
