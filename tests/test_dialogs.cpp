// The settings dialog, the information box and the start-up help, as a user opens, edits and
// closes them.
#include <sys/syscall.h>
#include <unistd.h>

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

#include "dialogs/frmabout.h"
#include "dialogs/frmsettings.h"
#include "dialogs/frmstarthelp.h"
#include "dialogs/numberfield.h"
#include "forms/choices.h"
#include "forms/controls.h"
#include "forms/listbox.h"
#include "forms/textbox.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "shell/regedit.h"
#include "shell/systray.h"
#include "support/shellfixture.h"
#include "support/trayfixture.h"
#include "tools/frmmessage.h"

namespace {

using dialogs::frmAbout;
using dialogs::frmSettings;
using dialogs::frmStartHelp;
using dialogs::NumberField;
using shelltest::ShellTest;

template <class Window>
Window* Find() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(w); found && !found->IsUnloaded()) return found;
    return nullptr;
}

template <class Window>
int CountOpen() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(w); found && !found->IsUnloaded()) ++n;
    return n;
}

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class DialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartHelpOff();
    }
    void TearDown() override {
        if (tray) tray->UnloadSecondaryWindows();
        Settle();
        platform::OverrideSuperuserRights(std::nullopt);
        ShellTest::TearDown();
    }

    frmSettings& OpenSettings() {
        if (!tray) Load();
        tray->ShowSettings();
        frmSettings* s = Find<frmSettings>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // The dialog on the screen and active, so that focus moves work as for a user.
    frmSettings& OpenSettingsActive() {
        frmSettings& s = OpenSettings();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
        return s;
    }
    static void Intern(const char* name, const QString& value) { Set("Intern", name, value); }
    static QString Intern(const char* name) { return Get("Intern", name); }
    static QByteArray Hive() { return testenv::ReadFile(platform::HivePath(platform::RootKey::CurrentUser)); }
    // The user leaves a number field: its LostFocus runs.
    static void Leave(NumberField* f, QWidget* next) {
        f->text->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static void Type(NumberField* f, const QString& text) {
        f->text->clear();
        QTest::keyClicks(f->text, text);
    }
};

// ---- settings: Load ----

TEST_F(DialogTest, FirstOpeningWithNothingStoredShowsTheDefaults) {
    platform::OverrideSuperuserRights(false);
    frmSettings& s = OpenSettings();
    EXPECT_EQ(s.windowTitle(), "Vellumax Settings");
    EXPECT_EQ(s.SSTab1->currentIndex(), 0);
    EXPECT_EQ(s.SSTab1->tabText(0), "General");
    EXPECT_EQ(s.SSTab1->tabText(1), "MaxNumbers");
    EXPECT_EQ(s.SSTab1->tabText(2), "Advanced");
    EXPECT_TRUE(s.Option2->Value());
    EXPECT_FALSE(s.Option1->Value());
    for (forms::CheckBox* c : {s.Check3, s.Check2, s.Check1, s.Check4, s.Check8, s.Check7})
        EXPECT_FALSE(c->Value()) << c->text().toStdString();
    EXPECT_FALSE(s.Check7->isEnabled());
    EXPECT_EQ(s.Text8->Text(), "");
    EXPECT_FALSE(s.Text8->isEnabled());
    EXPECT_TRUE(s.Check6->Value());
    EXPECT_TRUE(s.Check5->Value()) << "ticked unless AutoRun is \"No\"";
    EXPECT_FALSE(s.Check5->isEnabled()) << "the machine-wide entry can't be written without the rights";
    const std::vector<std::tuple<NumberField*, const char*, int>> fields{
        {s.Text1, "50", -50}, {s.Text2, "50", -50}, {s.Text3, "50", -50}, {s.Text4, "5", -5},  {s.Text4a, "0", 0},
        {s.Text5, "0", 0},    {s.Text5a, "10", -10}, {s.Text7, "30", -30}, {s.Text6, "30", -30}};
    for (const auto& [field, text, scroll] : fields) {
        EXPECT_EQ(field->Text(), text) << field->label->text().toStdString();
        EXPECT_EQ(field->ScrollValue(), scroll) << field->label->text().toStdString();
    }
    EXPECT_EQ(s.Combo1->currentText(), "Clipboard, Multi-Line (2K/XP only)") << "this platform's id is 2";
    EXPECT_TRUE(s.Option3->Value());
    EXPECT_FALSE(s.Option4->Value());
    EXPECT_EQ(s.Check3->toolTip(), "The Pad entry you copy to clipboard will be moved to the top of the Pad-List "
                                   "(good if you want to have the most recently used entries on top)\r\n\r\n"
                                   "(Default = YES)");
    EXPECT_EQ(s.Text1->label->toolTip(), "Enter the number of entries you want to have in your Clip-List\r\n\r\n"
                                         "(Range: 3 to 100, Default = 50)");
    EXPECT_TRUE(s.Text1->text->toolTip().isEmpty()) << "a number field's tool tip sits on its label";
    EXPECT_EQ(s.Option1->toolTip(), "(Default = NO)");
    EXPECT_EQ(s.Command1->toolTip(), "Accept and save settings");
}

struct LoadCase {
    const char* name;
    const char* setting;
    QString stored;
    int field;  // index into Fields()
    QString text;
    int scroll;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::vector<NumberField*> Fields(frmSettings& s) {
    return {s.Text1, s.Text2, s.Text3, s.Text4, s.Text4a, s.Text5, s.Text5a, s.Text7, s.Text6};
}
enum { F1, F2, F3, F4, F4a, F5, F5a, F7, F6 };

class SettingsLoad : public DialogTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, ShowsAStoredValueAsStoredOrByItsNumber) {
    const LoadCase& c = GetParam();
    Intern(c.setting, c.stored);
    frmSettings& s = OpenSettings();
    NumberField* f = Fields(s)[size_t(c.field)];
    EXPECT_EQ(f->Text(), c.text);
    EXPECT_EQ(f->ScrollValue(), c.scroll);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsLoad,
    ::testing::Values(
        LoadCase{"ListSizeIsHighestIndex", "ClipEntriesMax", "9", F1, "10", -10},
        LoadCase{"ListSizeAtTop", "PermEntriesMax", "99", F2, "100", -100},
        LoadCase{"ListSizeNotANumberShowsAsStored", "ToDoEntriesMax", "abc", F3, "abc", -3},
        LoadCase{"ListSizeNotANumberIsRaisedByTheDirectCount", "ClipEntriesMax", "abc", F1, "5", -5},
        LoadCase{"ListSizeAboveRangeLeavesTheBar", "ToDoEntriesMax", "200", F3, "201", -3},
        LoadCase{"ListSizeNegative", "ToDoEntriesMax", "-5", F3, "-4", -3},
        LoadCase{"ListSizeFractionalSnapsToTheBarHalfToEven", "ToDoEntriesMax", "4.5", F3, "6", -6},
        LoadCase{"ListSizeHuge", "ClipEntriesMax", "1e300", F1, "1E+300", -3},
        LoadCase{"ListSizeOver1024BytesReadsAsDefault", "ClipEntriesMax", QString(100000, '9'), F1, "50", -50},
        LoadCase{"DirectCountAsStored", "MenuEntriesMax", " 7", F4, " 7", -7},
        LoadCase{"DirectCountAboveRange", "MenuEntriesMax2", "12", F5, "12", 0},
        LoadCase{"CollapsedCount", "MenuEntriesSubMax", "25", F4a, "25", -25},
        LoadCase{"CollapsedCountText", "MenuEntriesSubMax2", "many", F5a, "many", 0},
        LoadCase{"CharactersByNumberText", "MenuEntriesLen", "040", F7, "40", -40},
        LoadCase{"CharactersBelowRange", "MenuEntriesLen2", "2.5", F6, "2.5", -30},
        LoadCase{"CharactersOverflowingNumber", "MenuEntriesLen", "1e400", F7, "", -30}),
    [](const auto& info) { return std::string(info.param.name); });

struct TipCase {
    const char* name;
    const char* stored;
    int entry;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class SettingsTrayTip : public DialogTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(SettingsTrayTip, SelectsTheEntryOfTheStoredMode) {
    Intern("TrayTipMode", GetParam().stored);
    EXPECT_EQ(OpenSettings().Combo1->ListIndex(), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsTrayTip,
                         ::testing::Values(TipCase{"NameOnly", "0", 0}, TipCase{"SingleLine", "1", 1},
                                           TipCase{"MultiLine", "2", 2}, TipCase{"ThreeIsThisPlatformsMultiLine", "3", 2},
                                           TipCase{"OutOfRangeSelectsNothing", "7", -1},
                                           TipCase{"NegativeSelectsNothing", "-1", -1},
                                           TipCase{"HalfRoundsToEven", "1.5", 2}, TipCase{"TextReadsAsZero", "x", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, LoadTicksTheOptionsByTheirStoredValues) {
    Intern("Insert", "1");
    Intern("LastSort", "1");
    Intern("Minimize", "1");
    Intern("Warning", "1");
    Intern("AutoRefresh", "1");
    Intern("AutoRefresh2", "1");
    Intern("AskDelKey", "2");
    Set("MessageEntry", "PlayWave", "3");
    Set("MessageEntry", "WavePath", "/usr/share/sounds/bell.wav");
    Intern("ClicksToShow", "2");  // the click mode the start reads
    frmSettings& s = OpenSettings();
    EXPECT_TRUE(s.Option1->Value());
    for (forms::CheckBox* c : {s.Check3, s.Check2, s.Check1, s.Check4, s.Check7})
        EXPECT_TRUE(c->Value()) << c->text().toStdString();
    EXPECT_TRUE(s.Check7->isEnabled());
    EXPECT_FALSE(s.Check6->Value());
    EXPECT_TRUE(s.Check8->Value()) << "anything but \"2\" ticks it";
    EXPECT_TRUE(s.Text8->isEnabled());
    EXPECT_EQ(s.Text8->Text(), "/usr/share/sounds/bell.wav");
    EXPECT_TRUE(s.Option4->Value());
    shell::TrayClickMode = 1;
}

TEST_F(DialogTest, AutoRefresh2AloneLeavesItsBoxUntickedAndDisabled) {
    Intern("AutoRefresh2", "1");
    frmSettings& s = OpenSettings();
    EXPECT_FALSE(s.Check7->Value());
    EXPECT_FALSE(s.Check7->isEnabled());
    s.Check4->SetValue(true);
    EXPECT_TRUE(s.Check7->isEnabled());
    s.Check7->SetValue(true);
    s.Check4->SetValue(false);
    EXPECT_FALSE(s.Check7->Value());
    EXPECT_FALSE(s.Check7->isEnabled());
}

TEST_F(DialogTest, AStoredDirectCountAboveTheListSizeRaisesTheSizeAndOkStoresIt) {
    Intern("ClipEntriesMax", "2");
    Intern("MenuEntriesMax", "10");
    frmSettings& s = OpenSettings();
    EXPECT_EQ(s.Text1->Text(), "10");
    EXPECT_EQ(s.Text1->ScrollValue(), -10);
    s.Command1->click();
    EXPECT_EQ(Intern("ClipEntriesMax"), "9");
}

// ---- settings: number fields ----

TEST_F(DialogTest, CrossRulesTieAListSizeToItsDirectCount) {
    frmSettings& s = OpenSettings();
    s.Text1->SetText("20");
    s.Text4->SetText("5");
    s.Text1->SetText("4");
    EXPECT_EQ(s.Text4->Text(), "4") << "a smaller Clip-List pulls the direct count down";
    EXPECT_EQ(s.Text4->ScrollValue(), -4);

    s.Text1->SetText("20");
    s.Text4->SetText("5");
    s.Text1->SetText("2");
    EXPECT_EQ(s.Text4->Text(), "5") << "below 3 changes nothing yet";

    s.Text1->SetText("5");
    s.Text4->SetText("8");
    EXPECT_EQ(s.Text1->Text(), "8") << "a larger direct count raises the list size";
    EXPECT_EQ(s.Text1->ScrollValue(), -8);
    s.Text4->SetText("11");
    EXPECT_EQ(s.Text1->Text(), "8") << "11 or more raises nothing";

    s.Text2->SetText("5");
    s.Text5->SetText("9");
    EXPECT_EQ(s.Text2->Text(), "9");
    s.Text2->SetText("3");
    EXPECT_EQ(s.Text5->Text(), "3");
    s.Text3->SetText("3");
    s.Text4a->SetText("25");
    EXPECT_EQ(s.Text3->Text(), "3") << "the ToDo size and the collapsed counts are tied to nothing";
}

TEST_F(DialogTest, LeavingAFieldPutsItsNumberInRange) {
    frmSettings& s = OpenSettingsActive();
    s.SSTab1->setCurrentIndex(1);
    s.Text1->SetText("20");
    s.Text4->SetText("5");
    Type(s.Text1, "2");
    EXPECT_EQ(s.Text4->Text(), "5");
    Leave(s.Text1, s.Text3->text);
    EXPECT_EQ(s.Text1->Text(), "3");
    EXPECT_EQ(s.Text4->Text(), "3") << "the lower bound pulls the direct count down";

    Type(s.Text3, "abc");
    Leave(s.Text3, s.Text2->text);
    EXPECT_EQ(s.Text3->Text(), "3");
    Type(s.Text2, "150");
    Leave(s.Text2, s.Text3->text);
    EXPECT_EQ(s.Text2->Text(), "100");
    EXPECT_EQ(s.Text2->ScrollValue(), -100);

    s.Text1->SetText("5");
    Type(s.Text4, "12");
    EXPECT_EQ(s.Text1->Text(), "5");
    Leave(s.Text4, s.Text3->text);
    EXPECT_EQ(s.Text4->Text(), "10");
    EXPECT_EQ(s.Text1->Text(), "10") << "the upper bound then raises the list size";

    Type(s.Text4a, " 0007.0");
    Leave(s.Text4a, s.Text3->text);
    EXPECT_EQ(s.Text4a->Text(), "7");
    Type(s.Text4a, "1e999");
    Leave(s.Text4a, s.Text3->text);
    EXPECT_EQ(s.Text4a->Text(), "0") << "a number that can't be held counts as 0";
    EXPECT_EQ(s.Text4a->ScrollValue(), 0);
}

TEST_F(DialogTest, ScrollBarArrowsAndTroughMoveTheNumberWithinTheRange) {
    frmSettings& s = OpenSettings();
    QScrollBar* bar = s.Text1->scroll;
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the upper arrow
    EXPECT_EQ(s.Text1->Text(), "51");
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(s.Text1->Text(), "49");
    s.Text1->SetText("50");
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(s.Text1->Text(), "55");
    s.Text1->SetText("50");
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(s.Text1->Text(), "45");
    s.Text1->SetText("100");
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(s.Text1->Text(), "100") << "an arrow at the end changes nothing";
    s.Text4->scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    s.Text4->scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(s.Text4->Text(), "0");
}

// ---- settings: OK, Default, Cancel ----

TEST_F(DialogTest, OkAfterOpeningWithNothingStoredStoresTheShownValues) {
    frmSettings& s = OpenSettings();
    s.Command1->click();
    const std::vector<std::pair<const char*, const char*>> stored{
        {"Insert", "2"},           {"LastSort", "2"},          {"Minimize", "2"},           {"Warning", "2"},
        {"AutoRefresh", "2"},      {"AutoRefresh2", "2"},      {"AskDelKey", "1"},          {"ClicksToShow", "1"},
        {"ClipEntriesMax", "49"},  {"PermEntriesMax", "49"},   {"ToDoEntriesMax", "49"},    {"MenuEntriesMax", "5"},
        {"MenuEntriesMax2", "0"},  {"MenuEntriesSubMax", "0"}, {"MenuEntriesSubMax2", "10"}, {"TrayTipMode", "2"},
        {"MenuEntriesLen", "30"},  {"MenuEntriesLen2", "30"}};
    for (const auto& [name, value] : stored) EXPECT_EQ(Intern(name), value) << name;
    EXPECT_EQ(Get("MessageEntry", "PlayWave"), "2");
    EXPECT_EQ(Find<frmSettings>(), nullptr) << "OK closes the dialog";
}

TEST_F(DialogTest, OkStoresEveryEditedValue) {
    frmSettings& s = OpenSettings();
    s.Option1->Select();
    s.Check3->SetValue(true);
    s.Check4->SetValue(true);
    s.Check7->SetValue(true);
    s.Check6->SetValue(false);
    s.Check8->SetValue(true);
    s.Text8->SetText(QStringLiteral("/tmp/a \"quoted\"\r\nsecond line.wav"));
    s.Option4->Select();
    s.Text1->SetText("20");
    s.Text3->SetText("7");
    s.Text5a->SetText("25");
    s.Text6->SetText("100");
    s.Combo1->SetListIndex(0);
    s.Command1->click();
    EXPECT_EQ(Intern("Insert"), "1");
    EXPECT_EQ(Intern("LastSort"), "1");
    EXPECT_EQ(Intern("AutoRefresh"), "1");
    EXPECT_EQ(Intern("AutoRefresh2"), "1");
    EXPECT_EQ(Intern("AskDelKey"), "2");
    EXPECT_EQ(Get("MessageEntry", "PlayWave"), "1");
    EXPECT_EQ(Get("MessageEntry", "WavePath"), "/tmp/a \"quoted\"\r\nsecond line.wav");
    EXPECT_EQ(Intern("ClicksToShow"), "2");
    EXPECT_EQ(shell::TrayClickMode, 2);
    EXPECT_EQ(Intern("ClipEntriesMax"), "19");
    EXPECT_EQ(Intern("ToDoEntriesMax"), "6");
    EXPECT_EQ(Intern("MenuEntriesSubMax2"), "25");
    EXPECT_EQ(Intern("MenuEntriesLen2"), "100");
    EXPECT_EQ(Intern("TrayTipMode"), "0");
    shell::TrayClickMode = 1;

    frmSettings& again = OpenSettings();
    EXPECT_EQ(again.Text8->Text(), "/tmp/a \"quoted\"\r\nsecond line.wav") << "the path reads back unchanged";
    EXPECT_EQ(again.Text1->Text(), "20");
}

TEST_F(DialogTest, OkStoresSoundValuesForStoredValuesOutOfRangeOrNoNumbers) {
    Intern("ToDoEntriesMax", "abc");
    Intern("PermEntriesMax", "1e9");
    Intern("ClipEntriesMax", "-40");
    Intern("MenuEntriesMax", "7.5");
    Intern("MenuEntriesSubMax", "-3");
    Intern("MenuEntriesLen", "1e300");
    Intern("TrayTipMode", "9");
    Set("MessageEntry", "PlayWave", "3");
    Intern("Insert", "3");
    frmSettings& s = OpenSettings();
    EXPECT_EQ(s.Text3->Text(), "abc");
    EXPECT_EQ(s.Text1->Text(), "8") << "raised by the direct count, then snapped to its bar";
    s.Command1->click();
    EXPECT_EQ(Intern("ToDoEntriesMax"), "49") << "no number keeps the size the lists use for it";
    EXPECT_EQ(Intern("PermEntriesMax"), "99");
    EXPECT_EQ(Intern("ClipEntriesMax"), "7");
    EXPECT_EQ(Intern("MenuEntriesMax"), "8");
    EXPECT_EQ(Intern("MenuEntriesSubMax"), "0");
    EXPECT_EQ(Intern("MenuEntriesLen"), "100");
    EXPECT_EQ(Intern("TrayTipMode"), "-1") << "no entry selected";
    EXPECT_EQ(Get("MessageEntry", "PlayWave"), "1");
    EXPECT_EQ(Intern("Insert"), "2");
}

TEST_F(DialogTest, OkRewritesAndReloadsTheListsUnderTheNewSizes) {
    Load();
    for (int i = 0; i < 10; ++i) {
        QGuiApplication::clipboard()->setText(QStringLiteral("clip %1").arg(i));
        tray->TimerAktion();
    }
    ASSERT_EQ(tray->List2->ListCount(), 10);
    frmSettings& s = OpenSettings();
    s.Text1->SetText("5");
    s.Command1->click();
    EXPECT_EQ(tray->List2->ListCount(), 5);
    EXPECT_EQ(tray->ClipTexts[0], "clip 9");
    EXPECT_EQ(tray->ClipTexts[4], "clip 5");
    EXPECT_TRUE(tray->ClipTexts[5].isEmpty());
    const QString clipFile = shell::frmTray::UserDataFolder(shell::CurrentUserName()) + "/ClipData.vlm";
    EXPECT_EQ(lists::ReadListDataFile(lists::ListKind::Clip, clipFile, 100).entries.size(), 10u)
        << "the file keeps every entry until the list is written next";
    QGuiApplication::clipboard()->setText(QStringLiteral("new"));
    tray->TimerAktion();
    EXPECT_EQ(tray->List2->ListCount(), 5);
    EXPECT_EQ(lists::ReadListDataFile(lists::ListKind::Clip, clipFile, 100).entries.size(), 5u);
}

TEST_F(DialogTest, DefaultAnsweredNoChangesNothingAndYesSetsTheDefaults) {
    platform::OverrideSuperuserRights(false);
    Intern("AutoRefresh", "1");
    Intern("LastSort", "1");
    Set("MessageEntry", "PlayWave", "1");
    Set("MessageEntry", "WavePath", "/x.wav");
    Intern("ClipEntriesMax", "9");
    Intern("MenuEntriesLen", "44");
    Intern("TrayTipMode", "0");
    frmSettings& s = OpenSettings();
    answer = [](const shelltest::ShownBox&) { return int(platform::vbNo); };
    s.Command4->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "This will reset all settings to their default values.\r\nDo you want to continue?");
    EXPECT_EQ(boxes[0].style, 36);
    EXPECT_EQ(boxes[0].title, "Reset everything to default values?");
    EXPECT_EQ(s.Text1->Text(), "10");
    EXPECT_TRUE(s.Check4->Value());

    answer = [](const shelltest::ShownBox&) { return int(platform::vbYes); };
    s.Command4->click();
    EXPECT_EQ(s.Text1->Text(), "50");
    EXPECT_EQ(s.Text1->ScrollValue(), -50);
    EXPECT_EQ(s.Text7->Text(), "30");
    EXPECT_EQ(s.Text5a->Text(), "10");
    EXPECT_FALSE(s.Check4->Value());
    EXPECT_FALSE(s.Check3->Value());
    EXPECT_FALSE(s.Check8->Value());
    EXPECT_FALSE(s.Text8->isEnabled());
    EXPECT_EQ(s.Text8->Text(), "/x.wav") << "the path stays";
    EXPECT_TRUE(s.Check5->Value()) << "ticked even while disabled";
    EXPECT_FALSE(s.Check5->isEnabled());
    EXPECT_EQ(s.Combo1->ListIndex(), 2);
    EXPECT_EQ(Intern("ClipEntriesMax"), "9") << "nothing is stored before OK";
    s.Command1->click();
    EXPECT_EQ(Intern("ClipEntriesMax"), "49");
    EXPECT_EQ(boxes.size(), 2u) << "the failing autostart write reports nothing";
}

TEST_F(DialogTest, CancelAndEscAfterEditsLeaveTheStoreByteForByte) {
    Intern("ClipEntriesMax", "19");
    frmSettings& s = OpenSettingsActive();
    const QByteArray before = Hive();
    s.Text1->SetText("7");
    s.Check2->SetValue(true);
    answer = [](const shelltest::ShownBox&) { return int(platform::vbYes); };
    s.Command4->click();
    s.Command2->click();
    Settle();
    EXPECT_EQ(Find<frmSettings>(), nullptr);
    EXPECT_EQ(Hive(), before);

    frmSettings& again = OpenSettingsActive();
    EXPECT_EQ(again.Text1->Text(), "20") << "a new opening reads every value again";
    again.Text1->SetText("9");
    QTest::keyClick(&again, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Find<frmSettings>(), nullptr);
    EXPECT_EQ(Hive(), before);
}

TEST_F(DialogTest, AnOpenDialogIsShownAgainWithTheUsersEdits) {
    frmSettings& s = OpenSettings();
    s.Text1->SetText("17");
    s.SSTab1->setCurrentIndex(2);
    tray->ShowSettings();
    EXPECT_EQ(CountOpen<frmSettings>(), 1);
    EXPECT_EQ(Find<frmSettings>(), &s);
    EXPECT_EQ(s.Text1->Text(), "17");
    s.Command1->click();
    Settle();
    frmSettings& next = OpenSettings();
    EXPECT_EQ(next.SSTab1->currentIndex(), 0) << "every opening starts on General";
}

TEST_F(DialogTest, TheAutostartPairFollowsTheBoxWhenTheMachineKeysCanBeWritten) {
    platform::OverrideSuperuserRights(true);
    shell::InitRegistry();
    ASSERT_TRUE(QFileInfo::exists(platform::AutostartDesktopPath()));
    frmSettings& s = OpenSettings();
    EXPECT_TRUE(s.Check5->isEnabled());
    EXPECT_TRUE(s.Check5->Value());
    s.Check5->SetValue(false);
    s.Command1->click();
    EXPECT_FALSE(QFileInfo::exists(platform::AutostartDesktopPath()));
    EXPECT_EQ(shell::QueryValue(shell::RootKey::LocalMachine, shell::ProductKey, "AutoRun"), "No");

    frmSettings& again = OpenSettings();
    EXPECT_FALSE(again.Check5->Value());
    again.Check5->SetValue(true);
    again.Command1->click();
    EXPECT_TRUE(QFileInfo::exists(platform::AutostartDesktopPath()));
    EXPECT_EQ(shell::QueryValue(shell::RootKey::LocalMachine, shell::RunKey, "Vellumax"), platform::ProgramPath());
    EXPECT_EQ(shell::QueryValue(shell::RootKey::LocalMachine, shell::ProductKey, "AutoRun"), "Yes");
}

TEST_F(DialogTest, WithoutTheRightsTheAutostartBoxIsDisabledAndOkChangesNothingThere) {
    platform::OverrideSuperuserRights(false);
    frmSettings& s = OpenSettings();
    EXPECT_FALSE(s.Check5->isEnabled());
    s.Check5->SetValue(false);
    s.Command1->click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(shell::QueryValue(shell::RootKey::LocalMachine, shell::ProductKey, "AutoRun"), "");
}

TEST_F(DialogTest, TheDialogTakesTopmostFromTheMainWindowWhileItIsOpen) {
    Load();
    ShowAndWait();
    ASSERT_TRUE(IsTopmost(*tray));
    frmSettings& s = OpenSettings();
    EXPECT_FALSE(IsTopmost(*tray));
    s.Command2->click();
    EXPECT_TRUE(IsTopmost(*tray));
    EXPECT_TRUE(tray->isVisible());
}

// ---- information box ----

TEST_F(DialogTest, InformationBoxShowsTheVersionAndAnswersClicksWithDetails) {
    Load();
    tray->Command48->click();
    frmAbout* a = Find<frmAbout>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), "Vellumax 4.31 Info");
    EXPECT_EQ(a->lblVersion->Caption(), "Version 4.31");
    EXPECT_TRUE(a->Label2->Caption().contains("please visit our site at dovrane.example and go to the \"Contact\" page."));
    const std::vector<std::pair<forms::Label*, QString>> clicks{
        {a->picIcon, platform::ProgramFolder()},
        {a->lblVersion, "Version 4.31.476"},
        {a->Label3, QStringLiteral("h: %1   ID: %2").arg(::getpid()).arg(long(::syscall(SYS_gettid)))},
        {a->lblTitle, "Version 4.31"}};
    for (const auto& [label, shown] : clicks) {
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(a->lblVersion->Caption(), shown);
    }
    QTest::mouseClick(a->Label4, Qt::LeftButton);
    EXPECT_TRUE(a->lblVersion->Caption().startsWith("Windows NT ")) << a->lblVersion->Caption().toStdString();

    tray->ShowAbout();
    EXPECT_EQ(CountOpen<frmAbout>(), 1);
    EXPECT_TRUE(a->lblVersion->Caption().startsWith("Windows")) << "an open box keeps what the last click wrote";
    a->Command1->click();
    Settle();
    EXPECT_EQ(Find<frmAbout>(), nullptr);
}

TEST_F(DialogTest, TheWebAddressIsCopiedAtEveryClickAndRecordedOnceByThePoll) {
    Load();
    tray->ShowAbout();
    frmAbout* a = Find<frmAbout>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Label5->Caption(), "https://dovrane.example");
    QTest::mouseClick(a->Label5, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://dovrane.example/");
    EXPECT_EQ(a->Label5->Caption(), "URL copied to clipboard");
    EXPECT_TRUE(tray->Timer1->Enabled());
    tray->TimerAktion();
    EXPECT_EQ(tray->ClipTexts[0], "https://dovrane.example/");
    const int count = tray->List2->ListCount();
    QTest::mouseClick(a->Label5, Qt::LeftButton);
    EXPECT_EQ(a->Label5->Caption(), "https://dovrane.example");
    tray->TimerAktion();
    EXPECT_EQ(tray->List2->ListCount(), count) << "the same text again adds nothing";
}

TEST_F(DialogTest, TheInformationBoxHandsTopmostOverOnlyWhenTheOptionIsOn) {
    for (const char* option : {"1", "2"}) {
        SCOPED_TRACE(option);
        Set("Intern", "AlwaysOnTop", option);
        tray.reset();
        Load();
        ShowAndWait();
        const bool onTop = IsTopmost(*tray);
        EXPECT_EQ(onTop, QString(option) == "1");
        tray->ShowAbout();
        EXPECT_FALSE(IsTopmost(*tray));
        Find<frmAbout>()->Command1->click();
        Settle();
        EXPECT_EQ(IsTopmost(*tray), onTop);
    }
}

// ---- start-up help ----

TEST_F(DialogTest, TheIntroductionHasItsTwentyTwoLines) {
    const QStringList lines = frmStartHelp::IntroductionText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 23) << "22 lines, each ended by CR LF";
    EXPECT_EQ(lines.last(), "");
    EXPECT_EQ(lines[0], "INTRODUCTION");
    EXPECT_EQ(lines[19], "FURTHER INFORMATION");
    for (int i : {2, 3, 6, 9, 12, 15}) EXPECT_TRUE(lines[i].endsWith(QLatin1String(". It ")) || lines[i].endsWith(' ')) << i + 1;
    for (int i : {1, 5, 8, 11, 14, 17, 18, 20}) EXPECT_EQ(lines[i], "") << i + 1;
    EXPECT_FALSE(lines[4].endsWith(' '));
    EXPECT_TRUE(lines[21].endsWith("in your Vellumax installation directory."));
}

TEST_F(DialogTest, TheHelpShowsAtTheFirstStartAndNotOnceSwitchedOff) {
    Set("Intern", "StartHelp", "");
    Set("Extern", "VellumaxVMajor", "");
    Load();
    frmStartHelp* h = Find<frmStartHelp>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->windowTitle(), "General Starting Information on Vellumax");
    EXPECT_TRUE(h->Check1->Value());
    EXPECT_EQ(h->Text1->Text(), frmStartHelp::IntroductionText());
    EXPECT_TRUE(h->Text1->isReadOnly());
    h->Check1->SetValue(false);
    h->Command1->click();
    Settle();
    EXPECT_EQ(Get("Intern", "StartHelp"), "No");
    tray.reset();
    Load();
    EXPECT_EQ(Find<frmStartHelp>(), nullptr);
}

