// The "ToDo" tab as a user works it: adding, updating, deleting, the full-list question, refresh,
// moves with the arrows and the Ctrl keys, check marks, drops and texts with line breaks.
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QToolButton>

#include "forms/textbox.h"
#include "support/trayfixture.h"
#include "tools/todotab.h"

using namespace trayfixture;
using lists::ListEntry;
using lists::ListKind;

namespace {

struct Entry {
    QString text;
    bool done = false;
    bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& e, std::ostream* os) {
    *os << (e.done ? "[x] " : "[ ] ");
    ::PrintTo(e.text, os);
}

class ToDoTabTest : public TrayTest {
protected:
    tools::ToDoTab* tab() const { return tray->todoTab; }

    void StartWithToDo(const std::vector<Entry>& entries) {
        WriteUserFiles();
        std::vector<ListEntry> file;
        for (const Entry& e : entries) file.push_back({QString(), e.text, e.done});
        WriteListFile(ToDoFile(), ListKind::ToDo, file);
        Start();
    }
    void ShowTab() {
        ShowWindow();
        tray->SSTab1->setCurrentWidget(tab());
        Settle();
    }
    std::vector<Entry> List() const {
        std::vector<Entry> out;
        for (int i = 0; i < tray->List3->ListCount(); ++i) out.push_back({tray->List3->List(i), tray->List3->Checked(i)});
        return out;
    }
    static std::vector<Entry> File() {
        std::vector<Entry> out;
        for (const ListEntry& e : lists::ReadListDataFile(ListKind::ToDo, ToDoFile(), 100).entries)
            out.push_back({e.text, e.done});
        return out;
    }
    static std::vector<Entry> Plain(const QStringList& texts) {
        std::vector<Entry> out;
        for (const QString& t : texts) out.push_back({t, false});
        return out;
    }
    QString Status() const { return tab()->Label12->Caption(); }
    bool StatusShown() const { return tab()->status.IsVisible(); }
    void Type(const QString& text) {
        Focus(tab()->Text1);
        tab()->Text1->SetText(text);
    }
    void PressIn(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w, Qt::Key(key), modifiers);
        Settle();
    }
    void Current(int row) { tray->List3->SetListIndex(row); }
};

QStringList Numbered(int n) {
    QStringList texts;
    for (int i = 0; i < n; ++i) texts << QStringLiteral("task %1").arg(i);
    return texts;
}

// ---- add and update ----

TEST_F(ToDoTabTest, EnterInAnEmptyFieldChangesNothingAndWritesNoFile) {
    StartWithToDo({{"a"}});
    const QByteArray before = testenv::ReadFile(ToDoFile());
    ShowTab();
    Focus(tab()->Text1);
    PressIn(tab()->Text1, Qt::Key_Return);
    EXPECT_EQ(List(), Plain({"a"}));
    EXPECT_EQ(testenv::ReadFile(ToDoFile()), before);
    EXPECT_FALSE(tab()->Command2->isEnabled());
}

TEST_F(ToDoTabTest, EnterAddsTheTextAtTheEndAndSaysAdded) {
    StartWithToDo({{"a", true}});
    ShowTab();
    Focus(tab()->Text1);
    QTest::keyClicks(tab()->Text1, "buy milk");
    EXPECT_TRUE(tab()->Command2->isEnabled());
    EXPECT_EQ(Status(), "L: 8");
    PressIn(tab()->Text1, Qt::Key_Return);
    EXPECT_EQ(List(), (std::vector<Entry>{{"a", true}, {"buy milk"}}));
    EXPECT_EQ(File(), List());
    EXPECT_EQ(tab()->Text1->Text(), "");
    EXPECT_EQ(Status(), "Added") << "the focus gain of Text1 keeps the word";
    EXPECT_TRUE(StatusShown());
    EXPECT_TRUE(tab()->Text1->hasFocus());
    EXPECT_EQ(tray->List3->ListIndex(), -1);
    EXPECT_EQ(tab()->Command2->text(), "Add Entry");
}

