#include "lists/cliptab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "forms/focus.h"
#include "forms/keys.h"
#include "forms/listbox.h"
#include "forms/pictures.h"
#include "forms/textbox.h"
#include "lists/entrytext.h"
#include "lists/padtab.h"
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
}  // namespace

ClipTab::ClipTab(shell::frmTray* tray)
    : QWidget(tray),
      Text0(new forms::TextBox(this)),
      List2(new forms::ListBox(this)),
      Command000(new forms::CommandButton(QStringLiteral("Clear Board "), this)),
      Command001(new forms::CommandButton(QStringLiteral("Add to Pad"), this)),
      Command003(new forms::CommandButton(QStringLiteral("Delete Entry"), this)),
      Label7(StatusLabel::MakeLabel(this, QStringLiteral("Length of Clip-List entry"))),
      Line4(new forms::Line(Qt::Vertical, this)),
      Line5(new forms::Line(Qt::Vertical, this)),
      Line2(new forms::Line(Qt::Horizontal, this)),
      status(Label7, Line4, Line5),
      m_tray(tray) {
    tray->Text0 = Text0;
    tray->List2 = List2;
    Command000->setToolTip(QStringLiteral("Clear the current clipboard entry"));
    Command001->setToolTip(QStringLiteral("Add the selected Clip-List entry to the Pad-List"));
    Command003->setToolTip(QStringLiteral("Delete the selected Clip-List entry"));
    Command000->setIcon(forms::ClearBoardPicture());
    Command001->setIcon(forms::AddPicture());
    forms::SetPictures(Command003, forms::DeletePicture(), forms::DeletePressedPicture());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command000);
    buttons->addWidget(Command001);
    buttons->addWidget(Command003);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(Text0, 2);
    layout->addLayout(status.SeparatorRow(Line2));
    layout->addWidget(List2, 5);
    layout->addLayout(buttons);

    connect(List2, &forms::ListBox::Click, this, &ClipTab::List2_Click);
    connect(List2, &forms::ListBox::DblClick, this, &ClipTab::List2_DblClick);
    connect(List2, &forms::ListBox::GotFocus, this, &ClipTab::List2_GotFocus);
    connect(List2, &forms::ListBox::LostFocus, this, &ClipTab::List2_LostFocus);
    connect(List2, &forms::ListBox::KeyDown, this, &ClipTab::List2_KeyDown);
    connect(List2, &forms::ListBox::KeyUp, this, &ClipTab::List2_KeyUp);
    connect(List2, &forms::ListBox::OLEDragDrop, this, &ClipTab::List2_OLEDragDrop);
    connect(Text0, &forms::TextBox::Change, this, &ClipTab::Text0_Change);
    connect(Text0, &forms::TextBox::GotFocus, this, &ClipTab::Text0_GotFocus);
    connect(Text0, &forms::TextBox::LostFocus, this, &ClipTab::Text0_LostFocus);
    connect(Label7, &forms::Label::Change, this, &ClipTab::Label7_Change);
    connect(Label7, &forms::Label::DblClick, this, &ClipTab::Label7_DblClick);
    connect(Command000, &forms::CommandButton::Click, this, &ClipTab::ClearCurrentClip);
    connect(Command001, &forms::CommandButton::Click, this, &ClipTab::AddClipToPad);
    connect(Command003, &forms::CommandButton::Click, this, &ClipTab::DeleteClipEntries);
    for (forms::CommandButton* b : {Command000, Command001, Command003})
        connect(b, &forms::CommandButton::LostFocus, this, [this] { status.Hide(); });
}

void ClipTab::ReplaceRow0(const QString& text) {
    if (List2->ListCount() > 0) List2->RemoveItem(0);
    List2->AddItem(text, 0);
}

void ClipTab::RemoveDuplicateOfText0() {
    const QString t = Text0->Text();
    for (int i = List2->ListCount() - 1; i >= 1; --i) {
        if (m_tray->ClipTexts[i] == t) {
            m_tray->DeleteEntry2(i);
            return;
        }
    }
}

void ClipTab::SelectRow0() {
    m_tray->ClearList2();
    List2->SetSelected(0, true);
    List2->SetListIndex(0);
}