TEST_F(DialogTest, EnterAndEscBothStoreTheBoxAndCloseTheHelp) {
    Load();
    for (auto [key, tick, stored] : {std::tuple{Qt::Key_Return, true, "Yes"}, std::tuple{Qt::Key_Escape, false, "No"}}) {
        tray->ShowStartHelp();
        frmStartHelp* h = Find<frmStartHelp>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->Check1->Value(), QString(stored) == "Yes" ? false : true)
            << "the box follows the stored value: cleared only for \"No\"";
        h->Check1->SetValue(tick);
        ASSERT_TRUE(QTest::qWaitForWindowActive(h));
        QTest::keyClick(h, key);
        Settle();
        EXPECT_EQ(Find<frmStartHelp>(), nullptr);
        EXPECT_EQ(Get("Intern", "StartHelp"), stored);
    }
}

// Esc, or a close box that a window manager draws anyway on a window that has none: both leave each window
// as its own Esc does. The settings drop their edits, the help stores its box, the information box closes.
struct LeaveCase {
    const char* name;
    bool closeBox;  // else Esc
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheWindows : public DialogTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void Leave(QWidget* w) {
        ASSERT_NE(w, nullptr);
        if (GetParam().closeBox) {
            w->close();  // what the window manager's close asks for
        } else {
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_Escape);
        }
        Settle();
    }
};