TEST_F(ToDoTabTest, AddingAnEqualTextMovesItToTheEndWithoutItsMarkEvenWhenFull) {
    Set("ToDoEntriesMax", "2");
    StartWithToDo({{"a", true}, {"b"}, {"c"}});
    Type("a");
    tab()->Command2->click();
    EXPECT_EQ(List(), (std::vector<Entry>{{"b"}, {"c"}, {"a"}}));
    EXPECT_EQ(Status(), "Added");
    EXPECT_EQ(File(), List());
}

TEST_F(ToDoTabTest, UpdateKeepsThePositionAndClearsTheMark) {
    StartWithToDo({{"a"}, {"b", true}, {"c"}});
    ShowTab();
    Current(1);
    EXPECT_EQ(tab()->Text1->Text(), "b");
    EXPECT_EQ(tab()->Command2->text(), "Update Entry");
    EXPECT_EQ(Status(), "L: 1");
    EXPECT_TRUE(tab()->UpDown1->isEnabled());
    Focus(tab()->Text1);
    PressIn(tab()->Text1, Qt::Key_End);
    QTest::keyClicks(tab()->Text1, "2");
    PressIn(tab()->Text1, Qt::Key_Return);
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"b2"}, {"c"}}));
    EXPECT_EQ(Status(), "Updated");
    EXPECT_EQ(tab()->Command2->text(), "Add Entry");

    Current(1);
    tray->List3->SetChecked(1, true);
    tab()->Command2->click();
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"b2"}, {"c"}})) << "an unchanged update clears the mark";
}

TEST_F(ToDoTabTest, UpdateToTheTextOfAnotherEntryLeavesOneAtTheEnd) {
    StartWithToDo({{"a"}, {"b"}, {"c", true}, {"d"}});
    Current(0);
    tab()->Text1->SetText("c");
    tab()->Command2->click();
    EXPECT_EQ(List(), Plain({"b", "d", "c"}));
    EXPECT_EQ(Status(), "Updated");
    EXPECT_EQ(File(), List());
}

TEST_F(ToDoTabTest, FullListAsksAndYesDropsTheOldest) {
    StartWithToDo(Plain(Numbered(50)));
    answers = {platform::vbYes};
    Type("new");
    tab()->Command2->click();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Too many ToDo-List entries");
    EXPECT_EQ(shown[0].style, 68);
    EXPECT_EQ(shown[0].text,
              "Sorry, but you have reached the maximum number of ToDo-List entries. You have to delete some entries "
              "or increase the maximum number of entries before you proceed.\n\rWould you like to delete the oldest "
              "entry now?");
    ASSERT_EQ(List().size(), 50u);
    EXPECT_EQ(List().front().text, "task 1");
    EXPECT_EQ(List().back().text, "new");
    EXPECT_EQ(File(), List());
    EXPECT_EQ(tray->ToDoEntriesMaxCache, "49");
}

TEST_F(ToDoTabTest, FullListDeclinedKeepsListAndTextAndStillWritesTheFile) {
    StartWithToDo(Plain(Numbered(50)));
    QFile::remove(ToDoFile());
    Type("new");
    tab()->Command2->click();
    ASSERT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(List(), Plain(Numbered(50)));
    EXPECT_EQ(tab()->Text1->Text(), "new");
    EXPECT_EQ(File(), List()) << "the file is written in any case";
}

TEST_F(ToDoTabTest, DeclinedUpdateOfAnOverfullListKeepsTheEntryBeingUpdated) {
    StartWithToDo({{"a"}, {"b", true}, {"c"}, {"d"}});
    Set("ToDoEntriesMax", "2");  // lowered outside the settings dialog while the program runs
    Current(1);
    tab()->Text1->SetText("b changed");
    tab()->Command2->click();
    ASSERT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"b", true}, {"c"}, {"d"}}));
    EXPECT_EQ(tab()->Text1->Text(), "b changed");
    EXPECT_EQ(tray->List3->ListIndex(), 1);
    EXPECT_EQ(tab()->Command2->text(), "Update Entry");
}