void ClipTab::EmptyEntry0() {
    Clipboard().Clear();
    Text0->SetText(QString());
    ReplaceRow0(QString());
    m_tray->ClipTexts[0].clear();
    m_tray->MinimizeIfAsked();
}

void ClipTab::MakeText0CurrentClip() {
    const QString t = Text0->Text();
    Clipboard().SetText(t);
    ReplaceRow0(t);
    m_tray->ClipTexts[0] = t;
}

void ClipTab::ClearCurrentClip() {
    m_tray->Timer1->SetEnabled(false);
    forms::SetFocusLater(Text0);
    m_tray->KeepStatusWordFlag = QStringLiteral("X");
    EmptyEntry0();
    m_tray->IconFlashState = -1;
    m_tray->Timer1->SetEnabled(true);
    status.Show();
    m_tray->ClearList2();
    status.ShowWord(QStringLiteral("Cleared"));
    m_tray->AktualisiereCle2();
}

void ClipTab::AddClipToPad() {
    const int k = List2->ListIndex();
    if (k < 0) {
        m_tray->MessageBox(QStringLiteral("You haven't selected any entries to add."), 64,
                           QStringLiteral("No entries selected"));
        return;
    }
    if (List2->List(k).isEmpty()) {
        m_tray->MessageBox(QStringLiteral("The entry you've selected doesn't contain any data."), 64,
                           QStringLiteral("No Data"));
        return;
    }
    const QString t = m_tray->ClipTexts[k];
    const int match = m_tray->padTab->LastEntryWithText(t);
    bool add = true;
    if (match >= 0) m_tray->DeleteEntry1(match);
    else add = m_tray->padTab->RoomForNewEntry();
    if (add) {
        QString name = QStringLiteral("[No Name]");
        m_tray->AddEntry1(name, t, 0);
        m_tray->ClearList1();
        m_tray->Text101->SetText(QString());
        status.ShowWord(QStringLiteral("Added"));
    }
    m_tray->AktualisiereCle1();
    m_tray->KeepStatusWordFlag.clear();
}

void ClipTab::DeleteClipEntries() {
    const int n = List2->ListCount();
    int d = 0;
    bool z = false;
    for (int i = 0; i < n; ++i) {
        const int r = i - d;
        if (!List2->Selected(r)) continue;
        if (r > 0) {
            m_tray->DeleteEntry2(r);
            ++d;
        } else {
            m_tray->WithoutPoll([&] { EmptyEntry0(); });
            z = true;
        }
    }
    m_tray->ClearList2();
    m_tray->AktualisiereCle2();
    if (z || d > 0) {
        status.ShowWord(QStringLiteral("Deleted"));
        return;
    }
    const int answer = m_tray->MessageBox(
        QStringLiteral("You haven't selected any entries to delete. Do you want to delete ALL entries?"), 68,
        QStringLiteral("No entries selected"));
    if (answer != platform::vbYes) return;
    m_tray->Timer1->SetEnabled(false);
    Clipboard().Clear();
    Text0->SetText(QString());
    List2->Clear();
    for (QString& slot : m_tray->ClipTexts) slot.clear();
    status.Show();
    status.ShowWord(QStringLiteral("Deleted"));
    m_tray->AktualisiereCle2();
    m_tray->Timer1->SetEnabled(true);
}

void ClipTab::UseClipEntry() {
    m_tray->Timer1->SetEnabled(false);
    const int k = List2->ListIndex();
    if (List2->ListCount() > 1 && k >= 0) {
        const QString t = m_tray->ClipTexts[k];
        if (ReadSetting("Intern", "Insert", "2") == "2") {
            Clipboard().SetText(t);
            m_tray->DeleteEntry2(k);
            m_tray->TimerAktion();
        } else {
            m_tray->DeleteEntry2(k);
            if (!m_tray->ClipTexts[0].isEmpty()) m_tray->AddEntry2(m_tray->ClipTexts[0], k);
            Clipboard().SetText(t);
            m_tray->DeleteEntry2(0);
            m_tray->AddEntry2(t, 0);
        }
        SelectRow0();
        Text0->SetText(m_tray->ClipTexts[0]);
        m_tray->MinimizeIfAsked();
        m_tray->AktualisiereCle2();
    }
    m_tray->Timer1->SetEnabled(true);
}