TEST_P(LeavingTheWindows, DoesWhatEachWindowsEscDoes) {
    frmSettings& s = OpenSettings();
    const QByteArray before = Hive();
    s.Text1->SetText("7");
    Leave(&s);
    EXPECT_EQ(Find<frmSettings>(), nullptr) << "the settings close as by Cancel";
    EXPECT_EQ(Hive(), before) << "and store nothing";

    tray->ShowStartHelp();
    frmStartHelp* h = Find<frmStartHelp>();
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(h->Check1->Value());
    h->Check1->SetValue(true);
    Leave(h);
    EXPECT_EQ(Find<frmStartHelp>(), nullptr);
    EXPECT_EQ(Get("Intern", "StartHelp"), "Yes") << "the help stores its box as its OK does";

    tray->ShowAbout();
    Leave(Find<frmAbout>());
    EXPECT_EQ(Find<frmAbout>(), nullptr);
    EXPECT_FALSE(tray->IsUnloaded());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LeavingTheWindows,
                         ::testing::Values(LeaveCase{"Esc", false}, LeaveCase{"WindowManagersCloseBox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ALogoOrTitleOfTheHelpOpensTheInformationBoxAndTheHelpStays) {
    Load();
    tray->ShowStartHelp();
    frmStartHelp* h = Find<frmStartHelp>();
    ASSERT_NE(h, nullptr);
    for (forms::Label* l : {h->Image1, h->Image2, h->Label1, h->Label2}) {
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(CountOpen<frmAbout>(), 1);
    }
    Find<frmAbout>()->Command1->click();
    Settle();
    EXPECT_EQ(Find<frmStartHelp>(), h);
    EXPECT_EQ(h->Image1->toolTip(), "Click here if you want to know more about Dovrane...");
    EXPECT_EQ(h->Label1->toolTip(), "Click here if you want to know more about Vellumax...");
}

// ---- every window as assistive technology sees it ----

// Screen readers announce a window by its role (the frame, a dialog; a message box is the toolkit's alert) and
// its name, which is its caption.
struct WindowRoleCase {
    const char* name;
    // Opens the window and hands it to `inspect` while it is open.
    void (*open)(shell::frmTray& tray, const std::function<void(QWidget*)>& inspect);
    QAccessible::Role role;
    const char* caption;
};

void PrintTo(const WindowRoleCase& c, std::ostream* os) { *os << c.name; }

class WindowForAssistiveTechnology : public DialogTest, public ::testing::WithParamInterface<WindowRoleCase> {};

TEST_P(WindowForAssistiveTechnology, HasItsRoleAndItsCaptionAsName) {
    const WindowRoleCase& c = GetParam();
    Load();
    bool inspected = false;
    c.open(*tray, [&](QWidget* w) {
        inspected = true;
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isWindow());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name), c.caption);
        EXPECT_EQ(w->windowTitle(), c.caption);
    });
    EXPECT_TRUE(inspected);
}