// ---- line breaks ----

struct BreakCase {
    const char* name;
    QString pasted;
    QString entry;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class ToDoLineBreaks : public ToDoTabTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(ToDoLineBreaks, BecomeBlanksSoTheFileReadsBackTheSameEntries) {
    const BreakCase& c = GetParam();
    StartWithToDo({{"first"}});
    Type(c.pasted);
    tab()->Command2->click();
    tab()->Text1->SetText("last");
    tab()->Command2->click();
    const std::vector<Entry> want{{"first"}, {c.entry}, {"last"}};
    EXPECT_EQ(List(), want);
    EXPECT_EQ(File(), want) << "every entry reads back as written";
    Reset();
    Start();
    EXPECT_EQ(List(), want);
}

INSTANTIATE_TEST_SUITE_P(ToDo, ToDoLineBreaks,
                         ::testing::Values(BreakCase{"CrLf", "call\r\nBob", "call Bob"},
                                           BreakCase{"Cr", "call\rBob", "call Bob"},
                                           BreakCase{"Lf", "call\nBob", "call Bob"},
                                           BreakCase{"Several", "a\r\n\r\nb\n", "a  b "},
                                           BreakCase{"OnlyABreak", "\r\n", " "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToDoTabTest, APastedTextWithLineBreaksIsCutToWhatMayBeTypedAndAddedOnOneLine) {
    StartWithToDo({});
    ShowTab();
    Focus(tab()->Text1);
    Copy("line one\nline two");
    QTest::keyClick(tab()->Text1, Qt::Key_V, Qt::ControlModifier);
    PressIn(tab()->Text1, Qt::Key_Return);
    EXPECT_EQ(List(), Plain({"line one line two"}));
    Copy(QString(1'000'000, QLatin1Char('z')));
    QTest::keyClick(tab()->Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tab()->Text1->Len(), 512) << "at most 512 characters typed or pasted";
}

TEST_F(ToDoTabTest, ADroppedTextBecomesANewEntryAtTheEnd) {
    StartWithToDo({{"a"}, {"b", true}});
    Current(0);
    emit tray->List3->OLEDragDrop("dropped\r\ntext");
    Settle();
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"b", true}, {"dropped text"}}));
    emit tray->List3->OLEDragDrop("b");
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"dropped text"}, {"b"}}));
    EXPECT_EQ(File(), List());
    EXPECT_EQ(Status(), "Added");
}

// ---- delete, new, refresh ----

TEST_F(ToDoTabTest, DeleteRemovesTheCurrentEntryOrAsksToDeleteAll) {
    StartWithToDo({{"a"}, {"b"}, {"c"}});
    Current(1);
    tab()->Command3->click();
    EXPECT_EQ(List(), Plain({"a", "c"}));
    EXPECT_EQ(Status(), "Deleted");
    EXPECT_EQ(tab()->Text1->Text(), "");
    EXPECT_EQ(File(), List());

    tab()->Command3->click();  // nothing current: the delete-all question
    auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You haven't selected any entries to delete. Do you want to delete ALL entries?");
    EXPECT_EQ(shown[0].title, "No entries selected");
    EXPECT_EQ(List(), Plain({"a", "c"}));
    answers = {platform::vbYes};
    tab()->Command3->click();
    TakeMessages();
    EXPECT_EQ(List(), Plain({}));
    EXPECT_EQ(File(), List());
}