void ClipTab::List2_Click() {
    int selected = 0;
    qsizetype sum = 0;
    for (int i = 0; i < List2->ListCount(); ++i) {
        if (!List2->Selected(i)) continue;
        ++selected;
        if (i < shell::ListSlots) sum += m_tray->ClipTexts[i].size();
    }
    const int current = List2->ListIndex();
    if (selected > 0) {
        Command001->setEnabled(selected == 1);
        status.SetLength(sum);
    } else if (current >= 0) {
        status.SetLength(m_tray->ClipTexts[current].size());
    } else {
        status.Hide();
        return;
    }
    ShowClipEntryToolTip();
    status.Show();
}

void ClipTab::List2_GotFocus() {
    const int current = List2->ListIndex();
    if (current < 0) {
        status.Hide();
        return;
    }
    status.SetLength(m_tray->ClipTexts[current].size());
    ShowClipEntryToolTip();
    status.Show();
}

void ClipTab::List2_KeyDown(int keyCode, int shift) {
    if (keyCode == forms::vbKeyDelete) {
        if (ReadSetting("Intern", "AskDelKey", "1") == "1" &&
            m_tray->MessageBox(QStringLiteral("Do you really want to delete the selected entries?"), 36,
                               QStringLiteral("Delete selected entries?")) != platform::vbYes)
            return;
        DeleteClipEntries();
    } else if (keyCode == forms::vbKeyReturn) {
        UseClipEntry();
    } else if ((keyCode == forms::vbKeyUp || keyCode == forms::vbKeyHome) && shift == forms::vbCtrlMask) {
        UseClipEntry();
    }
}

void ClipTab::List2_KeyUp(int keyCode, int) {
    if (keyCode == forms::vbKeyReturn && List2->ListCount() > 0) SelectRow0();
}

void ClipTab::List2_OLEDragDrop(const QString& text) {
    m_tray->WithoutPoll([&] { Clipboard().SetText(text); });
    m_tray->ClearList2();
}

void ClipTab::Text0_Change() {
    if (Text0->Len() > EntryTextLimit) Text0->SetText(CutEntryText(Text0->Text()));
    status.SetLength(Text0->Len());
    if (!m_tray->Timer1->Enabled()) return;
    m_tray->WithoutPoll([&] {
        MakeText0CurrentClip();
        m_tray->AktualisiereContextMnu();
    });
}

void ClipTab::Text0_GotFocus() {
    m_tray->ClearList2();
    if (m_tray->KeepStatusWordFlag != QLatin1String("X")) status.SetLength(Text0->Len());
    else m_tray->KeepStatusWordFlag.clear();
    status.Show();
    RemoveDuplicateOfText0();
    m_tray->WithoutPoll([&] { MakeText0CurrentClip(); });
}

void ClipTab::Text0_LostFocus() {
    RemoveDuplicateOfText0();
    m_tray->AktualisiereCle2();
    status.Hide();
}

void ClipTab::ShowClipEntryToolTip() {
    const int current = List2->ListIndex();
    QString t = current >= 0 && current < shell::ListSlots ? m_tray->ClipTexts[current] : QString();
    t.replace(QLatin1Char('&'), QLatin1String("&&"));
    const QString mark = t.left(3).toLower();
    if (mark == QLatin1String("<c>") || mark == QLatin1String("<r>")) t.prepend(QLatin1Char(' '));
    if (t.size() > 255) t = t.left(250) + QStringLiteral("\r\n...");
    Label7->setToolTip(t);
}

void ClipTab::CutClipUrl() {
    if (!(ReadNumber(ReadSetting("Intern", "CutURL", "0")) > 0)) return;
    const QString t = Text0->Text();
    qsizetype s = t.indexOf(QLatin1String("http://"), 6);
    if (s < 0) {
        s = t.indexOf(QLatin1Char('='));
        if (s < 0) s = t.indexOf(QLatin1Char('?'));
        s = s < 0 ? 0 : s + 1;
    }
    qsizetype e = t.indexOf(QLatin1Char('&'), s + 1);
    if (e < 0) e = t.size();
    Text0->SetText(t.mid(s, e - s));
}

}  // namespace lists