template <class Window, void (shell::frmTray::*Open)()>
void OpenAndInspect(shell::frmTray& tray, const std::function<void(QWidget*)>& inspect) {
    (tray.*Open)();
    inspect(Find<Window>());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, WindowForAssistiveTechnology,
    ::testing::Values(
        WindowRoleCase{"MainWindow", [](shell::frmTray& t, const auto& inspect) { t.Show(); inspect(&t); },
                       QAccessible::Window, "Vellumax"},
        WindowRoleCase{"Settings", &OpenAndInspect<frmSettings, &shell::frmTray::ShowSettings>, QAccessible::Dialog,
                       "Vellumax Settings"},
        WindowRoleCase{"InformationBox", &OpenAndInspect<frmAbout, &shell::frmTray::ShowAbout>, QAccessible::Dialog,
                       "Vellumax 4.31 Info"},
        WindowRoleCase{"StartUpHelp", &OpenAndInspect<frmStartHelp, &shell::frmTray::ShowStartHelp>, QAccessible::Dialog,
                       "General Starting Information on Vellumax"},
        WindowRoleCase{"TimerMessage",
                       [](shell::frmTray&, const auto& inspect) {
                           tools::frmMessage::ShowTimerMessage(QStringLiteral("Tea"), QStringLiteral("10:30"));
                           inspect(tools::frmMessage::Loaded());
                       },
                       QAccessible::Dialog, "Vellumax Timer Message"},
        WindowRoleCase{"QuestionBox",
                       [](shell::frmTray&, const auto& inspect) {
                           // The real box, looked at while it waits for its answer, then answered by Esc.
                           platform::SetMessageBoxAnswerer({});
                           // An earlier test's exit sequence asked the application to quit, which a modal loop
                           // obeys at once: a pass of the application's own loop takes that back.
                           QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                           QCoreApplication::exec();
                           QTimer probe;
                           probe.setSingleShot(true);
                           QObject::connect(&probe, &QTimer::timeout, [&inspect] {
                               QWidget* box = QApplication::activeModalWidget();
                               inspect(box);
                               if (box) QTest::keyClick(box, Qt::Key_Escape);
                           });
                           probe.start(0);
                           EXPECT_EQ(platform::ShowMessageBox(QStringLiteral("Do you really want to delete the "
                                                                             "selected entries?"),
                                                              36, QStringLiteral("Delete selected entries?")),
                                     platform::vbNo);
                       },
                       QAccessible::AlertMessage, "Delete selected entries?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, TheExitSequenceUnloadsEveryOpenWindowWithoutWriting) {
    Load();
    tray->ShowAbout();
    tray->ShowStartHelp();
    frmSettings& s = OpenSettings();
    s.Text1->SetText("9");
    // The hidden main window is not shown for a moment by the hand-overs of the windows unloaded at exit.
    int shows = 0;
    struct ShowCounter : QObject {
        int* count;
        explicit ShowCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++*count;
            return false;
        }
    } counter(&shows);
    tray->installEventFilter(&counter);
    tray->Unload(forms::vbAppWindows);
    Settle();
    tray->removeEventFilter(&counter);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(Find<frmAbout>(), nullptr);
    EXPECT_EQ(Find<frmSettings>(), nullptr);
    EXPECT_EQ(Find<frmStartHelp>(), nullptr);
    EXPECT_EQ(Get("Intern", "ClipEntriesMax"), "");
    EXPECT_EQ(Get("Intern", "StartHelp"), "No");
}

}  // namespace