TEST_F(ToDoTabTest, DelKeyAsksFirstUnlessTheOptionSaysNo) {
    StartWithToDo({{"a"}, {"b"}});
    ShowTab();
    Focus(tray->List3);
    Current(0);
    PressIn(tray->List3, Qt::Key_Delete);
    ASSERT_EQ(TakeMessages().size(), 1u) << "the question, answered No";
    EXPECT_EQ(List(), Plain({"a", "b"}));
    Set("AskDelKey", "2");
    Current(0);
    PressIn(tray->List3, Qt::Key_Delete);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(List(), Plain({"b"}));
    PressIn(tray->List3, Qt::Key_Delete);
    auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "No entries selected") << "with no current entry the delete-all question still comes";
}

TEST_F(ToDoTabTest, NewEntryEmptiesTheFieldAndSaysReady) {
    StartWithToDo({{"a"}});
    ShowTab();
    Current(0);
    tab()->Command4->click();
    Settle();
    EXPECT_EQ(tab()->Text1->Text(), "");
    EXPECT_EQ(tray->List3->ListIndex(), -1);
    EXPECT_EQ(Status(), "Ready");
    EXPECT_TRUE(tab()->Text1->hasFocus());
    EXPECT_EQ(tab()->Command2->text(), "Add Entry");
}

TEST_F(ToDoTabTest, RefreshRemovesEveryCompletedEntryInOrder) {
    StartWithToDo({{"a", true}, {"b", true}, {"c"}, {"d", true}, {"e"}, {"f", true}});
    tab()->Command5->click();
    EXPECT_EQ(List(), Plain({"c", "e"}));
    EXPECT_EQ(Status(), "Refreshed");
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(File(), List());
}

TEST_F(ToDoTabTest, SilentRefreshLeavesTheStatusAloneAndClearsTheFlag) {
    StartWithToDo({{"a", true}, {"b"}});
    tab()->status.ShowWord("Added");
    tray->SilentRefreshFlag = "NoShow";
    tray->RefreshToDoList();
    EXPECT_EQ(List(), Plain({"b"}));
    EXPECT_EQ(Status(), "Added");
    EXPECT_EQ(tray->SilentRefreshFlag, "");
}

TEST_F(ToDoTabTest, MinimizeAndExitRefreshOnlyWhenAsked) {
    StartWithToDo({{"a", true}, {"b"}});
    tray->MinimizeAndSave();
    EXPECT_EQ(File(), (std::vector<Entry>{{"a", true}, {"b"}}));
    Set("AutoRefresh2", "1");
    tray->MinimizeAndSave();
    EXPECT_EQ(File(), Plain({"b"}));
    Reset();
    StartWithToDo({{"x", true}, {"y"}});
    Set("AutoRefresh", "1");
    tray->Unload(forms::vbFormCode);
    EXPECT_EQ(File(), Plain({"y"}));
}

// ---- check marks ----

TEST_F(ToDoTabTest, EnterTogglesTheMarkWhichIsWrittenWhenTheListLosesTheFocus) {
    StartWithToDo({{"a"}, {"b"}});
    ShowTab();
    Focus(tray->List3);
    Current(1);
    PressIn(tray->List3, Qt::Key_Return);
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"b", true}}));
    EXPECT_EQ(File(), Plain({"a", "b"})) << "not written yet";
    Focus(tab()->Text1);
    EXPECT_EQ(File(), (std::vector<Entry>{{"a"}, {"b", true}}));
    EXPECT_FALSE(tab()->UpDown1->isEnabled());
    Focus(tray->List3);
    PressIn(tray->List3, Qt::Key_Space);
    EXPECT_EQ(List(), Plain({"a", "b"}));
}

