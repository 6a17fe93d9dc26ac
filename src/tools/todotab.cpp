#include "tools/todotab.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/focus.h"
#include "forms/keys.h"
#include "forms/listbox.h"
#include "forms/pictures.h"
#include "forms/textbox.h"
#include "lists/listmax.h"
#include "platform/messagebox.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "shell/settings.h"

namespace tools {

namespace {
const QString kAdd = QStringLiteral("Add Entry");
const QString kUpdate = QStringLiteral("Update Entry");
constexpr int TypedMax = 512;

forms::CommandButton* Button(QWidget* parent, const QString& caption, const QString& tip, const QIcon& picture) {
    auto* b = new forms::CommandButton(caption, parent);
    b->setToolTip(tip);
    b->setIcon(picture);
    return b;
}

QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setAccessibleName(name);
    b->setToolTip(QStringLiteral("Move ToDo-Entries up or down"));
    b->setFocusPolicy(Qt::NoFocus);  // the list keeps the focus, and with it its current entry
    b->setAutoRaise(false);
    b->setFixedSize(24, 22);
    return b;
}
}  // namespace

QString ToDoEntriesMaxSetting() { return shell::ReadSetting(QStringLiteral("Intern"), QStringLiteral("ToDoEntriesMax"), QStringLiteral("49")); }

