#pragma once
// The "ToDo" tab: the check-box list of ToDo entries (checked = completed) and the entry field.
// Every add, update, delete, refresh and move is written to the ToDo file at once, check marks when
// the list loses the focus.
#include <QWidget>

#include "lists/statuslabel.h"

class QToolButton;

namespace forms { class CommandButton; class ListBox; class TextBox; }
namespace shell { class frmTray; }

namespace tools {

class ToDoTab : public QWidget {
    Q_OBJECT
public:
    explicit ToDoTab(shell::frmTray* tray);
    forms::TextBox* Text1;
    forms::ListBox* List3;
    forms::CommandButton* Command2;  // "Add Entry" / "Update Entry"
    forms::CommandButton* Command3;  // "Delete Entry"
    forms::CommandButton* Command4;  // "New Entry"
    forms::CommandButton* Command5;  // "Refresh"
    QWidget* UpDown1;                // the two arrows that move the current entry
    QToolButton* UpDown1Up;
    QToolButton* UpDown1Down;
    forms::Label* Label12;
    forms::Line* Line11;
    forms::Line* Line12;
    lists::StatusLabel status;

    void AddToDoEntry();
    void DeleteToDoEntry();
    void NewToDoEntry();
    void RefreshToDoList();
    void MoveToDoEntryDown();
    void MoveToDoEntryUp();

    // A ToDo text on one line: each line break (CR LF, CR or LF) becomes one blank.
    static QString OneLine(const QString& text);

    // The first visible row of the list, and scrolling so that `row` is the first visible one.
    int TopIndex() const;
    void SetTopIndex(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void List3_Click();
    void List3_GotFocus();
    void List3_LostFocus();
    void List3_KeyDown(int keyCode, int shift);
    void List3_OLEDragDrop(const QString& text);
    void Text1_Change();
    void Text1_GotFocus();
    void Text1_KeyPress(int& keyAscii);
    void Label12_Change();
    void Label12_Click();
    // "Update Entry" while an entry is current, "Add Entry" otherwise.
    void SetCaptionByCurrent();
    // Moves the current entry to `to` with its mark, makes it current, scrolls to `top` and saves.
    void MoveCurrentTo(int to, int top);

    shell::frmTray* m_tray;
};

// The highest ToDo entry index the user's setting allows, as stored.
QString ToDoEntriesMaxSetting();

}  // namespace tools