TEST_F(ToDoTabTest, AClickOnAnEntryOrItsCheckBoxMakesItCurrent) {
    StartWithToDo({{"a"}, {"b"}});
    ShowTab();
    const QRect row1 = tray->List3->visualItemRect(tray->List3->item(1));
    QTest::mouseClick(tray->List3->viewport(), Qt::LeftButton, {}, row1.center());
    Settle();
    EXPECT_EQ(tray->List3->ListIndex(), 1);
    EXPECT_EQ(tab()->Text1->Text(), "b");
    EXPECT_EQ(List(), Plain({"a", "b"}));
    Focus(tab()->Text1);
    const QRect row0 = tray->List3->visualItemRect(tray->List3->item(0));
    QTest::mouseClick(tray->List3->viewport(), Qt::LeftButton, {}, QPoint(row0.left() + 10, row0.center().y()));
    Settle();
    EXPECT_EQ(List(), (std::vector<Entry>{{"a", true}, {"b"}}));
    EXPECT_EQ(tray->List3->ListIndex(), 0);
    EXPECT_EQ(tab()->Text1->Text(), "a");
    EXPECT_TRUE(tab()->UpDown1->isEnabled());
}

// ---- moves ----

TEST_F(ToDoTabTest, ArrowsMoveTheCurrentEntryWithItsMarkAndStopAtTheEnds) {
    StartWithToDo({{"a"}, {"b", true}, {"c"}});
    ShowTab();
    Focus(tray->List3);
    Current(1);
    tab()->UpDown1Down->click();
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"c"}, {"b", true}}));
    EXPECT_EQ(tray->List3->ListIndex(), 2);
    EXPECT_EQ(File(), List());
    tab()->UpDown1Down->click();
    EXPECT_EQ(List(), (std::vector<Entry>{{"a"}, {"c"}, {"b", true}})) << "the last entry goes no further";
    tab()->UpDown1Up->click();
    tab()->UpDown1Up->click();
    EXPECT_EQ(List(), (std::vector<Entry>{{"b", true}, {"a"}, {"c"}})) << "repeated clicks move it further";
    EXPECT_EQ(tray->List3->ListIndex(), 0);
    tab()->UpDown1Up->click();
    EXPECT_EQ(List(), (std::vector<Entry>{{"b", true}, {"a"}, {"c"}}));
    EXPECT_TRUE(tray->List3->hasFocus()) << "the arrows leave the focus in the list";
}

struct KeyMoveCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int from;
    QStringList after;
    int current;
};

void PrintTo(const KeyMoveCase& c, std::ostream* os) { *os << c.name; }

class ToDoKeyMoves : public ToDoTabTest, public ::testing::WithParamInterface<KeyMoveCase> {};

