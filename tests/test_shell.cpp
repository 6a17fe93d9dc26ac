// The main window's start-up, its life cycle (hidden while minimised, placed when shown, the
// Minimize button, Esc and the close box) and the program's exit.
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <functional>

#include "forms/listbox.h"
#include "forms/textbox.h"
#include "lists/cliptab.h"
#include "lists/listdatafile.h"
#include "lists/padtab.h"
#include "lists/statuslabel.h"
#include "shell/ontop.h"
#include "tools/todotab.h"
#include "support/shellfixture.h"

namespace {

using shelltest::ShellTest;

const QStringList kDataFiles = {QStringLiteral("PadData.vlm"), QStringLiteral("ClipData.vlm"),
                                QStringLiteral("ToDoData.vlm")};

// ---- start-up ---------------------------------------------------------------------------------

TEST_F(ShellTest, FirstStartPublishesVersionAndStaysHiddenInTheTray) {
    shell::frmTray& w = Load();

    EXPECT_EQ(Get("Extern", "VellumaxVMajor"), "4");
    EXPECT_EQ(Get("Extern", "VellumaxVMinor"), "31");
    EXPECT_EQ(Get("Extern", "VellumaxVRev"), "476");
    EXPECT_EQ(Get("Extern", "VellumaxPath"), QCoreApplication::applicationDirPath());
    EXPECT_EQ(Get("Extern", "VellumaxName"), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(Get("Intern", "StartHelp"), "");

    EXPECT_EQ(w.WindowState(), forms::WindowState::Minimized);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Vellumax");
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(w.Timer1->Enabled()) << "the clipboard poll runs after the start-up";

    EXPECT_EQ(shell::TrayIconData.hWnd, &w);
    EXPECT_EQ(shell::TrayIconData.uID, w.FormIcon.cacheKey());
    EXPECT_EQ(shell::TrayIconData.uFlags, 7u);
    EXPECT_EQ(shell::TrayIconData.uCallbackMessage, 0x205);
    EXPECT_EQ(shell::TrayIconData.szTip, "Vellumax");
    EXPECT_TRUE(shell::TrayNotifyIcon().IsShown());
    EXPECT_EQ(shell::TrayNotifyIcon().Tip(), "Vellumax");
    EXPECT_TRUE(shell::IsWindowHooked());
    EXPECT_TRUE(boxes.empty()) << "a first start shows no message";
}

// Without a tray host the program says so, once, and shows its window instead of the icon nobody can see; a
// tray that comes with the session a moment after the program is waited for.
struct NoTrayCase {
    const char* name;
    bool trayComesSoon;
};

void PrintTo(const NoTrayCase& c, std::ostream* os) { *os << c.name; }

class StartWithoutATray : public ShellTest, public ::testing::WithParamInterface<NoTrayCase> {
protected:
    void TearDown() override {
        platform::NotifyIcon::OverrideTrayAvailable(true);
        ShellTest::TearDown();
    }
};

TEST_P(StartWithoutATray, SaysSoOnceAndShowsTheWindow) {
    StartHelpOff();
    platform::NotifyIcon::OverrideTrayAvailable(false);
    testing::internal::CaptureStderr();
    shell::frmTray& w = Load();
    EXPECT_FALSE(w.isVisible()) << "the window waits for a tray that may come";
    if (GetParam().trayComesSoon) platform::NotifyIcon::OverrideTrayAvailable(true);
    QTest::qWait(3000);
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    const QString text = "No system tray was found. Vellumax shows its window instead; its icon appears when a tray "
                         "starts.";
    if (GetParam().trayComesSoon) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_FALSE(err.contains("No system tray")) << err.toStdString();
        EXPECT_FALSE(w.isVisible());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].style, 48);
    EXPECT_EQ(boxes[0].title, "Vellumax");
    EXPECT_EQ(err.count("vellumax: " + text + "\n"), 1) << err.toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Normal);
    EXPECT_TRUE(shell::IsWindowHooked()) << "the icon waits for a tray to start";
}

