#include "lists/padtab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/focus.h"
#include "forms/keys.h"
#include "forms/listbox.h"
#include "forms/pictures.h"
#include "forms/textbox.h"
#include "forms/updown.h"
#include "lists/entrytext.h"
#include "lists/listmax.h"
#include "lists/padscript.h"
#include "lists/rot47.h"
#include "platform/clipboard.h"
#include "platform/messagebox.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "shell/settings.h"

namespace lists {

using shell::ReadNumber;
using shell::ReadSetting;

namespace {
platform::Clipboard& Clipboard() { return platform::Clipboard::Instance(); }

const QString kNoName = QStringLiteral("[No Name]");
const QString kUpdate = QStringLiteral("Update");
const QString kAdd = QStringLiteral("Add");
const QString kScript = QStringLiteral("Script");
constexpr int NameLimit = 512;
constexpr int PageRows = 7;  // how far Ctrl+Page Up and Ctrl+Page Down move an entry
}  // namespace

PadTab::PadTab(shell::frmTray* tray)
    : QWidget(tray),
      Text3(new forms::LineTextBox(this)),
      Text101(new forms::TextBox(this)),
      List1(new forms::ListBox(this)),
      UpDown2(new forms::UpDown(QStringLiteral("Move entry up"), QStringLiteral("Move entry down"), this)),
      Command101(new forms::CommandButton(kAdd, this)),
      Command102(new forms::CommandButton(QStringLiteral("Insert"), this)),
      Command103(new forms::CommandButton(QStringLiteral("Get"), this)),
      Command104(new forms::CommandButton(QStringLiteral("Clear"), this)),
      Command105(new forms::CommandButton(QStringLiteral("Delete"), this)),
      Label13(StatusLabel::MakeLabel(this, QStringLiteral("Length of Pad-List entry"))),
      Line6(new forms::Line(Qt::Vertical, this)),
      Line7(new forms::Line(Qt::Vertical, this)),
      Line3(new forms::Line(Qt::Horizontal, this)),
      Image3(forms::InsertPicture()),
      Image4(forms::ScriptPicture()),
      status(Label13, Line6, Line7),
      m_tray(tray) {
    tray->List1 = List1;
    tray->Text3 = Text3;
    tray->Text101 = Text101;

    Text3->setMaxLength(NameLimit);
    QFont bold = Text3->font();
    bold.setBold(true);
    Text3->setFont(bold);
    Text3->setAccessibleName(QStringLiteral("Pad entry name"));
    Text101->setAccessibleName(QStringLiteral("Pad entry text"));
    List1->setAccessibleName(QStringLiteral("Pad-List"));
    UpDown2->setEnabled(false);

    Command101->setToolTip(QStringLiteral("Add the current text to the Pad-List"));
    Command102->setToolTip(QStringLiteral("Copy the current text to the clipboard"));
    Command103->setToolTip(QStringLiteral("Get text from the clipboard (New entry)"));
    Command104->setToolTip(QStringLiteral("Clear the Pad text field (New entry)"));
    Command105->setToolTip(QStringLiteral("Delete the selected Pad-List entry"));
    Command101->setIcon(forms::AddPicture());
    Command102->setIcon(Image3);
    Command103->setIcon(forms::GetPicture());
    Command104->setIcon(forms::ClearPicture());
    forms::SetPictures(Command105, forms::DeletePicture(), forms::DeletePressedPicture());
    Command101->setEnabled(false);
    Command102->setEnabled(false);

    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(2);
    listRow->addWidget(List1, 1);
    listRow->addWidget(UpDown2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (forms::CommandButton* b : {Command101, Command102, Command103, Command104, Command105}) {
        b->setIconSize(QSize(16, 16));
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(Text3);
    layout->addWidget(Text101, 2);
    layout->addLayout(status.SeparatorRow(Line3));
    layout->addLayout(listRow, 5);
    layout->addLayout(buttons);

    connect(List1, &forms::ListBox::Click, this, &PadTab::List1_Click);
    connect(List1, &forms::ListBox::DblClick, this, &PadTab::List1_DblClick);
    connect(List1, &forms::ListBox::GotFocus, this, &PadTab::List1_GotFocus);
    connect(List1, &forms::ListBox::LostFocus, this, &PadTab::List1_LostFocus);
    connect(List1, &forms::ListBox::KeyDown, this, &PadTab::List1_KeyDown);
    connect(List1, &forms::ListBox::OLEDragDrop, this, &PadTab::List1_OLEDragDrop);
    connect(List1, &forms::ListBox::OLEStartDrag, this, &PadTab::List1_OLEStartDrag);
    connect(Text101, &forms::TextBox::Change, this, &PadTab::Text101_Change);
    connect(Text101, &forms::TextBox::GotFocus, this, &PadTab::Text101_GotFocus);
    connect(Text101, &forms::TextBox::LostFocus, this, [this] { status.Hide(); });
    connect(Text3, &forms::LineTextBox::Change, this, &PadTab::Text3_Change);
    connect(Text3, &forms::LineTextBox::GotFocus, this, &PadTab::Text3_GotFocus);
    connect(Text3, &forms::LineTextBox::LostFocus, this, [this] { status.Hide(); });
    connect(Text3, &QLineEdit::returnPressed, this, &PadTab::Text3_KeyPress);
    connect(Label13, &forms::Label::Change, this, &PadTab::Label13_Change);
    connect(Label13, &forms::Label::DblClick, this, &PadTab::Label13_DblClick);
    connect(UpDown2, &forms::UpDown::UpClick, this, &PadTab::MovePadEntryUp);
    connect(UpDown2, &forms::UpDown::DownClick, this, &PadTab::MovePadEntryDown);
    connect(Command101, &forms::CommandButton::Click, this, &PadTab::AddPadEntry);
    connect(Command102, &forms::CommandButton::Click, this, &PadTab::InsertPadText);
    connect(Command103, &forms::CommandButton::Click, this, &PadTab::GetPadTextFromClipboard);
    connect(Command104, &forms::CommandButton::Click, this, &PadTab::ClearPadFields);
    connect(Command105, &forms::CommandButton::Click, this, &PadTab::DeletePadEntries);
    for (forms::CommandButton* b : {Command101, Command102, Command103, Command104, Command105})
        connect(b, &forms::CommandButton::LostFocus, this, [this] { status.Hide(); });
}

bool PadTab::RoomForNewEntry() {
    // The setting is the highest index of a full list, by the rule the Pad file's reader follows.
    m_tray->PermEntriesMaxCache = ReadSetting("Intern", "PermEntriesMax", "49");
    const int highest = ListMaxIndex(m_tray->PermEntriesMaxCache);
    if (highest >= List1->ListCount()) return true;
    const int answer = m_tray->MessageBox(
        QStringLiteral("Sorry, but you have reached the maximum number of Pad-List entries. You have to delete some "
                       "entries or increase the maximum number of entries in the \"Settings...\" menu before you "
                       "proceed.\n\rWould you like to delete the oldest entry now?"),
        68, QStringLiteral("Too many Pad-List entries"));
    if (answer != platform::vbYes) return false;
    m_tray->DeleteEntry1(highest);
    return true;
}

int PadTab::LastEntryWithText(const QString& text) const {
    for (int i = std::min(List1->ListCount(), shell::ListSlots) - 1; i >= 0; --i)
        if (m_tray->PadTexts[i] == text) return i;
    return -1;
}

void PadTab::MoveEntry(int from, int to) {
    QString name = List1->List(from);
    const QString text = m_tray->PadTexts[from];
    m_tray->DeleteEntry1(from);
    m_tray->AddEntry1(name, text, to);
}

void PadTab::SetAddCaption() {
    Command101->setText(List1->ListCount() > 0 && List1->ListIndex() >= 0 ? kUpdate : kAdd);
}

void PadTab::ShowFieldLength(qsizetype length) {
    if (m_tray->KeepStatusWordFlag != QLatin1String("X")) status.SetLength(length);
    else m_tray->KeepStatusWordFlag.clear();
    status.Show();
}

// ---- the buttons ----

void PadTab::AddPadEntry() {
    const int current = List1->ListIndex();
    int p = std::max(current, 0);
    // Only an entry loaded from the list is updated: without a current entry there is nothing to replace.
    const bool update = Command101->text() == kUpdate && current >= 0;
    if (update) m_tray->DeleteEntry1(p);
    const QString text = Text101->Text();
    const int match = LastEntryWithText(text);
    bool add = true;
    if (match >= 0) {
        if (Text3->Text().isEmpty() || Text3->Text() == kNoName) Text3->SetText(List1->List(match));
        m_tray->DeleteEntry1(match);
    } else {
        add = RoomForNewEntry();
    }
    if (add) {
        QString name = Text3->Text();
        m_tray->AddEntry1(name, text, std::min(p, List1->ListCount()));
        Text3->SetText(QString());
        Text101->SetText(QString());
        status.ShowWord(update ? QStringLiteral("Updated") : QStringLiteral("Added"));
        m_tray->ClearList1();
        forms::SetFocusLater(Text3);
        m_tray->KeepStatusWordFlag = QStringLiteral("X");
    }
    m_tray->AktualisiereCle1();
}

void PadTab::GetPadTextFromClipboard() {
    m_tray->ClearList1();
    Command101->setText(kAdd);
    Text101->SetText(Clipboard().GetText());
    Text3->SetText(QString());
    m_tray->KeepStatusWordFlag = QStringLiteral("X");
    status.ShowWord(QStringLiteral("Got Entry"));
    forms::SetFocusLater(Text3);
}

void PadTab::ClearPadFields() {
    m_tray->ClearList1();
    Command101->setText(kAdd);
    Command101->setEnabled(false);
    Command102->setEnabled(false);
    Text101->SetText(QString());
    Text3->SetText(QString());
    m_tray->KeepStatusWordFlag = QStringLiteral("X");
    status.ShowWord(QStringLiteral("Cleared"));
    forms::SetFocusLater(Text3);
}

void PadTab::DeletePadEntries() {
    const int n = List1->ListCount();
    int d = 0;
    for (int i = 0; i < n; ++i) {
        const int r = i - d;
        if (!List1->Selected(r)) continue;
        m_tray->DeleteEntry1(r);
        ++d;
    }
    m_tray->ClearList1();
    Command101->setText(kAdd);
    m_tray->AktualisiereCle1();
    if (d > 0) {
        Text3->SetText(QString());
        Text101->SetText(QString());
        status.ShowWord(QStringLiteral("Deleted"));
        return;
    }
    const int answer = m_tray->MessageBox(
        QStringLiteral("You haven't selected any entries to delete. Do you want to delete ALL entries?"), 68,
        QStringLiteral("No entries selected"));
    if (answer != platform::vbYes) return;
    List1->Clear();
    for (QString& slot : m_tray->PadTexts) slot.clear();
    Command101->setText(kAdd);
    Text3->SetText(QString());
    Text101->SetText(QString());
    status.ShowWord(QStringLiteral("Deleted"));
    m_tray->AktualisiereCle1();
}

// ---- moving entries ----

void PadTab::MovePadEntryDown() {
    const int k = List1->ListIndex();
    const int c = List1->ListCount();
    if (c <= 0 || k < 0 || k >= c - 1) return;
    int top = List1->TopIndex();
    const bool mark = List1->Selected(k);
    MoveEntry(k, k + 1);
    List1->SetListIndex(k + 1);
    List1->SetSelected(k + 1, mark);
    if (k - top >= 6) top = std::min(top + 1, c - 1);
    List1->SetTopIndex(top);
    m_tray->AktualisiereCle1();
}

void PadTab::MovePadEntryUp() {
    const int k = List1->ListIndex();
    const int c = List1->ListCount();
    if (c <= 0 || k <= 0) return;
    int top = List1->TopIndex();
    const bool mark = List1->Selected(k);
    MoveEntry(k, k - 1);
    List1->SetListIndex(k - 1);
    List1->SetSelected(k - 1, mark);
    if (k - top <= 1) top = std::max(top - 1, 0);
    List1->SetTopIndex(top);
    m_tray->AktualisiereCle1();
}

// ---- the list ----

void PadTab::List1_Click() {
    const int current = List1->ListIndex();
    UpDown2->setEnabled(current >= 0);
    int selected = 0;
    int last = -1;
    qsizetype sum = 0;
    for (int i = 0; i < List1->ListCount(); ++i) {
        if (!List1->Selected(i)) continue;
        if (i < shell::ListSlots) sum += m_tray->PadTexts[i].size();
        ++selected;
        last = i;
        if (i != current) UpDown2->setEnabled(false);
    }
    if (selected > 0) {
        if (selected == 1) {
            Text3->SetText(List1->List(last));
            Text101->SetText(m_tray->PadTexts[last]);
            Command101->setText(kUpdate);
        } else {
            Text3->SetText(QString());
            Text101->SetText(QString());
            Command101->setText(kAdd);
        }
        status.ShowLength(sum);
    } else if (current < 0) {
        status.Hide();
        Command101->setText(kAdd);
    } else {
        status.ShowLength(m_tray->PadTexts[current].size());
        Command101->setText(kUpdate);
        Text3->SetText(List1->List(current));
        Text101->SetText(m_tray->PadTexts[current]);
    }
}

void PadTab::List1_GotFocus() {
    const int current = List1->ListIndex();
    if (current < 0) {
        status.Hide();
        Command101->setText(kAdd);
        return;
    }
    status.ShowLength(m_tray->PadTexts[current].size());
    Command101->setText(kUpdate);
    UpDown2->setEnabled(true);
}

void PadTab::List1_LostFocus() {
    status.Hide();
    UpDown2->setEnabled(false);
}

void PadTab::List1_KeyDown(int keyCode, int shift) {
    if (keyCode == forms::vbKeyDelete) {
        if (ReadSetting("Intern", "AskDelKey", "1") == "1" &&
            m_tray->MessageBox(QStringLiteral("Do you really want to delete the selected entries?"), 36,
                               QStringLiteral("Delete selected entries?")) != platform::vbYes)
            return;
        DeletePadEntries();
        return;
    }
    if (keyCode == forms::vbKeyReturn) {
        InsertPadText();
        return;
    }
    if (shift != forms::vbCtrlMask || !UpDown2->isEnabled()) return;
    const int k = List1->ListIndex();
    const int c = List1->ListCount();
    // Moves the current entry with its selection mark to `to`; the current row follows it.
    const auto moveTo = [&](int to) {
        const bool mark = List1->Selected(k);
        MoveEntry(k, to);
        List1->SetListIndex(to);
        List1->SetSelected(to, mark);
    };
    switch (keyCode) {
    case forms::vbKeyUp:
    case forms::vbKeyLeft:
        MovePadEntryUp();
        List1->SetListIndex(k);
        break;
    case forms::vbKeyDown:
    case forms::vbKeyRight:
        MovePadEntryDown();
        List1->SetListIndex(k);
        break;
    case forms::vbKeyHome:
        if (c <= 0 || k == 0) break;
        moveTo(0);
        List1->SetTopIndex(0);
        m_tray->AktualisiereCle1();
        break;
    case forms::vbKeyEnd:
        if (c <= 0 || k == c - 1) break;
        moveTo(c - 1);
        List1->SetTopIndex(c - 1);
        m_tray->AktualisiereCle1();
        break;
    case forms::vbKeyPageUp:
        if (c <= 0 || k == 0) break;
        moveTo(std::max(k - PageRows, 0));
        List1->SetTopIndex(k);
        List1->SetListIndex(k);
        m_tray->AktualisiereCle1();
        break;
    case forms::vbKeyPageDown:
        if (c <= 0 || k == c - 1) break;
        moveTo(std::min(k + PageRows, c - 1));
        List1->SetTopIndex(k);
        List1->SetListIndex(k);
        m_tray->AktualisiereCle1();
        break;
    default:
        break;
    }
}

void PadTab::List1_OLEDragDrop(const QString& text) {
    ClearPadFields();
    Text3->SetText(kNoName);
    Text101->SetText(text);
    AddPadEntry();
}

void PadTab::List1_OLEStartDrag(QString& text) {
    QStringList texts;
    for (int i = 0; i < List1->ListCount() && i < shell::ListSlots; ++i)
        if (List1->Selected(i)) texts << m_tray->PadTexts[i];
    text = texts.join(QLatin1String("\r\n"));
}

// ---- the fields and the status label ----

void PadTab::Text101_Change() {
    const bool filled = Text101->Len() > 0;
    Command101->setEnabled(filled);
    Command102->setEnabled(filled);
    SetAddCaption();
    if (IsPadScript(Text101->Text())) {
        Command102->setText(kScript);
        Command102->setIcon(Image4);
        Command102->setToolTip(QStringLiteral("Execute the current Script entry"));
    } else {
        Command102->setText(QStringLiteral("Insert"));
        Command102->setIcon(Image3);
        Command102->setToolTip(QStringLiteral("Use the current text as clipboard entry"));
    }
    if (Text101->Len() > EntryTextLimit) {
        Text101->SetText(CutEntryText(Text101->Text()));  // runs this handler again
        return;
    }
    status.SetLength(Text101->Len());
}

void PadTab::Text101_GotFocus() {
    const int current = List1->ListIndex();
    if (current >= 0 && List1->SelCount() > 1) {
        m_tray->ClearList1();
        List1->SetSelected(current, true);
        List1->SetListIndex(current);
    }
    ShowFieldLength(Text101->Len());
    SetAddCaption();
}

void PadTab::Text3_Change() { status.SetLength(Text3->Text().size()); }

void PadTab::Text3_GotFocus() { ShowFieldLength(Text3->Text().size()); }

void PadTab::Text3_KeyPress() { forms::SetFocusLater(Text101); }

void PadTab::Label13_Change() { Label13->setToolTip(QString()); }

void PadTab::Label13_DblClick() {
    if (ReadNumber(ReadSetting("Intern", "ROT47", "0")) > 0) Text101->SetText(ApplyRot47(Text101->Text()));
}

// ---- using an entry ----

bool PadTab::LastSortOn() const { return ReadSetting("Intern", "LastSort", "2") == "1"; }

void PadTab::PutOnClipboard(const QString& text) {
    if (text.isEmpty()) Clipboard().Clear();
    else Clipboard().SetText(text);
}

void PadTab::MoveCurrentToTop() {
    m_tray->DeleteEntry1(List1->ListIndex());
    QString name = Text3->Text();
    m_tray->AddEntry1(name, Text101->Text(), 0);
    m_tray->AktualisiereCle1();
    List1->SetListIndex(0);
    List1->SetSelected(0, true);
}

void PadTab::InsertPadText() {
    const QString text = Text101->Text();
    const bool script = Command102->text() == kScript;
    if (script) {
        m_tray->SetWindowState(forms::WindowState::Minimized);
    } else {
        m_tray->WithoutPoll([&] {
            PutOnClipboard(text);
            m_tray->MinimizeIfAsked();
        });
    }
    if (LastSortOn()) {
        const int m = LastEntryWithText(text);
        if (m >= 0) {
            m_tray->DeleteEntry1(m);
            QString name = Text3->Text();
            m_tray->AddEntry1(name, text, 0);
            m_tray->AktualisiereCle1();
        }
    }
    status.ShowWord(script ? QStringLiteral("Executed") : QStringLiteral("Inserted"));
    if (script) RunPadScript(*m_tray, ScriptKeys(text));
}

void PadTab::UsePadEntry() {
    const int k = List1->ListIndex();
    if (k < 0) return;
    m_tray->ClearList1();
    List1->SetListIndex(k);
    List1->SetSelected(k, true);
    const QString text = m_tray->PadTexts[k];
    if (!IsPadScript(text)) {
        m_tray->WithoutPoll([&] {
            PutOnClipboard(text);
            m_tray->MinimizeIfAsked();
            if (LastSortOn()) {
                MoveCurrentToTop();
                Label13->SetCaption(QStringLiteral("Inserted"));
            }
        });
        return;
    }
    // The window goes out of the way, so the keys reach the window that was active before it.
    m_tray->SetWindowState(forms::WindowState::Minimized);
    if (LastSortOn()) {
        MoveCurrentToTop();
        Label13->SetCaption(QStringLiteral("Executed"));
    }
    RunPadScript(*m_tray, ScriptKeys(Text101->Text()));
}

}  // namespace lists
