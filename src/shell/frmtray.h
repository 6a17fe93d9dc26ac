#pragma once
// The main window: the hub that every part of the program hangs on. It owns the tabs, the two
// 250 ms timers' owners, the list texts and the small states shared between handlers, and it
// runs the start-up, the life cycle (hidden while minimised) and the exit.
#include <QIcon>
#include <QString>
#include <array>

#include "forms/controls.h"
#include "forms/form.h"

class QTabWidget;
class QMenu;
class QAction;

namespace forms { class ListBox; class TextBox; class LineTextBox; }
namespace lists { class ClipTab; class PadTab; }
namespace tools { class CalcTab; class TimerTab; class ToDoTab; }
namespace traymenu { class TrayMenu; }

namespace shell {

constexpr int ListSlots = 101;  // slots 0 to 100 of the Clip and Pad texts

class frmTray : public forms::Form {
    Q_OBJECT
public:
    frmTray();
    ~frmTray() override;
    // The one main window, while it exists.
    static frmTray* Instance();

    // Start-up. Returns false when another instance already runs, or when the single-instance lock
    // cannot be made: this one must end at once, with StartExitStatus (0, or 1 for the lock).
    bool Form_Load();
    int StartExitStatus = 0;

    // Public procedures, called by every part of the program.
    void SysTrayMouseEventHandler();
    int MessageBox(const QString& MessageText, int MessageCode, const QString& MessageTitle);
    void AktualisiereContextMnu2();
    void AktualisiereContextMnu();
    void ClearList1();
    void ClearList2();
    void ReadPadFile(const QString& PadFile);
    void ReadClipFile(const QString& ClipFile);
    void ReadToDoFile(const QString& ToDoFile);
    void GetClesAndLists();
    void TimerAktion();
    void AddEntry1(QString& EintragName, const QString& Eintrag, int Stelle);
    void AddEntry2(const QString& Eintrag, int Stelle);
    void DeleteEntry1(int Stelle);
    void DeleteEntry2(int Stelle);
    void AktualisiereCle1();
    void AktualisiereCle2();
    void AktualisiereCle3();
    void MinimizeAndSave();
    void RefreshToDoList();

    // Runs a program write of the current-clip field or the clipboard with the poll switched off,
    // so the field's Change does not take it for a user edit; the poll is on again afterwards.
    template <class Write>
    void WithoutPoll(Write&& write) {
        Timer1->SetEnabled(false);
        write();
        Timer1->SetEnabled(true);
    }
    // Open the secondary windows (loaded once, shown modeless; a second call only brings it up).
    void ShowSettings();
    void ShowAbout();
    void ShowStartHelp();
    // Unloads, where open, the information box, the timer message, the settings and the start-up help.
    void UnloadSecondaryWindows();

    // Hides the window if the option `Minimize` asks for it after an entry was used.
    void MinimizeIfAsked();

    // The data folder of the current user and the folder of the starting copies.
    static QString UserDataFolder(const QString& userName);
    static QString TemplatesFolder();

    // Controls outside the tabs.
    QTabWidget* SSTab1 = nullptr;
    forms::CommandButton* Command6 = nullptr;   // "Minimize Vellumax"
    forms::CommandButton* Command48 = nullptr;  // "Info..."
    forms::CommandButton* Command47 = nullptr;  // "Settings..."
    forms::Timer* Timer1 = nullptr;             // the clipboard poll
    forms::Timer* Timer2 = nullptr;             // the clock of the date and time display and the timer
    QMenu* mnuBase = nullptr;                   // the tray menu
    QAction* mnuOnTop = nullptr;                // "&Always on Top"
    traymenu::TrayMenu* trayMenu = nullptr;     // the tray menu's items and commands

    // The tabs, in their order.
    lists::ClipTab* clipTab = nullptr;
    lists::PadTab* padTab = nullptr;
    tools::CalcTab* calcTab = nullptr;
    tools::TimerTab* timerTab = nullptr;
    tools::ToDoTab* todoTab = nullptr;

    // The three lists and the fields other parts write (owned by their tabs).
    forms::ListBox* List1 = nullptr;   // Pad-List
    forms::ListBox* List2 = nullptr;   // Clip-List
    forms::ListBox* List3 = nullptr;   // ToDo-List
    forms::TextBox* Text0 = nullptr;   // the current clip
    forms::TextBox* Text101 = nullptr; // the Pad text
    forms::LineTextBox* Text3 = nullptr;  // the Pad name
    forms::TextBox* Text1 = nullptr;      // the ToDo text

    // List state.
    std::array<QString, ListSlots> ClipTexts;
    std::array<QString, ListSlots> PadTexts;
    QString PermEntriesMaxCache, ClipEntriesMaxCache, ToDoEntriesMaxCache;
    bool ListsLoaded = false;  // the start has loaded the three lists: from then on the exit writes them

    // Tray icon state.
    QString TrayTipText;
    qint16 IconFlashState = 0;
    QIcon TrayIconHandle;
    QIcon FormIcon;     // the program icon; its key is the tray icon's identifier
    QIcon Picture1;     // the second picture of the flash

    // Small states carried between handlers.
    QString KeepStatusWordFlag;    // "X": the next focus gain of a tab's text field keeps the status word
    QString SilentRefreshFlag;     // "NoShow": the next ToDo refresh shows no status word
    QString CalcResultShownFlag;
    QString CalcDisplayFocusFlag;

protected:
    void Form_QueryUnload(int mode, bool& cancel) override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    void BuildWindow();
    void RecordVersionValues();
    void TellIfNoTray();
    qint64 IconId() const { return FormIcon.cacheKey(); }

    void Command6_Click() { MinimizeAndSave(); }
    void Command47_Click();
    void Command48_Click();
};

}  // namespace shell