TEST_P(ToDoKeyMoves, MoveTheCurrentEntryAndKeepItCurrent) {
    const KeyMoveCase& c = GetParam();
    StartWithToDo({{"a"}, {"b"}, {"c", true}, {"d"}});
    ShowTab();
    Focus(tray->List3);
    Current(c.from);
    PressIn(tray->List3, c.key, c.modifiers);
    QStringList texts;
    for (const Entry& e : List()) texts << e.text;
    EXPECT_EQ(texts, c.after);
    EXPECT_EQ(tray->List3->ListIndex(), c.current);
    const int marked = int(texts.indexOf("c"));
    EXPECT_TRUE(tray->List3->Checked(marked)) << "the mark goes with its entry";
}

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
INSTANTIATE_TEST_SUITE_P(
    ToDo, ToDoKeyMoves,
    ::testing::Values(KeyMoveCase{"CtrlUp", Qt::Key_Up, kCtrl, 2, {"a", "c", "b", "d"}, 1},
                      KeyMoveCase{"CtrlLeft", Qt::Key_Left, kCtrl, 2, {"a", "c", "b", "d"}, 1},
                      KeyMoveCase{"CtrlDown", Qt::Key_Down, kCtrl, 2, {"a", "b", "d", "c"}, 3},
                      KeyMoveCase{"CtrlRight", Qt::Key_Right, kCtrl, 1, {"a", "c", "b", "d"}, 2},
                      KeyMoveCase{"CtrlHome", Qt::Key_Home, kCtrl, 2, {"c", "a", "b", "d"}, 0},
                      KeyMoveCase{"CtrlEnd", Qt::Key_End, kCtrl, 2, {"a", "b", "d", "c"}, 3},
                      KeyMoveCase{"CtrlHomeOnTheFirst", Qt::Key_Home, kCtrl, 0, {"a", "b", "c", "d"}, 0},
                      KeyMoveCase{"CtrlEndOnTheLast", Qt::Key_End, kCtrl, 3, {"a", "b", "c", "d"}, 3},
                      KeyMoveCase{"CtrlUpOnTheFirst", Qt::Key_Up, kCtrl, 0, {"a", "b", "c", "d"}, 0},
                      KeyMoveCase{"CtrlShiftUpMovesNothing", Qt::Key_Up, kCtrl | Qt::ShiftModifier, 2,
                                  {"a", "b", "c", "d"}, 1},
                      KeyMoveCase{"PlainDownOnlyMovesTheCursor", Qt::Key_Down, Qt::NoModifier, 1, {"a", "b", "c", "d"},
                                  2},
                      KeyMoveCase{"PlainLeftMovesUpAsInAListBox", Qt::Key_Left, Qt::NoModifier, 1,
                                  {"a", "b", "c", "d"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToDoTabTest, MovesScrollByTheTopRowRule) {
    StartWithToDo(Plain(Numbered(40)));
    ShowTab();
    Focus(tray->List3);
    const int visible = tray->List3->viewport()->height() / tray->List3->sizeHintForRow(0);
    ASSERT_GE(visible, 11) << "the list must show at least 11 rows for this test";
    tab()->SetTopIndex(5);
    ASSERT_EQ(tab()->TopIndex(), 5);

    Current(14);  // 9 rows below the top: no scroll
    tab()->UpDown1Down->click();
    EXPECT_EQ(tab()->TopIndex(), 5);
    tab()->UpDown1Down->click();  // now 10 rows below: one row down
    EXPECT_EQ(tab()->TopIndex(), 6);
    EXPECT_EQ(tray->List3->List(16), "task 14");

    Current(7);  // the row below the top: one row up
    tab()->UpDown1Up->click();
    EXPECT_EQ(tab()->TopIndex(), 5);
    Current(8);  // three rows below the top: no scroll
    tab()->UpDown1Up->click();
    EXPECT_EQ(tab()->TopIndex(), 5);
    tab()->SetTopIndex(0);
    Current(1);
    tab()->UpDown1Up->click();
    EXPECT_EQ(tab()->TopIndex(), 0) << "never above the first entry";
}

// ---- the status label and the field ----

TEST_F(ToDoTabTest, StatusLabelFollowsTheFocusAndItsFirstCaptionClearsItsToolTip) {
    StartWithToDo({{"abc"}});
    EXPECT_EQ(tab()->Label12->toolTip(), "Length of ToDo-List entry");
    EXPECT_FALSE(StatusShown());
    ShowTab();
    Focus(tray->List3);
    EXPECT_FALSE(StatusShown()) << "no current entry";
    Current(0);
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(Status(), "L: 3");
    EXPECT_EQ(tab()->Label12->toolTip(), "");
    Focus(tab()->Text1);
    EXPECT_TRUE(StatusShown());
    Focus(tab()->Command5);
    EXPECT_FALSE(StatusShown());
    Current(-1);
    EXPECT_FALSE(StatusShown());
    EXPECT_FALSE(tab()->UpDown1->isEnabled());
    EXPECT_EQ(tab()->Command2->text(), "Add Entry");
}

TEST_F(ToDoTabTest, AnEntryAddedAndCheckedSurvivesARestart) {
    StartWithToDo({});
    Type("water the plants");
    tab()->Command2->click();
    tray->List3->SetChecked(0, true);
    tray->MinimizeAndSave();
    Reset();
    Start();
    EXPECT_EQ(List(), (std::vector<Entry>{{"water the plants", true}}));
    EXPECT_EQ(tray->List3->ListIndex(), -1);
    EXPECT_FALSE(tab()->Command2->isEnabled());
}

}  // namespace