INSTANTIATE_TEST_SUITE_P(ShellTest, StartWithoutATray,
                         ::testing::Values(NoTrayCase{"NoTrayAtAll", false}, NoTrayCase{"TrayComesSoon", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, LastClipGoesBackOnAnEmptyClipboardWithoutANewEntry) {
    const std::vector<lists::ListEntry> saved = {{QString(), QStringLiteral("saved clip"), false},
                                                 {QString(), QStringLiteral("older clip"), false}};
    ASSERT_FALSE(lists::WriteListDataFile(UserDataDir(), QStringLiteral("ClipData.vlm"),
                                          lists::EncodeListDataFile(lists::ListKind::Clip, saved)));

    shell::frmTray& w = Load();
    QTest::qWait(700);  // a few polls of the clipboard

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "saved clip");
    ASSERT_EQ(w.List2->ListCount(), 2);
    EXPECT_EQ(w.ClipTexts[0], "saved clip");
    EXPECT_EQ(w.ClipTexts[1], "older clip");
    EXPECT_EQ(w.Text0->Text(), "saved clip");
}

TEST_F(ShellTest, ALastClipLongerThanAnEntryInAForeignFileGoesBackCutOnceAndStaysOneEntry) {
    const QString kept = QString(31999, u'k') + QStringLiteral("K");
    const std::vector<lists::ListEntry> foreign = {
        {QString(), kept + QStringLiteral(" and what lies beyond the limit"), false},
        {QString(), QStringLiteral("older clip"), false}};
    ASSERT_FALSE(lists::WriteListDataFile(UserDataDir(), QStringLiteral("ClipData.vlm"),
                                          lists::EncodeListDataFile(lists::ListKind::Clip, foreign)));

    shell::frmTray& w = Load();
    QTest::qWait(700);

    const auto isKept = [&kept](const QString& text) {
        return text == kept ? testing::AssertionSuccess()
                            : testing::AssertionFailure() << text.size() << " characters, not the first 32000";
    };
    EXPECT_TRUE(isKept(QGuiApplication::clipboard()->text())) << "on the clipboard";
    ASSERT_EQ(w.List2->ListCount(), 2) << "the text put on the clipboard is entry 0 itself, no new clip";
    EXPECT_TRUE(isKept(w.ClipTexts[0])) << "entry 0";
    EXPECT_EQ(w.ClipTexts[1], "older clip");
    EXPECT_TRUE(isKept(w.Text0->Text())) << "in the current-clip field";
    EXPECT_TRUE(isKept(w.List2->List(0))) << "in row 0";
}

struct VersionCase {
    const char* name;
    const char* major;  // as recorded in "Extern" before the start
    const char* minor;
    const char* rev;
    const char* wantMajor;
    const char* wantMinor;
    const char* wantRev;
    bool startHelpKept;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionRules : public ShellTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionRules, RecordedVersionDecidesWhatIsWritten) {
    const VersionCase& c = GetParam();
    Set("Extern", "VellumaxVMajor", c.major);
    Set("Extern", "VellumaxVMinor", c.minor);
    Set("Extern", "VellumaxVRev", c.rev);
    Set("Extern", "VellumaxPath", "/stale/folder");
    Set("Extern", "VellumaxName", "stale-name");
    Set("Intern", "StartHelp", "No");

    Load();

    EXPECT_EQ(Get("Extern", "VellumaxVMajor"), c.wantMajor);
    EXPECT_EQ(Get("Extern", "VellumaxVMinor"), c.wantMinor);
    EXPECT_EQ(Get("Extern", "VellumaxVRev"), c.wantRev);
    EXPECT_EQ(Get("Intern", "StartHelp"), c.startHelpKept ? "No" : "");
    // The program's place is published at every start, whatever the version.
    EXPECT_EQ(Get("Extern", "VellumaxPath"), QCoreApplication::applicationDirPath());
    EXPECT_EQ(Get("Extern", "VellumaxName"), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

INSTANTIATE_TEST_SUITE_P(
    Shell, VersionRules,
    ::testing::Values(VersionCase{"NothingRecorded", "", "", "", "4", "31", "476", false},
                      VersionCase{"NewerMajorRecorded", "5", "0", "7", "5", "0", "7", true},
                      VersionCase{"OlderMajorRecorded", "3", "99", "1", "4", "31", "476", false},
                      VersionCase{"NewerMinorRecorded", "4", "40", "1", "4", "40", "1", true},
                      VersionCase{"SameVersionRecorded", "4", "31", "400", "4", "31", "476", true},
                      VersionCase{"OlderMinorRecorded", "4", "30", "1", "4", "31", "476", true},
                      VersionCase{"NoNumberRecorded", "abc", "x", "y", "4", "31", "476", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct OnTopCase {
    const char* name;
    const char* value;  // null: not set
    bool topmost;
};

void PrintTo(const OnTopCase& c, std::ostream* os) { *os << c.name; }

class AlwaysOnTopAtStart : public ShellTest, public ::testing::WithParamInterface<OnTopCase> {};

TEST_P(AlwaysOnTopAtStart, TopmostAndMenuCheckFollowTheOption) {
    if (GetParam().value) Set("Intern", "AlwaysOnTop", GetParam().value);
    StartHelpOff();  // an open start-up help would hold the topmost state
    shell::frmTray& w = Load();
    EXPECT_EQ(IsTopmost(w), GetParam().topmost);
    EXPECT_EQ(w.mnuOnTop->isChecked(), GetParam().topmost);
    EXPECT_EQ(w.mnuOnTop->text(), "&Always on Top");
    // Making the window topmost shows it for a moment: it must be hidden again.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Minimized);
}

INSTANTIATE_TEST_SUITE_P(Shell, AlwaysOnTopAtStart,
                         ::testing::Values(OnTopCase{"On", "1", true}, OnTopCase{"Off", "2", false},
                                           OnTopCase{"Unset", nullptr, true}, OnTopCase{"Other", "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClicksCase {
    const char* name;
    const char* value;  // null: not set
    int mode;
};

void PrintTo(const ClicksCase& c, std::ostream* os) { *os << c.name; }

class ClicksToShowAtStart : public ShellTest, public ::testing::WithParamInterface<ClicksCase> {};

TEST_P(ClicksToShowAtStart, SetsTheTrayClickMode) {
    if (GetParam().value) Set("Intern", "ClicksToShow", GetParam().value);
    shell::TrayClickMode = 99;
    Load();
    EXPECT_EQ(shell::TrayClickMode, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Shell, ClicksToShowAtStart,
                         ::testing::Values(ClicksCase{"One", "1", 1}, ClicksCase{"Two", "2", 2},
                                           ClicksCase{"NoNumber", "abc", 0}, ClicksCase{"HalfToEvenDown", "2.5", 2},
                                           ClicksCase{"HalfToEvenUp", "3.5", 4}, ClicksCase{"Unset", nullptr, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- placement when shown -----------------------------------------------------------------------

TEST_F(ShellTest, ClickOnTheIconShowsTheWindowCentredWhenNoPositionIsSaved) {
    shell::frmTray& w = Load();
    Activate(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Normal);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = w.frameGeometry();
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 3) << "frame " << frame.x() << "," << frame.y();
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 3) << "frame " << frame.x() << "," << frame.y();
    EXPECT_NEAR(w.width(), 5355 / TwipsPerPixelX(), 1);
    EXPECT_NEAR(w.height(), 5805 / TwipsPerPixelY(), 1);
}

struct SavedPosition {
    const char* name;
    int left, top;  // twips
    bool kept;      // else the window stands centred, as at a first start
};

void PrintTo(const SavedPosition& c, std::ostream* os) { *os << c.name; }

class ShowAtSavedPosition : public ShellTest, public ::testing::WithParamInterface<SavedPosition> {};

// The saved twips are used unchanged while the title bar lies on the screen, partly too; a position that
// leaves the title bar off every screen would put the window out of reach.
TEST_P(ShowAtSavedPosition, UsesTheSavedTwipsWhileTheTitleBarIsOnAScreen) {
    const SavedPosition& c = GetParam();
    Set("Intern", "Left", QString::number(c.left));
    Set("Intern", "Top", QString::number(c.top));
    Load();
    ShowAndWait();
    if (c.kept) {
        EXPECT_EQ(tray->frameGeometry().topLeft(), PixelsOf(c.left, c.top));
    } else {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_NEAR(tray->frameGeometry().center().x(), screen.center().x(), 3);
        EXPECT_NEAR(tray->frameGeometry().center().y(), screen.center().y(), 3);
    }
    EXPECT_EQ(Get("Intern", "Left"), QString::number(c.left)) << "only the Minimize button saves a position";
}

INSTANTIATE_TEST_SUITE_P(Shell, ShowAtSavedPosition,
                         ::testing::Values(SavedPosition{"OnScreen", 1500, 3000, true},
                                           SavedPosition{"PartlyOffTheRightEdge", 10500, 3000, true},
                                           SavedPosition{"BeyondTheScreen", 30000, 15000, false},
                                           SavedPosition{"BeyondSixteenBits", 45000, 36000, false},
                                           SavedPosition{"Negative", -6000, -4500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ATrayClickOnAShownWindowOnlyRaisesIt) {
    Set("Intern", "Left", "1500");
    Set("Intern", "Top", "3000");
    shell::frmTray& w = Load();
    Activate(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.frameGeometry().topLeft(), PixelsOf(1500, 3000));
    w.move(300, 250);  // dragged by hand

    Activate(QSystemTrayIcon::Trigger);

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Normal);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(300, 250));
}

TEST_F(ShellTest, AWindowManagersIconifyIsTheWindowsMinimise) {
    shell::frmTray& w = Load();
    ShowAndWait();
    w.move(300, 250);

    w.setWindowState(Qt::WindowMinimized);  // as the toolkit reports an iconify by the window manager
    QCoreApplication::processEvents();

    EXPECT_EQ(w.WindowState(), forms::WindowState::Minimized);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Get("Intern", "Left"), "") << "an iconify is no Minimize button: no position is saved";

    Activate(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.WindowState(), forms::WindowState::Normal);
    EXPECT_FALSE(w.windowState() & Qt::WindowMinimized) << "the window must come back in the normal state";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(w.frameGeometry().center().x(), screen.center().x(), 3) << "placed again as it appears";
}

struct TopmostSwitch {
    const char* name;
    bool onTop;
};

void PrintTo(const TopmostSwitch& c, std::ostream* os) { *os << c.name; }

class TopmostSwitchOfAShownWindow : public ShellTest, public ::testing::WithParamInterface<TopmostSwitch> {};

TEST_P(TopmostSwitchOfAShownWindow, NeverMovesIt) {
    shell::frmTray& w = Load();
    ShowAndWait();
    // Far right, beyond what 16-bit twips can hold (2184 pixels at 96 DPI), as on a second monitor.
    const QPoint place(2600, 40);
    w.move(place);
    const QSize size = w.size();

    if (GetParam().onTop) shell::SetOnTop(&w);
    else shell::SetNotOnTop(&w);
    QCoreApplication::processEvents();

    EXPECT_EQ(IsTopmost(w), GetParam().onTop);
    EXPECT_EQ(w.frameGeometry().topLeft(), place);
    EXPECT_EQ(w.size(), size);
}

INSTANTIATE_TEST_SUITE_P(Shell, TopmostSwitchOfAShownWindow,
                         ::testing::Values(TopmostSwitch{"SetOnTop", true}, TopmostSwitch{"SetNotOnTop", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the tabs' status labels ---------------------------------------------------------------------

struct StatusRow {
    const char* name;
    std::function<lists::StatusLabel&(shell::frmTray&)> status;
    std::function<QWidget*(shell::frmTray&)> list;
    int tab;
};

void PrintTo(const StatusRow& c, std::ostream* os) { *os << c.name; }

class StatusLabelShown : public ShellTest, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(StatusLabelShown, MovesNoOtherControl) {
    shell::frmTray& w = Load();
    ShowAndWait();
    w.SSTab1->setCurrentIndex(GetParam().tab);
    lists::StatusLabel& status = GetParam().status(w);
    QWidget* list = GetParam().list(w);
    const auto settle = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    };
    status.Hide();
    settle();
    const QRect hidden = list->geometry();

    status.ShowWord(QStringLiteral("Deleted"));  // the label with its two lines
    settle();
    EXPECT_EQ(list->geometry(), hidden) << "showing the label moved the list";

    status.Hide();
    settle();
    EXPECT_EQ(list->geometry(), hidden) << "hiding the label moved the list";
}

INSTANTIATE_TEST_SUITE_P(
    Shell, StatusLabelShown,
    ::testing::Values(StatusRow{"ClipLabel7", [](shell::frmTray& w) -> lists::StatusLabel& { return w.clipTab->status; },
                                [](shell::frmTray& w) -> QWidget* { return w.List2; }, 0},
                      StatusRow{"PadLabel13", [](shell::frmTray& w) -> lists::StatusLabel& { return w.padTab->status; },
                                [](shell::frmTray& w) -> QWidget* { return w.List1; }, 1},
                      StatusRow{"ToDoLabel12", [](shell::frmTray& w) -> lists::StatusLabel& { return w.todoTab->status; },
                                [](shell::frmTray& w) -> QWidget* { return w.List3; }, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the Minimize button, Esc and the close box -------------------------------------------------

TEST_F(ShellTest, MinimizeButtonSavesThePositionAndTheListsAndHides) {
    shell::frmTray& w = Load();
    ShowAndWait();
    w.move(123, 77);  // moved by hand
    const QPoint moved = w.frameGeometry().topLeft();
    ASSERT_EQ(moved, QPoint(123, 77));

    QTest::mouseClick(w.Command6, Qt::LeftButton);

    EXPECT_EQ(Get("Intern", "Left"), QString::number(std::lround(123 * TwipsPerPixelX())));
    EXPECT_EQ(Get("Intern", "Top"), QString::number(std::lround(77 * TwipsPerPixelY())));
    for (const QString& f : kDataFiles) EXPECT_TRUE(QFileInfo(UserDataDir() + '/' + f).isFile()) << f.toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Minimized);

    // The next appearance is where the window was.
    Activate(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.frameGeometry().topLeft(), moved);
}

TEST_F(ShellTest, MinimizeWhileHiddenWritesTheListsButNoPosition) {
    shell::frmTray& w = Load();
    w.MinimizeAndSave();
    for (const QString& f : kDataFiles) EXPECT_TRUE(QFileInfo(UserDataDir() + '/' + f).isFile()) << f.toStdString();
    EXPECT_EQ(Get("Intern", "Left"), "");
    EXPECT_EQ(Get("Intern", "Top"), "");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ShellTest, CloseBoxHidesWithoutSavingAndTheProgramGoesOn) {
    Set("Intern", "Left", "1500");
    Set("Intern", "Top", "3000");
    shell::frmTray& w = Load();
    ShowAndWait();
    w.move(300, 250);

    w.close();

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Minimized);
    EXPECT_FALSE(w.IsUnloaded());
    EXPECT_TRUE(shell::TrayNotifyIcon().IsShown());
    EXPECT_TRUE(shell::IsWindowHooked());
    EXPECT_EQ(Get("Intern", "Left"), "1500");
    EXPECT_EQ(Get("Intern", "Top"), "3000");

    // The next appearance is at the position saved before.
    Activate(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.frameGeometry().topLeft(), PixelsOf(1500, 3000));
}

// Where the focus stands when Esc is pressed.
enum class EscFocus { Window, CurrentClipField, ClipList };

std::string EscFocusName(EscFocus f) {
    switch (f) {
    case EscFocus::Window: return "FocusAnywhere";
    case EscFocus::CurrentClipField: return "FocusInCurrentClip";
    case EscFocus::ClipList: return "FocusInClipList";
    }
    return std::string();
}

void PrintTo(EscFocus f, std::ostream* os) { *os << EscFocusName(f); }

class EscOnTheWindow : public ShellTest, public ::testing::WithParamInterface<EscFocus> {};

TEST_P(EscOnTheWindow, ActsAsTheMinimizeButton) {
    shell::frmTray& w = Load();
    ShowAndWait();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* target = &w;
    if (GetParam() == EscFocus::CurrentClipField) target = w.Text0;
    if (GetParam() == EscFocus::ClipList) target = w.List2;
    target->setFocus();
    QCoreApplication::processEvents();
    w.move(90, 60);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_Escape);

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(Get("Intern", "Left"), QString::number(std::lround(90 * TwipsPerPixelX())));
    EXPECT_EQ(Get("Intern", "Top"), QString::number(std::lround(60 * TwipsPerPixelY())));
    for (const QString& f : kDataFiles) EXPECT_TRUE(QFileInfo(UserDataDir() + '/' + f).isFile()) << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shell, EscOnTheWindow,
                         ::testing::Values(EscFocus::Window, EscFocus::CurrentClipField, EscFocus::ClipList),
                         [](const auto& info) { return EscFocusName(info.param); });

// ---- exit -------------------------------------------------------------------------------------

class ExitSequence : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExitSequence, WritesTheListsAndRemovesTheTrayIcon) {
    shell::frmTray& w = Load();
    w.AddEntry2(QStringLiteral("a clip"), 0);
    QString padName = QStringLiteral("greeting");
    w.AddEntry1(padName, QStringLiteral("Hello there"), 0);
    w.List3->AddItem(QStringLiteral("buy milk"));
    ShowAndWait();
    w.move(40, 30);

    EXPECT_TRUE(w.Unload(GetParam()));

    EXPECT_TRUE(w.IsUnloaded());
    const QString dir = UserDataDir();
    const auto clips = lists::ReadListDataFile(lists::ListKind::Clip, dir + "/ClipData.vlm", 100).entries;
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].text, "a clip");
    const auto pads = lists::ReadListDataFile(lists::ListKind::Pad, dir + "/PadData.vlm", 100).entries;
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0].name, "greeting");
    EXPECT_EQ(pads[0].text, "Hello there");
    const auto todos = lists::ReadListDataFile(lists::ListKind::ToDo, dir + "/ToDoData.vlm", 100).entries;
    ASSERT_EQ(todos.size(), 1u);
    EXPECT_EQ(todos[0].text, "buy milk");

    EXPECT_FALSE(shell::TrayNotifyIcon().IsShown());
    EXPECT_EQ(QtTrayIcon(), nullptr);
    EXPECT_FALSE(shell::IsWindowHooked());
    EXPECT_NE(shell::TrayWindowProc(&w, 0x205, 0, 0x201), -1);
    EXPECT_FALSE(w.isVisible());
    // The position is not saved at exit.
    EXPECT_EQ(Get("Intern", "Left"), "");
    EXPECT_EQ(Get("Intern", "Top"), "");
}

INSTANTIATE_TEST_SUITE_P(Shell, ExitSequence,
                         ::testing::Values(int(forms::vbFormCode), int(forms::vbAppWindows),
                                           int(forms::vbAppTaskManager)),
                         [](const auto& info) {
                             switch (info.param) {
                             case forms::vbFormCode: return std::string("ExitCommand");
                             case forms::vbAppWindows: return std::string("SessionEnds");
                             default: return std::string("TaskEnded");
                             }
                         });

}  // namespace
