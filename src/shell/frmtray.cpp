#include "shell/frmtray.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "forms/listbox.h"
#include "forms/pictures.h"
#include "forms/placement.h"
#include "forms/textbox.h"
#include "forms/twips.h"
#include "lists/cliptab.h"
#include "lists/padtab.h"
#include "platform/clipboard.h"
#include "platform/display.h"
#include "platform/instance.h"
#include "platform/messagebox.h"
#include "platform/notifyicon.h"
#include "platform/program.h"
#include "platform/user.h"
#include "shell/mltooltip.h"
#include "shell/ontop.h"
#include "shell/readnumber.h"
#include "shell/settings.h"
#include "shell/systray.h"
#include "shell/version.h"
#include "tools/calctab.h"
#include "tools/frmmessage.h"
#include "tools/timertab.h"
#include "tools/todotab.h"
#include "traymenu/traymenu.h"

namespace shell {

namespace {
frmTray* g_instance = nullptr;
constexpr int FormWidthTwips = 5355;
constexpr int FormHeightTwips = 5805;
// A tray host that starts with the session may come a moment after the program: it is looked for again after
// this long before the program says there is none.
constexpr int TrayGraceMs = 2000;
}  // namespace

frmTray* frmTray::Instance() { return g_instance; }

frmTray::frmTray() {
    g_instance = this;
    FormIcon = forms::ProgramIcon();
    Picture1 = forms::FlashIcon();
    TrayIconHandle = FormIcon;
    BuildWindow();
}

frmTray::~frmTray() {
    // A window destroyed without its exit sequence (as in the tests) still lets go of the tray.
    UnhookWindow();
    TrayIconDelete();
    if (g_instance == this) g_instance = nullptr;
}

void frmTray::BuildWindow() {
    setWindowTitle(QStringLiteral("Vellumax"));
    setWindowIcon(FormIcon);
    // A fixed border with the close box only, and never in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetTitleButtons(TitleButtons::CloseOnly);
    SetAccessibleRole(QAccessible::Window);  // the program's frame; the others are its dialogs
    SetSizeTwips(FormWidthTwips, FormHeightTwips);

    SSTab1 = new QTabWidget(this);
    clipTab = new lists::ClipTab(this);
    padTab = new lists::PadTab(this);
    calcTab = new tools::CalcTab(this);
    timerTab = new tools::TimerTab(this);
    todoTab = new tools::ToDoTab(this);
    SSTab1->addTab(clipTab, forms::ClipTabPicture(), QStringLiteral("Clip"));
    SSTab1->addTab(padTab, forms::PadTabPicture(), QStringLiteral("Pad"));
    SSTab1->addTab(calcTab, forms::CalcTabPicture(), QStringLiteral("Calc"));
    SSTab1->addTab(timerTab, forms::TimerTabPicture(), QStringLiteral("Timer"));
    SSTab1->addTab(todoTab, forms::ToDoTabPicture(), QStringLiteral("ToDo"));
    SSTab1->setCurrentIndex(0);
    forms::NarrowTabs(SSTab1);  // the five tabs keep to one row with their pictures

    Command6 = new forms::CommandButton(QStringLiteral("Minimize Vellumax"), this);
    Command6->setToolTip(QStringLiteral("Minimize and save window position"));
    Command48 = new forms::CommandButton(QStringLiteral("Info..."), this);
    Command48->setToolTip(QStringLiteral("Display information about Vellumax"));
    Command47 = new forms::CommandButton(QStringLiteral("Settings..."), this);
    Command47->setToolTip(QStringLiteral("Customize Vellumax"));
    Command6->setIcon(forms::MinimizePicture());
    Command48->setIcon(forms::InfoPicture());
    Command47->setIcon(forms::SettingsPicture());
    SetCancelButton(Command6);
    connect(Command6, &forms::CommandButton::Click, this, &frmTray::Command6_Click);
    connect(Command47, &forms::CommandButton::Click, this, &frmTray::Command47_Click);
    connect(Command48, &forms::CommandButton::Click, this, &frmTray::Command48_Click);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(Command6, 3);
    buttons->addWidget(Command48, 2);
    buttons->addWidget(Command47, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    Timer1 = new forms::Timer(250, this);
    connect(Timer1, &forms::Timer::Tick, this, &frmTray::TimerAktion);
    // The poll sleeps between a flash and the next change of the clipboard (or the user's next input), where
    // the clipboard tells of its changes.
    Timer1->SleepWhenIdle(
        [this] { return IconFlashState != 0 || !platform::Clipboard::Instance().NotifiesChanges(); });
    Timer1->WakeOnInput();
    connect(&platform::Clipboard::Instance(), &platform::Clipboard::Changed, Timer1, &forms::Timer::Wake);

    trayMenu = new traymenu::TrayMenu(this);
}

bool frmTray::Form_Load() {
    InitRegistry();
    if (ReadSetting("Intern", "AlwaysOnTop", "1") == "1") SetOnTop(this);
    else mnuOnTop->setChecked(false);
    SetWindowState(forms::WindowState::Minimized);

    QString lockError;
    const platform::InstanceState instance = platform::PreviousInstance(&lockError);
    if (instance == platform::InstanceState::NoLock) {
        // Without the lock a second copy could run and write the same files: never start so.
        std::fprintf(stderr, "vellumax: the start has been aborted: the single-instance lock cannot be made (%s).\n",
                     qPrintable(lockError));
        StartExitStatus = 1;
        return false;
    }
    if (instance == platform::InstanceState::AlreadyRunning) {
        platform::ShowMessageBox(QStringLiteral("The start of Vellumax has been aborted because the program is already "
                                                "running.\r\nTo use Vellumax click on the icon in the system traybar."),
                                 64, QStringLiteral("Vellumax already running"));
        return false;
    }

    HookWindow(this);
    TrayIconAdd(this, IconId(), FormIcon, windowTitle());
    TrayIconHandle = FormIcon;
    IconFlashState = 0;

    GetClesAndLists();
    ListsLoaded = true;
    // Entry 0 goes back on a clipboard that holds no text; one that holds any text (a secret too) keeps it.
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    if (!ClipTexts[0].isEmpty() && clipboard.HoldsNoText()) clipboard.SetText(ClipTexts[0]);

    AktualisiereContextMnu();
    AktualisiereContextMnu2();
    // A tool window kept out of the task bar and the pager: the program shows in neither.
    platform::KeepOutOfTaskbar(this);

    RecordVersionValues();

    timerTab->Text13->SetText(ReadSetting("MessageEntry", "MessageEntry", ""));
    if (ReadNumber(ReadSetting("CalcEntry", "M1", "0")) != 0) {
        calcTab->Command38->setEnabled(true);
        calcTab->Command39->setEnabled(true);
    }
    TrayClickMode = ToInt16(ReadNumber(ReadSetting("Intern", "ClicksToShow", "1")));

    InstallToolTips();
    SetToolTipMaxWidth(320);

    Timer1->SetEnabled(false);
    Text0->SetText(ClipTexts[0]);
    Text101->SetText(QString());
    Text1->SetText(QString());
    Timer1->SetEnabled(true);

    if (ReadSetting("Intern", "StartHelp", "") != "No") ShowStartHelp();
    if (!platform::NotifyIcon::TrayAvailable()) QTimer::singleShot(TrayGraceMs, this, &frmTray::TellIfNoTray);
    return true;
}

void frmTray::TellIfNoTray() {
    // Without a tray the icon is nowhere: the window stands in for it until a tray starts and takes the icon.
    if (IsUnloaded() || platform::NotifyIcon::TrayAvailable()) return;
    const QString text = QStringLiteral("No system tray was found. Vellumax shows its window instead; its icon "
                                        "appears when a tray starts.");
    std::fprintf(stderr, "vellumax: %s\n", qPrintable(text));
    Show();
    MessageBox(text, 48, QStringLiteral("Vellumax"));
}

void frmTray::RecordVersionValues() {
    const double recordedMajor = ReadNumber(ReadSetting("Extern", "VellumaxVMajor", ""));
    const double recordedMinor = ReadNumber(ReadSetting("Extern", "VellumaxVMinor", ""));
    if (VersionMajor > recordedMajor) WriteSetting("Intern", "StartHelp", "");
    const bool older = VersionMajor < recordedMajor || (VersionMajor == recordedMajor && VersionMinor < recordedMinor);
    WriteSetting("Extern", "VellumaxPath", platform::ProgramFolder());
    WriteSetting("Extern", "VellumaxName", platform::ProgramFileName());
    if (!older) {
        WriteSetting("Extern", "VellumaxVMajor", QString::number(VersionMajor));
        WriteSetting("Extern", "VellumaxVMinor", QString::number(VersionMinor));
        WriteSetting("Extern", "VellumaxVRev", QString::number(VersionRevision));
    }
}

void frmTray::Form_QueryUnload(int mode, bool& cancel) {
    if (mode == forms::vbFormControlMenu) {
        cancel = true;
        SetWindowState(forms::WindowState::Minimized);
    }
}

void frmTray::Form_Resize() {
    if (WindowState() == forms::WindowState::Minimized) {
        hide();
        return;
    }
    const QString leftText = ReadSetting("Intern", "Left", "");
    const QString topText = ReadSetting("Intern", "Top", "");
    const QRect outer = OuterGeometry();  // the window manager is asked for the frame once
    const int width = int(std::lround(outer.width() * forms::TwipsPerPixelX()));
    const int height = int(std::lround(outer.height() * forms::TwipsPerPixelY()));
    const int centredLeft = (forms::ScreenWidthTwips() - width) / 2;
    const int centredTop = (forms::ScreenHeightTwips() - height) / 2;
    // A saved value is used unchanged, also beyond the primary screen; one that is no number reads as 0.
    const auto saved = [](const QString& text) { return ToInt32(ReadNumber(text)); };
    int left = leftText.isEmpty() ? centredLeft : saved(leftText);
    int top = topText.isEmpty() ? centredTop : saved(topText);
    // But the tray icon is the only way to the window: a position at which no part of its title bar would lie
    // on any screen (saved on a larger screen, or on a monitor that is gone) would leave it out of the user's
    // reach. It then stands where a first start puts it. Without a frame, the window's top stands for the title bar.
    const int frameTop = geometry().top() - outer.top();
    const int titleHeight = frameTop > 0 ? frameTop : style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect wanted(QPoint(forms::TwipsToPixelsX(left), forms::TwipsToPixelsY(top)), outer.size());
    if (!forms::TitleBarOnAScreen(wanted, titleHeight, forms::ScreenGeometries())) {
        left = centredLeft;
        top = centredTop;
    }
    MoveTwips(left, top);
    platform::KeepOutOfTaskbar(this);  // a window manager may drop the state while the window is hidden
}

void frmTray::MinimizeAndSave() {
    if (ReadSetting("Intern", "AutoRefresh2", "2") == "1") {
        SilentRefreshFlag = QStringLiteral("NoShow");
        RefreshToDoList();
    }
    AktualisiereCle3();
    AktualisiereCle2();
    AktualisiereCle1();
    if (WindowState() != forms::WindowState::Minimized) {
        WriteSetting("Intern", "Top", QString::number(TopTwips()));
        WriteSetting("Intern", "Left", QString::number(LeftTwips()));
    }
    SetWindowState(forms::WindowState::Minimized);
}

void frmTray::MinimizeIfAsked() {
    if (ReadSetting("Intern", "Minimize", "2") == "1") SetWindowState(forms::WindowState::Minimized);
}

void frmTray::Form_Unload() {
    if (ReadSetting("Intern", "AutoRefresh", "2") == "1") RefreshToDoList();
    AktualisiereCle3();
    AktualisiereCle2();
    AktualisiereCle1();
    RemoveToolTips();
    UnhookWindow();
    TrayIconDelete();
    UnloadSecondaryWindows();
    // exit(), not quit(): quit() would first ask every window to close, and the close box only hides this one.
    QCoreApplication::exit(0);
}

int frmTray::MessageBox(const QString& MessageText, int MessageCode, const QString& MessageTitle) {
    if (ReadSetting("Intern", "AlwaysOnTop", "1") != "1")
        return platform::ShowMessageBox(MessageText, MessageCode, MessageTitle);
    SetMainWindowOnTop(false);
    const int answer = platform::ShowMessageBox(MessageText, MessageCode, MessageTitle);
    SetMainWindowOnTop(true);
    return answer;
}

void frmTray::Command47_Click() { ShowSettings(); }

void frmTray::Command48_Click() { ShowAbout(); }

QString frmTray::UserDataFolder(const QString& userName) {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = platform::HomeFolder() + QStringLiteral("/.local/share");
    // The name is one folder of its own below Vellumax/. A name that is "." or ".." or holds a "/"
    // is escaped: "%" and "/" become %25 and %2F, "." and ".." become %2E and %2E%2E. Every other
    // name is the folder's name as it is.
    QString folder = userName;
    if (folder == QLatin1String(".") || folder == QLatin1String("..") || folder.contains('/')) {
        folder.replace('%', QLatin1String("%25")).replace('/', QLatin1String("%2F"));
        if (folder == QLatin1String(".") || folder == QLatin1String("..")) folder.replace('.', QLatin1String("%2E"));
    }
    return base + QStringLiteral("/Vellumax/") + folder;
}

QString frmTray::TemplatesFolder() {
    const QString beside = platform::ProgramFolder() + QStringLiteral("/Templates");
    if (QFileInfo(beside).isDir()) return beside;
    return QDir::cleanPath(platform::ProgramFolder() + QStringLiteral("/../share/vellumax/Templates"));
}

}  // namespace shell