QString ToDoTab::OneLine(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

ToDoTab::ToDoTab(shell::frmTray* tray)
    : QWidget(tray),
      Text1(new forms::TextBox(this)),
      List3(new forms::ListBox(this)),
      Command2(Button(this, kAdd, QStringLiteral("Add the text above to the ToDo-List"), forms::PlusPicture())),
      Command3(Button(this, QStringLiteral("Delete Entry"), QStringLiteral("Delete the selected ToDo-List entry"),
                      forms::CrossPicture())),
      Command4(Button(this, QStringLiteral("New Entry"), QStringLiteral("Clear the text field above for a new entry"),
                      forms::NewSheetPicture())),
      Command5(Button(this, QStringLiteral("Refresh"), QStringLiteral("Delete all entries marked \"completed\""),
                      forms::RefreshPicture())),
      UpDown1(new QWidget(this)),
      UpDown1Up(Arrow(UpDown1, Qt::UpArrow, QStringLiteral("Move entry up"))),
      UpDown1Down(Arrow(UpDown1, Qt::DownArrow, QStringLiteral("Move entry down"))),
      Label12(lists::StatusLabel::MakeLabel(this, QStringLiteral("Length of ToDo-List entry"))),
      Line11(new forms::Line(Qt::Vertical, this)),
      Line12(new forms::Line(Qt::Vertical, this)),
      status(Label12, Line11, Line12),
      m_tray(tray) {
    tray->List3 = List3;
    tray->Text1 = Text1;
    List3->SetCheckStyle(true);
    List3->setSelectionMode(QAbstractItemView::SingleSelection);
    List3->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    List3->setAccessibleName(QStringLiteral("ToDo-List"));
    Text1->SetMaxLength(TypedMax);
    Text1->setAccessibleName(QStringLiteral("ToDo entry"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 2 + 12);
    Command2->setEnabled(false);
    UpDown1->setToolTip(QStringLiteral("Move ToDo-Entries up or down"));
    UpDown1->setEnabled(false);
    auto* arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(UpDown1Up);
    arrows->addWidget(UpDown1Down);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(3);
    buttons->addWidget(Command2, 0, 0);
    buttons->addWidget(Command3, 0, 1);
    buttons->addWidget(Command4, 1, 0);
    buttons->addWidget(Command5, 1, 1);
    buttons->addWidget(UpDown1, 0, 2, 2, 1, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    layout->addLayout(status.SeparatorRow(new forms::Line(Qt::Horizontal, this)));
    layout->addWidget(List3, 1);
    // The status label keeps its room while hidden, so the list does not jump when it shows.
    for (QWidget* w : std::initializer_list<QWidget*>{Label12, Line11, Line12}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    List3->installEventFilter(this);
    connect(List3, &forms::ListBox::Click, this, &ToDoTab::List3_Click);
    connect(List3, &forms::ListBox::GotFocus, this, &ToDoTab::List3_GotFocus);
    connect(List3, &forms::ListBox::LostFocus, this, &ToDoTab::List3_LostFocus);
    connect(List3, &forms::ListBox::KeyDown, this, &ToDoTab::List3_KeyDown);
    connect(List3, &forms::ListBox::OLEDragDrop, this, &ToDoTab::List3_OLEDragDrop);
    connect(Text1, &forms::TextBox::Change, this, &ToDoTab::Text1_Change);
    connect(Text1, &forms::TextBox::GotFocus, this, &ToDoTab::Text1_GotFocus);
    connect(Text1, &forms::TextBox::LostFocus, this, [this] { status.Hide(); });
    connect(Text1, &forms::TextBox::KeyPress, this, &ToDoTab::Text1_KeyPress);
    connect(Label12, &forms::Label::Change, this, &ToDoTab::Label12_Change);
    connect(Label12, &forms::Label::Click, this, &ToDoTab::Label12_Click);
    connect(Command2, &forms::CommandButton::Click, this, &ToDoTab::AddToDoEntry);
    connect(Command3, &forms::CommandButton::Click, this, &ToDoTab::DeleteToDoEntry);
    connect(Command4, &forms::CommandButton::Click, this, &ToDoTab::NewToDoEntry);
    connect(Command5, &forms::CommandButton::Click, this, &ToDoTab::RefreshToDoList);
    connect(Command3, &forms::CommandButton::LostFocus, this, [this] { status.Hide(); });
    connect(Command5, &forms::CommandButton::LostFocus, this, [this] { status.Hide(); });
    forms::SetPictures(Command3, forms::CrossPicture(), forms::CrossPressedPicture());
    connect(UpDown1Up, &QToolButton::clicked, this, &ToDoTab::MoveToDoEntryUp);
    connect(UpDown1Down, &QToolButton::clicked, this, &ToDoTab::MoveToDoEntryDown);
}

int ToDoTab::TopIndex() const { return List3->verticalScrollBar()->value(); }

void ToDoTab::SetTopIndex(int row) { List3->verticalScrollBar()->setValue(row); }

void ToDoTab::SetCaptionByCurrent() { Command2->setText(List3->ListIndex() >= 0 ? kUpdate : kAdd); }

void ToDoTab::AddToDoEntry() {
    if (Text1->Text().isEmpty()) return;
    // A ToDo text is one line of the data file: a line break in it would split the entry there.
    const QString text = OneLine(Text1->Text());
    Text1->SetText(text);
    m_tray->ToDoEntriesMaxCache = ToDoEntriesMaxSetting();
    const bool update = Command2->text() == kUpdate;
    const int position = update ? List3->ListIndex() : -1;
    const QString updatedText = position >= 0 ? List3->List(position) : QString();
    const bool updatedMark = position >= 0 && List3->Checked(position);
    if (position >= 0) List3->RemoveItem(position);

    int equal = -1;
    for (int i = 0; i < List3->ListCount(); ++i)
        if (List3->List(i) == text) equal = i;
    bool added = true;
    if (equal >= 0) {
        List3->RemoveItem(equal);
        List3->AddItem(text);
    } else if (lists::ListMaxIndex(m_tray->ToDoEntriesMaxCache) < List3->ListCount()) {
        const int answer = m_tray->MessageBox(
            QStringLiteral("Sorry, but you have reached the maximum number of ToDo-List entries. You have to delete "
                           "some entries or increase the maximum number of entries before you proceed.\n\rWould you "
                           "like to delete the oldest entry now?"),
            68, QStringLiteral("Too many ToDo-List entries"));
        if (answer == platform::vbYes) {
            List3->RemoveItem(0);
            List3->AddItem(text);
        } else {
            added = false;
            // Declined: the entry being updated stays as it was, and stays current.
            if (position >= 0) {
                List3->AddItem(updatedText, position);
                List3->SetChecked(position, updatedMark);
                List3->selectionModel()->setCurrentIndex(List3->model()->index(position, 0),
                                                         QItemSelectionModel::NoUpdate);
            }
        }
    } else {
        List3->AddItem(text, position);
    }
    if (added) {
        List3->SetListIndex(-1);
        Text1->SetText(QString());
        status.Show();
        Command2->setText(kAdd);
        m_tray->KeepStatusWordFlag = QStringLiteral("X");
        forms::SetFocusLater(Text1);
        status.ShowWord(update ? QStringLiteral("Updated") : QStringLiteral("Added"));
    }
    m_tray->AktualisiereCle3();
}

void ToDoTab::DeleteToDoEntry() {
    const int current = List3->ListIndex();
    if (current < 0) {
        const int answer = m_tray->MessageBox(
            QStringLiteral("You haven't selected any entries to delete. Do you want to delete ALL entries?"), 68,
            QStringLiteral("No entries selected"));
        if (answer != platform::vbYes) return;
        List3->Clear();
        Text1->SetText(QString());
    } else {
        List3->RemoveItem(current);
        Text1->SetText(QString());
        List3->SetListIndex(-1);
    }
    Command2->setText(kAdd);
    status.ShowWord(QStringLiteral("Deleted"));
    m_tray->AktualisiereCle3();
}

void ToDoTab::NewToDoEntry() {
    Text1->SetText(QString());
    m_tray->KeepStatusWordFlag = QStringLiteral("X");
    forms::SetFocusLater(Text1);
    List3->SetListIndex(-1);
    status.ShowWord(QStringLiteral("Ready"));
    Command2->setText(kAdd);
}

void ToDoTab::RefreshToDoList() {
    const int n = List3->ListCount();
    int removed = 0;
    for (int i = 0; i < n; ++i) {
        if (!List3->Checked(i - removed)) continue;
        List3->RemoveItem(i - removed);
        ++removed;
    }
    List3->SetListIndex(-1);
    Text1->SetText(QString());
    Command2->setText(kAdd);
    if (m_tray->SilentRefreshFlag != QLatin1String("NoShow")) status.ShowWord(QStringLiteral("Refreshed"));
    else m_tray->SilentRefreshFlag.clear();
    m_tray->AktualisiereCle3();
}

void ToDoTab::MoveCurrentTo(int to, int top) {
    const int from = List3->ListIndex();
    const QString text = List3->List(from);
    const bool mark = List3->Checked(from);
    List3->RemoveItem(from);
    List3->AddItem(text, to);
    List3->SetListIndex(to);
    List3->SetChecked(to, mark);
    SetTopIndex(top);
    m_tray->AktualisiereCle3();
}

void ToDoTab::MoveToDoEntryDown() {
    const int n = List3->ListCount(), i = List3->ListIndex();
    if (n <= 0 || i < 0 || i == n - 1) return;
    const int t = TopIndex();
    MoveCurrentTo(i + 1, std::min(i - t < 10 ? t : t + 1, n - 1));
}

void ToDoTab::MoveToDoEntryUp() {
    const int n = List3->ListCount(), i = List3->ListIndex();
    if (n <= 0 || i <= 0) return;
    const int t = TopIndex();
    MoveCurrentTo(i - 1, std::max(i - t > 1 ? t : t - 1, 0));
}

void ToDoTab::List3_Click() {
    const int current = List3->ListIndex();
    if (current >= 0) {
        Text1->SetText(List3->List(current));
        status.SetLength(List3->List(current).size());
        Command2->setText(kUpdate);
        status.Show();
    } else {
        Command2->setText(kAdd);
        status.Hide();
    }
    UpDown1->setEnabled(current >= 0);
    List3->viewport()->update();
}

void ToDoTab::List3_GotFocus() {
    const int current = List3->ListIndex();
    if (current < 0) {
        status.Hide();
        Command2->setText(kAdd);
        return;
    }
    status.ShowLength(List3->List(current).size());
    Command2->setText(kUpdate);
    UpDown1->setEnabled(true);
}

void ToDoTab::List3_LostFocus() {
    status.Hide();
    UpDown1->setEnabled(false);
    m_tray->AktualisiereCle3();
}

void ToDoTab::List3_KeyDown(int keyCode, int shift) {
    if (keyCode == forms::vbKeyDelete) {
        if (shell::ReadSetting(QStringLiteral("Intern"), QStringLiteral("AskDelKey"), QStringLiteral("1")) == "1" &&
            m_tray->MessageBox(QStringLiteral("Do you really want to delete the selected entries?"), 36,
                               QStringLiteral("Delete selected entries?")) != platform::vbYes)
            return;
        DeleteToDoEntry();
        return;
    }
    if (!UpDown1->isEnabled() || shift != forms::vbCtrlMask) return;
    const int current = List3->ListIndex();
    const int n = List3->ListCount();
    switch (keyCode) {
    case forms::vbKeyLeft:
    case forms::vbKeyUp:
        MoveToDoEntryUp();
        List3->SetListIndex(current);  // the list's own move by one row makes the moved entry current
        break;
    case forms::vbKeyRight:
    case forms::vbKeyDown:
        MoveToDoEntryDown();
        List3->SetListIndex(current);
        break;
    case forms::vbKeyHome:
        if (n > 0 && current > 0) MoveCurrentTo(0, 0);
        break;
    case forms::vbKeyEnd:
        if (n > 0 && current >= 0 && current != n - 1) MoveCurrentTo(n - 1, n - 1);
        break;
    default:
        break;
    }
}

bool ToDoTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched != List3 || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // The list's keys as a Windows list box has them: Enter ticks the current entry as the space
    // key does, Left and Right move like Up and Down.
    const auto* e = static_cast<QKeyEvent*>(event);
    int key = 0;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) key = Qt::Key_Space;
    else if (e->key() == Qt::Key_Left) key = Qt::Key_Up;
    else if (e->key() == Qt::Key_Right) key = Qt::Key_Down;
    if (!key) return false;
    QKeyEvent replaced(QEvent::KeyPress, key, e->modifiers() & ~Qt::KeypadModifier,
                       key == Qt::Key_Space ? QStringLiteral(" ") : QString(), e->isAutoRepeat());
    QCoreApplication::sendEvent(List3, &replaced);
    return true;
}

void ToDoTab::List3_OLEDragDrop(const QString& text) {
    NewToDoEntry();
    Text1->SetText(text);
    AddToDoEntry();
}

void ToDoTab::Text1_Change() {
    Command2->setEnabled(!Text1->Text().isEmpty());
    status.SetLength(Text1->Len());
    SetCaptionByCurrent();
}

void ToDoTab::Text1_GotFocus() {
    if (m_tray->KeepStatusWordFlag != QLatin1String("X")) status.SetLength(Text1->Len());
    else m_tray->KeepStatusWordFlag.clear();
    status.Show();
    SetCaptionByCurrent();
}

void ToDoTab::Text1_KeyPress(int& keyAscii) {
    if (keyAscii != 13 && keyAscii != 10) return;
    keyAscii = 0;
    AddToDoEntry();
}

void ToDoTab::Label12_Change() { Label12->setToolTip(QString()); }

void ToDoTab::Label12_Click() { m_tray->ShowSettings(); }

}  // namespace tools

namespace shell {

void frmTray::RefreshToDoList() { todoTab->RefreshToDoList(); }

}  // namespace shell
