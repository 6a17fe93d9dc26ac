// The tray icon's mouse routing and the window hook, the main window's message box with the
// topmost hand-over, and the version text.
#include <sys/utsname.h>

#include <QMenu>
#include <cstdio>
#include <vector>

#include "shell/windowsversion.h"
#include "support/shellfixture.h"

namespace {

using shelltest::ShellTest;

// ---- mouse messages of the tray icon ------------------------------------------------------------

struct ProcCase {
    const char* name;
    int msg;
    int lParam;
    int clickMode;
    bool shows;
    bool popsMenu;
};

void PrintTo(const ProcCase& c, std::ostream* os) { *os << c.name; }

class TrayWindowProcRouting : public ShellTest, public ::testing::WithParamInterface<ProcCase> {};

TEST_P(TrayWindowProcRouting, RoutesIconMessagesByTheClickMode) {
    const ProcCase& c = GetParam();
    shell::frmTray& w = Load();
    shell::TrayClickMode = qint16(c.clickMode);

    const long result = shell::TrayWindowProc(&w, c.msg, 0, c.lParam);
    QCoreApplication::processEvents();

    EXPECT_EQ(w.isVisible(), c.shows);
    EXPECT_EQ(w.WindowState(), c.shows ? forms::WindowState::Normal : forms::WindowState::Minimized);
    EXPECT_EQ(w.mnuBase->isVisible(), c.popsMenu);
    if (c.shows || c.popsMenu) {
        EXPECT_EQ(result, -1);
    }
    w.mnuBase->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Shell, TrayWindowProcRouting,
    ::testing::Values(ProcCase{"PressModeOne", 0x205, 0x201, 1, true, false},
                      ProcCase{"PressModeZero", 0x205, 0x201, 0, true, false},
                      ProcCase{"PressModeTwo", 0x205, 0x201, 2, false, false},
                      ProcCase{"DoubleClickModeTwo", 0x205, 0x203, 2, true, false},
                      ProcCase{"DoubleClickModeOne", 0x205, 0x203, 1, false, false},
                      ProcCase{"RightPressModeOne", 0x205, 0x204, 1, false, true},
                      ProcCase{"RightPressModeTwo", 0x205, 0x204, 2, false, true},
                      ProcCase{"LeftRelease", 0x205, 0x202, 1, false, false},
                      ProcCase{"RightRelease", 0x205, 0x205, 1, false, false},
                      ProcCase{"MouseMove", 0x205, 0x200, 1, false, false},
                      ProcCase{"MiddlePress", 0x205, 0x207, 1, false, false},
                      ProcCase{"PositionInLParam", 0x205, 0x00640032, 1, false, false},
                      ProcCase{"OtherMessage", 0x200, 0x201, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ModeOneSecondPressOfADoubleClickDoesNothingMore) {
    Set("Intern", "ClicksToShow", "1");
    shell::frmTray& w = Load();
    Activate(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.move(20, 10);  // a new placement would move it back to the centre

    Activate(QSystemTrayIcon::DoubleClick);

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(20, 10));
}

TEST_F(ShellTest, ModeTwoSingleClickDoesNothingDoubleClickShows) {
    Set("Intern", "ClicksToShow", "2");
    shell::frmTray& w = Load();

    Activate(QSystemTrayIcon::Trigger);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());

    Activate(QSystemTrayIcon::DoubleClick);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.WindowState(), forms::WindowState::Normal);
}

// Clicks as each kind of tray reports them: a StatusNotifierItem host sends a Trigger for every click,
// an XEmbed tray a Trigger and then a DoubleClick for a double click.
struct TrayClicksCase {
    const char* name;
    bool statusNotifierTray;
    std::vector<QSystemTrayIcon::ActivationReason> clicks;
    bool pauseBetween;  // longer than the double-click interval between the clicks
    bool shows;         // with ClicksToShow "2"
};

void PrintTo(const TrayClicksCase& c, std::ostream* os) { *os << c.name; }

// Sets which kind of tray the program's icon takes itself to be on, for one test.
class TrayKindForTheTest {
public:
    explicit TrayKindForTheTest(bool statusNotifier) {
        shell::TrayNotifyIcon().SetTriggersMakeDoubleClicks(statusNotifier);
    }
    ~TrayKindForTheTest() { shell::TrayNotifyIcon().SetTriggersMakeDoubleClicks(false); }
};

class TrayDoubleClicks : public ShellTest, public ::testing::WithParamInterface<TrayClicksCase> {};

TEST_P(TrayDoubleClicks, ShowTheWindowInDoubleClickModeOnEitherTray) {
    const TrayClicksCase& c = GetParam();
    Set("Intern", "ClicksToShow", "2");
    QApplication::setDoubleClickInterval(150);
    shell::frmTray& w = Load();
    const TrayKindForTheTest kind(c.statusNotifierTray);

    for (size_t i = 0; i < c.clicks.size(); ++i) {
        if (i > 0 && c.pauseBetween) QTest::qWait(300);
        Activate(c.clicks[i]);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w.isVisible(), c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, TrayDoubleClicks,
    ::testing::Values(
        TrayClicksCase{"StatusNotifierTwoQuickTriggers", true, {QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger},
                       false, true},
        TrayClicksCase{"StatusNotifierOneTrigger", true, {QSystemTrayIcon::Trigger}, false, false},
        TrayClicksCase{"StatusNotifierTwoSlowTriggers", true, {QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger},
                       true, false},
        TrayClicksCase{"XEmbedTwoTriggers", false, {QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger}, false, false},
        TrayClicksCase{"XEmbedDoubleClick", false, {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}, false,
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, StatusNotifierTrayModeOneFirstClickShowsAndTheSecondDoesNothingMore) {
    Set("Intern", "ClicksToShow", "1");
    shell::frmTray& w = Load();
    const TrayKindForTheTest kind(true);
    Activate(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.move(20, 10);
    Activate(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(20, 10));
}

TEST_F(ShellTest, RightClickOnTheIconPopsUpTheMenuAndLeavesTheWindow) {
    shell::frmTray& w = Load();
    Activate(QSystemTrayIcon::Context);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.mnuBase->isVisible());
    EXPECT_FALSE(w.isVisible());
    w.mnuBase->close();
    EXPECT_FALSE(w.mnuBase->isVisible());
}

TEST_F(ShellTest, AClickOnTheIconNeverHidesTheWindow) {
    shell::frmTray& w = Load();
    ShowAndWait();
    Activate(QSystemTrayIcon::Trigger);
    Activate(QSystemTrayIcon::DoubleClick);
    Activate(QSystemTrayIcon::MiddleClick);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Normal);
}

TEST_F(ShellTest, HookIsInstalledOnceAndUnhookWithoutHookDoesNothing) {
    shell::frmTray& w = Load();
    ASSERT_TRUE(shell::IsWindowHooked());
    shell::HookWindow(&w);  // already hooked by the start-up
    shell::UnhookWindow();  // one unhook removes it entirely

    EXPECT_FALSE(shell::IsWindowHooked());
    Activate(QSystemTrayIcon::Trigger);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible()) << "a second hook survived the unhook";
    EXPECT_NE(shell::TrayWindowProc(&w, 0x205, 0, 0x201), -1);
    EXPECT_FALSE(w.isVisible());

    shell::UnhookWindow();  // no hook: nothing happens
    EXPECT_FALSE(shell::IsWindowHooked());

    shell::HookWindow(&w);
    EXPECT_TRUE(shell::IsWindowHooked());
    Activate(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// ---- message box and the topmost state ----------------------------------------------------------

class MessageBoxWhileHidden : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MessageBoxWhileHidden, LeavesTheWindowHiddenAndReturnsTheAnswer) {
    Set("Intern", "AlwaysOnTop", GetParam());
    shell::frmTray& w = Load();
    bool visibleDuringBox = true;
    answer = [&](const shelltest::ShownBox&) {
        visibleDuringBox = w.isVisible();
        return int(platform::vbNo);
    };

    const int r = w.MessageBox(QStringLiteral("Delete the entry?"), 36, QStringLiteral("Vellumax Question"));

    EXPECT_EQ(r, platform::vbNo);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Delete the entry?");
    EXPECT_EQ(boxes[0].style, 36);
    EXPECT_EQ(boxes[0].title, "Vellumax Question");
    EXPECT_FALSE(visibleDuringBox);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(IsTopmost(w), QString(GetParam()) == "1");
}

INSTANTIATE_TEST_SUITE_P(Shell, MessageBoxWhileHidden, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "OnTop" : "NotOnTop"); });

TEST_F(ShellTest, MessageBoxTakesTopmostOffTheShownWindowWhileItIsUp) {
    Set("Intern", "AlwaysOnTop", "1");
    StartHelpOff();
    shell::frmTray& w = Load();
    ShowAndWait();
    ASSERT_TRUE(IsTopmost(w));
    bool topmostDuringBox = true, visibleDuringBox = false;
    answer = [&](const shelltest::ShownBox&) {
        topmostDuringBox = IsTopmost(w);
        visibleDuringBox = w.isVisible();
        return int(platform::vbYes);
    };

    const int r = w.MessageBox(QStringLiteral("Clear the Clip-List?"), 68, QStringLiteral("Vellumax"));

    EXPECT_EQ(r, platform::vbYes);
    EXPECT_FALSE(topmostDuringBox);
    EXPECT_TRUE(visibleDuringBox);
    EXPECT_TRUE(IsTopmost(w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.WindowState(), forms::WindowState::Normal);
}

TEST_F(ShellTest, MessageBoxLeavesTopmostAloneWhenTheOptionIsOff) {
    Set("Intern", "AlwaysOnTop", "2");
    shell::frmTray& w = Load();
    ShowAndWait();
    bool topmostDuringBox = true;
    answer = [&](const shelltest::ShownBox&) {
        topmostDuringBox = IsTopmost(w);
        return int(platform::vbOK);
    };
    EXPECT_EQ(w.MessageBox(QStringLiteral("Note"), 64, QStringLiteral("Vellumax Message")), platform::vbOK);
    EXPECT_FALSE(topmostDuringBox);
    EXPECT_FALSE(IsTopmost(w));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ShellTest, MessageBoxReadsTheOptionAfreshEachTime) {
    StartHelpOff();
    shell::frmTray& w = Load();  // topmost by default
    ShowAndWait();
    Set("Intern", "AlwaysOnTop", "2");
    bool topmostDuringBox = false;
    answer = [&](const shelltest::ShownBox&) {
        topmostDuringBox = IsTopmost(w);
        return int(platform::vbOK);
    };
    w.MessageBox(QStringLiteral("Note"), 16, QStringLiteral("Vellumax Message"));
    EXPECT_TRUE(topmostDuringBox) << "with the option off the box must not touch the topmost state";
    EXPECT_TRUE(IsTopmost(w));
}

// ---- version text -------------------------------------------------------------------------------

QString KernelVersion() {
    utsname u{};
    unsigned major = 0, minor = 0, build = 0;
    if (uname(&u) != 0) return {};
    std::sscanf(u.release, "%u.%u.%u", &major, &minor, &build);
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
}

struct VersionTextCase {
    const char* name;
    const char* templ;
    QString want;
};

void PrintTo(const VersionTextCase& c, std::ostream* os) { *os << c.name; }

class VersionText : public ::testing::TestWithParam<VersionTextCase> {};

TEST_P(VersionText, FillsThePlaceholders) {
    EXPECT_EQ(shell::WindowsVersionText(QString::fromUtf8(GetParam().templ)), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, VersionText,
    ::testing::Values(VersionTextCase{"NoPlaceholders", "Windows 100% sure, %x% and %%", "Windows 100% sure, %x% and %%"},
                      VersionTextCase{"Empty", "", ""},
                      VersionTextCase{"LowerCaseNotReplaced", "%pf%", "%pf%"},
                      VersionTextCase{"PlatformId", "%Pf%", "2"},
                      VersionTextCase{"PlatformText", "%PfT%", "NT"},
                      VersionTextCase{"BothPlatformForms", "%Pf%%PfT%", "2NT"},
                      VersionTextCase{"Numbers", "%M%.%m%.%Bd%", KernelVersion()},
                      VersionTextCase{"ServicePack", "[%Sp%]", "[]"},
                      VersionTextCase{"RecordSize", "%Sz%", "148"},
                      VersionTextCase{"EveryOccurrence", "%Sz%-%Sz%", "148-148"},
                      VersionTextCase{"InformationBox", "Windows %PfT% %M%.%m%.%Bd% %Sp%",
                                      "Windows NT " + KernelVersion() + " "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
