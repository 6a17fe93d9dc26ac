// The "Pad" tab as a user works it: Add and Update, Get, Clear, Delete, the keys and arrows that move
// entries, drag and drop, and using an entry as a clipboard text or a script.
#include <QSignalSpy>

#include "forms/updown.h"
#include "lists/cliptab.h"
#include "lists/padscript.h"
#include "lists/padtab.h"
#include "lists/rot47.h"
#include "platform/keysender.h"
#include "support/trayfixture.h"

using namespace trayfixture;
using lists::ListEntry;
using lists::ListKind;

namespace {

std::vector<ListEntry> Named(const QStringList& names, const QStringList& texts) {
    std::vector<ListEntry> entries;
    for (qsizetype i = 0; i < names.size(); ++i) entries.push_back({names[i], texts[i], false});
    return entries;
}

// Entries "n0".."n<count-1>" with texts "t0"...
std::vector<ListEntry> Numbered(int count) {
    std::vector<ListEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({QStringLiteral("n%1").arg(i), QStringLiteral("t%1").arg(i), false});
    return entries;
}

QStringList NumberedTexts(std::initializer_list<int> order) {
    QStringList t;
    for (int i : order) t << QStringLiteral("t%1").arg(i);
    return t;
}

const QString kFullListQuestion = QStringLiteral(
    "Sorry, but you have reached the maximum number of Pad-List entries. You have to delete some entries or increase "
    "the maximum number of entries in the \"Settings...\" menu before you proceed.\n\rWould you like to delete the "
    "oldest entry now?");

class PadTabTest : public TrayTest {
protected:
    void SetUp() override {
        TrayTest::SetUp();
        keys = std::make_shared<platform::RecordingKeySender>();
        platform::SetKeySender(keys);
    }
    void TearDown() override {
        platform::SetKeySender(nullptr);
        TrayTest::TearDown();
    }

    lists::PadTab* tab() const { return tray->padTab; }
    QString PadStatus() const { return tab()->Label13->Caption(); }
    bool PadStatusShown() const {
        const bool shown = !tab()->Label13->isHidden();
        EXPECT_EQ(!tab()->Line6->isHidden(), shown) << "Line6 goes with Label13";
        EXPECT_EQ(!tab()->Line7->isHidden(), shown) << "Line7 goes with Label13";
        return shown;
    }
    // The Pad tab on the screen with the Pad-List holding `pads`.
    void OpenWith(const std::vector<ListEntry>& pads) {
        StartWith({}, pads);
        tray->SSTab1->setCurrentWidget(tab());
        ShowWindow();
    }
    void Select(std::initializer_list<int> rows, int current) {
        tray->ClearList1();
        for (int r : rows) tray->List1->SetSelected(r, true);
        tray->List1->SetListIndex(current);
    }
    void PressInList(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(tray->List1, key, modifiers);
        Settle();
    }
    bool Hidden() const { return tray->WindowState() == forms::WindowState::Minimized && !tray->isVisible(); }
    QString FileOrder() const { return FileTexts(PadFile(), ListKind::Pad).join(','); }

    std::shared_ptr<platform::RecordingKeySender> keys;
};

// ---- Add and Update ----

TEST_F(PadTabTest, AddWithAnEmptyNameStoresNoNameAtTheTopAndKeepsSayingAdded) {
    OpenWith(Numbered(2));
    Focus(tab()->Text101);
    tray->Text101->SetText(QStringLiteral("new text"));
    tab()->Command101->click();
    Settle();
    EXPECT_EQ(PadNames(), (QStringList{"[No Name]", "n0", "n1"}));
    EXPECT_EQ(Pads(), (QStringList{"new text", "t0", "t1"}));
    EXPECT_EQ(FileNames(PadFile()), PadNames());
    EXPECT_EQ(tray->Text3->Text(), "");
    EXPECT_EQ(tray->Text101->Text(), "");
    EXPECT_TRUE(tray->Text3->hasFocus());
    EXPECT_EQ(PadStatus(), "Added") << "the focus gain of Text3 keeps the word";
    EXPECT_TRUE(PadStatusShown());
    EXPECT_EQ(tray->KeepStatusWordFlag, "");
}

TEST_F(PadTabTest, UpdateToAnotherEntrysTextLeavesOneEntryAtTheEditedPlace) {
    struct Case {
        const char* name;
        QString typedName;
        int edited;
        QStringList names;
    };
    // Entries a b c d with texts A B C D; entry `edited` gets text "D".
    const Case cases[] = {
        {"named edit keeps its name", "mine", 1, {"a", "mine", "c"}},
        {"unnamed edit takes the other's name", "", 1, {"a", "d", "c"}},
        {"[No Name] takes the other's name", "[No Name]", 0, {"d", "b", "c"}},
        // Entry 2 of a b c d removed, then d: the place 2 is now the end.
        {"the edited place past the end goes last", "x", 2, {"a", "b", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        OpenWith(Named({"a", "b", "c", "d"}, {"A", "B", "C", "D"}));
        Select({c.edited}, c.edited);
        EXPECT_EQ(tab()->Command101->text(), "Update");
        tray->Text3->SetText(c.typedName);
        tray->Text101->SetText(QStringLiteral("D"));
        tab()->Command101->click();
        Settle();
        EXPECT_EQ(PadNames(), c.names);
        EXPECT_EQ(Pads().size(), 3);
        EXPECT_EQ(Pads().count("D"), 1);
        EXPECT_EQ(PadStatus(), "Updated");
        EXPECT_EQ(FileNames(PadFile()), c.names);
    }
}

TEST_F(PadTabTest, AFullListAsksNoAddsNothingAndStillWritesTheFileYesDropsTheLast) {
    Set("PermEntriesMax", "2");
    for (const int answer : {int(platform::vbNo), int(platform::vbYes)}) {
        SCOPED_TRACE(answer == platform::vbYes ? "Yes" : "No");
        Reset();
        WriteUserFiles({}, Numbered(3));
        WriteListFile(PadFile(), ListKind::Pad, Numbered(3), "#####");
        Start();
        tray->Text3->SetText(QStringLiteral("new"));
        tray->Text101->SetText(QStringLiteral("fresh"));
        answers = {answer};
        tab()->Command101->click();
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, kFullListQuestion);
        EXPECT_EQ(shown[0].style, 68);
        EXPECT_EQ(shown[0].title, "Too many Pad-List entries");
        EXPECT_TRUE(WrittenByProgram(PadFile()));
        if (answer == platform::vbNo) {
            EXPECT_EQ(Pads(), NumberedTexts({0, 1, 2}));
            EXPECT_EQ(tray->Text101->Text(), "fresh");
            EXPECT_EQ(tray->Text3->Text(), "new");
        } else {
            EXPECT_EQ(Pads(), (QStringList{"fresh", "t0", "t1"}));
        }
    }
}

TEST_F(PadTabTest, AddAndAddToPadTakeTheListSizeAsTheFileReaderDoes) {
    // Sizes from outside the settings dialog: "0" counts as the default (50 entries), a huge one as
    // the 101 slots.
    struct Case {
        const char* size;
        int entries;
    };
    for (const Case c : {Case{"0", 50}, Case{"1e300", 101}}) {
        for (const bool fromClipTab : {false, true}) {
            SCOPED_TRACE(std::string(c.size) + (fromClipTab ? ", Add to Pad" : ", Add"));
            Reset();
            Set("PermEntriesMax", c.size);
            StartWith({"A", "from clip"}, Numbered(c.entries));
            ASSERT_EQ(Pads().size(), c.entries);
            answers = {int(platform::vbYes)};
            if (fromClipTab) {
                tray->List2->SetListIndex(1);
                tray->clipTab->Command001->click();
            } else {
                tray->Text101->SetText(QStringLiteral("from clip"));
                tab()->Command101->click();
            }
            const auto shown = TakeMessages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, "Too many Pad-List entries");
            EXPECT_EQ(Pads().size(), c.entries) << "the last entry made room";
            EXPECT_EQ(Pads().first(), "from clip");
            EXPECT_EQ(FileTexts(PadFile(), ListKind::Pad), Pads());
        }
    }
}

TEST_F(PadTabTest, ANamePastedWithLineBreaksIsStoredOnOneLine) {
    OpenWith({});
    Focus(tray->Text3);
    Copy(QStringLiteral("first\r\nsecond\nthird"));
    tray->Text3->paste();
    EXPECT_EQ(tray->Text3->Text(), "first second third");
    tray->Text101->SetText(QStringLiteral("text"));
    tab()->Command101->click();
    EXPECT_EQ(FileNames(PadFile()), QStringList{"first second third"});
    EXPECT_EQ(FileOrder(), "text");
}

TEST_F(PadTabTest, AFullFileOf100LongEntriesLoadsEditsAndSavesWhole) {
    Set("PermEntriesMax", "99");
    std::vector<ListEntry> entries;
    for (int i = 0; i < 100; ++i)
        entries.push_back({QStringLiteral("n%1").arg(i), QString(32000, QChar(u'a' + i % 26)), false});
    OpenWith(entries);
    ASSERT_EQ(Pads().size(), 100);
    Select({57}, 57);
    EXPECT_EQ(tray->Text101->Len(), 32000);
    tray->Text101->SetText(QString(32005, QChar(u'Ж')));
    tab()->Command101->click();
    EXPECT_TRUE(TakeMessages().empty()) << "an update of a full list never asks";
    const QStringList texts = FileTexts(PadFile(), ListKind::Pad);
    ASSERT_EQ(texts.size(), 100);
    EXPECT_EQ(texts[57], QString(32000, QChar(u'Ж')));
    for (int i : {0, 56, 58, 99}) EXPECT_EQ(texts[i], entries[size_t(i)].text) << i;
    EXPECT_EQ(FileNames(PadFile())[57], "n57");
}

TEST_F(PadTabTest, AnUpdateOfAFullListNeverAsks) {
    Set("PermEntriesMax", "2");
    OpenWith(Numbered(3));
    Select({1}, 1);
    tray->Text101->SetText(QStringLiteral("changed"));
    tab()->Command101->click();
    EXPECT_EQ(Pads(), NumberedTexts({0}) + QStringList{"changed"} + NumberedTexts({2}));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PadTabTest, TheFieldsSayWhatTheButtonsDo) {
    OpenWith(Numbered(2));
    EXPECT_FALSE(tab()->Command101->isEnabled());
    EXPECT_FALSE(tab()->Command102->isEnabled());
    for (const QString text : {"{SCRIPT}abc", "{script}", "{ScRiPt}x"}) {
        tray->Text101->SetText(text);
        EXPECT_EQ(tab()->Command102->text(), "Script") << text.toStdString();
        EXPECT_EQ(tab()->Command102->toolTip(), "Execute the current Script entry");
        EXPECT_EQ(tab()->Command102->icon().cacheKey(), tab()->Image4.cacheKey());
    }
    tray->Text101->SetText(QStringLiteral(" {SCRIPT}"));
    EXPECT_EQ(tab()->Command102->text(), "Insert");
    EXPECT_EQ(tab()->Command102->toolTip(), "Use the current text as clipboard entry");
    EXPECT_EQ(tab()->Command102->icon().cacheKey(), tab()->Image3.cacheKey());
    EXPECT_TRUE(tab()->Command101->isEnabled());
    tray->Text101->SetText(QString(40000, QLatin1Char('x')));
    EXPECT_EQ(tray->Text101->Len(), 32000);
    EXPECT_EQ(PadStatus(), "L: 32000");
    EXPECT_TRUE(tab()->Label13->toolTip().isEmpty()) << "the first caption change removes the tool tip";
}

// ---- Get, Clear, Delete ----

TEST_F(PadTabTest, GetAndClearFillOrEmptyTheFieldsAndKeepTheirWord) {
    OpenWith(Numbered(2));
    Select({0}, 0);
    Copy(QStringLiteral("from the board"));
    tab()->Command103->click();
    Settle();
    EXPECT_EQ(tray->Text101->Text(), "from the board");
    EXPECT_EQ(tray->Text3->Text(), "");
    EXPECT_EQ(tab()->Command101->text(), "Add");
    EXPECT_EQ(tray->List1->ListIndex(), -1);
    EXPECT_TRUE(tray->Text3->hasFocus());
    EXPECT_EQ(PadStatus(), "Got Entry");

    tab()->Command104->click();
    Settle();
    EXPECT_EQ(tray->Text101->Text(), "");
    EXPECT_FALSE(tab()->Command101->isEnabled());
    EXPECT_FALSE(tab()->Command102->isEnabled());
    EXPECT_EQ(PadStatus(), "Cleared");
    EXPECT_TRUE(PadStatusShown());
}

TEST_F(PadTabTest, DeleteRemovesTheSelectedRows) {
    OpenWith(Numbered(5));
    Select({1, 3, 4}, 3);
    tab()->Command105->click();
    EXPECT_EQ(Pads(), NumberedTexts({0, 2}));
    EXPECT_EQ(FileOrder(), "t0,t2");
    EXPECT_EQ(PadStatus(), "Deleted");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PadTabTest, DeleteWithNothingSelectedWritesTheFileThenAsksAndYesEmptiesTheList) {
    WriteUserFiles({}, Numbered(3));
    WriteListFile(PadFile(), ListKind::Pad, Numbered(3), "#####");
    Start();
    onMessage = [](const Message&) { EXPECT_TRUE(WrittenByProgram(PadFile())) << "written before the question"; };
    answers = {platform::vbYes};
    tab()->Command105->click();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You haven't selected any entries to delete. Do you want to delete ALL entries?");
    EXPECT_EQ(shown[0].style, 68);
    EXPECT_EQ(shown[0].title, "No entries selected");
    EXPECT_EQ(Pads(), QStringList{});
    EXPECT_EQ(FileOrder(), "");
    EXPECT_EQ(PadStatus(), "Deleted");
}

TEST_F(PadTabTest, DelWithNothingSelectedAsksTwiceByAskDelKey) {
    for (const QString ask : {"1", "2"}) {
        SCOPED_TRACE("AskDelKey = " + ask.toStdString());
        Reset();
        Set("AskDelKey", ask);
        OpenWith(Numbered(2));
        Focus(tray->List1);
        answers = {platform::vbYes, platform::vbNo};
        PressInList(Qt::Key_Delete);
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), ask == "1" ? 2u : 1u);
        if (ask == "1") {
            EXPECT_EQ(shown[0].title, "Delete selected entries?");
        }
        EXPECT_EQ(shown.back().title, "No entries selected");
        EXPECT_EQ(Pads().size(), ask == "1" ? 2 : 0) << "the second answer decides";
        answers.clear();
    }
}

// ---- the list: selection, moving entries ----

TEST_F(PadTabTest, SelectingTwoEntriesEmptiesTheFieldsAndShowsTheSum) {
    OpenWith(Named({"a", "b", "c"}, {"xx", "yyy", "z"}));
    Focus(tray->List1);
    Select({0, 1}, 1);
    EXPECT_EQ(tray->Text3->Text(), "");
    EXPECT_EQ(tray->Text101->Text(), "");
    EXPECT_EQ(tab()->Command101->text(), "Add");
    EXPECT_EQ(PadStatus(), "L: 5");
    EXPECT_FALSE(tab()->UpDown2->isEnabled());
    Select({2}, 2);
    EXPECT_EQ(tray->Text3->Text(), "c");
    EXPECT_EQ(tray->Text101->Text(), "z");
    EXPECT_EQ(tab()->Command101->text(), "Update");
    EXPECT_TRUE(tab()->UpDown2->isEnabled());
}

TEST_F(PadTabTest, CtrlKeysMoveTheEntryAndDoNothingAtTheEdges) {
    struct Case {
        const char* name;
        Qt::Key key;
        int from;
        QString order;   // of the texts afterwards
        bool written;
    };
    const Case cases[] = {
        {"Ctrl+Home on the first", Qt::Key_Home, 0, "t0,t1,t2,t3,t4", false},
        {"Ctrl+End on the last", Qt::Key_End, 4, "t0,t1,t2,t3,t4", false},
        {"Ctrl+Up on the first", Qt::Key_Up, 0, "t0,t1,t2,t3,t4", false},
        {"Ctrl+Down on the last", Qt::Key_Down, 4, "t0,t1,t2,t3,t4", false},
        {"Ctrl+Home", Qt::Key_Home, 3, "t3,t0,t1,t2,t4", true},
        {"Ctrl+End", Qt::Key_End, 1, "t0,t2,t3,t4,t1", true},
        {"Ctrl+Up", Qt::Key_Up, 2, "t0,t2,t1,t3,t4", true},
        {"Ctrl+Left", Qt::Key_Left, 2, "t0,t2,t1,t3,t4", true},
        {"Ctrl+Down", Qt::Key_Down, 2, "t0,t1,t3,t2,t4", true},
        {"Ctrl+Right", Qt::Key_Right, 2, "t0,t1,t3,t2,t4", true},
        {"Ctrl+Page Down 3 rows from the end", Qt::Key_PageDown, 1, "t0,t2,t3,t4,t1", true},
        {"Ctrl+Page Up near the top", Qt::Key_PageUp, 3, "t3,t0,t1,t2,t4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WriteUserFiles({}, Numbered(5));
        WriteListFile(PadFile(), ListKind::Pad, Numbered(5), "#####");
        Start();
        tray->SSTab1->setCurrentWidget(tab());
        ShowWindow();
        Focus(tray->List1);
        Select({c.from}, c.from);
        PressInList(c.key, Qt::ControlModifier);
        EXPECT_EQ(Pads().join(','), c.order);
        EXPECT_EQ(WrittenByProgram(PadFile()), c.written);
        if (c.written) {
            const int at = int(Pads().indexOf(QStringLiteral("t%1").arg(c.from)));
            EXPECT_TRUE(tray->List1->Selected(at)) << "the moved entry keeps its mark";
        }
    }
}

TEST_F(PadTabTest, CtrlKeysDoNothingWhileTheArrowsAreDisabled) {
    OpenWith(Numbered(4));
    Focus(tray->List1);
    Select({1, 2}, 2);  // two selected: the arrows are off
    PressInList(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Pads(), NumberedTexts({0, 1, 2, 3}));
}

TEST_F(PadTabTest, TheDownArrowScrollsOnlyFromSixRowsBelowTheTop) {
    for (const int below : {5, 6}) {
        SCOPED_TRACE(below);
        Reset();
        OpenWith(Numbered(40));
        Focus(tray->List1);
        tray->List1->SetTopIndex(10);
        ASSERT_EQ(tray->List1->TopIndex(), 10);
        Select({10 + below}, 10 + below);
        emit tab()->UpDown2->DownClick();
        EXPECT_EQ(tray->List1->TopIndex(), below == 6 ? 11 : 10);
        EXPECT_EQ(tray->List1->ListIndex(), 11 + below);
        EXPECT_EQ(Pads()[11 + below], QStringLiteral("t%1").arg(10 + below));
        EXPECT_TRUE(tray->List1->hasFocus()) << "the arrows leave the focus on the list";
    }
    // The up arrow scrolls from one row below the top, not from two.
    for (const int below : {1, 2}) {
        tray->List1->SetTopIndex(10);
        Select({10 + below}, 10 + below);
        emit tab()->UpDown2->UpClick();
        EXPECT_EQ(tray->List1->TopIndex(), below == 1 ? 9 : 10) << below << " rows below the top";
    }
}

// ---- drag and drop ----

TEST_F(PadTabTest, ADropAddsANewTextOrMovesTheEntryThatHoldsIt) {
    OpenWith(Named({"a", "b", "c"}, {"A", "B", "C"}));
    emit tray->List1->OLEDragDrop(QStringLiteral("C"));
    EXPECT_EQ(PadNames(), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(Pads(), (QStringList{"C", "A", "B"}));
    emit tray->List1->OLEDragDrop(QStringLiteral("new"));
    EXPECT_EQ(PadNames(), (QStringList{"[No Name]", "c", "a", "b"}));
    EXPECT_EQ(FileNames(PadFile()), PadNames());
}

TEST_F(PadTabTest, DraggingThreeRowsGivesTheirTextsJoinedByCrLf) {
    OpenWith(Named({"a", "b", "c", "d"}, {"A", "B\r\nb", "C", "D"}));
    Select({3, 0, 1}, 3);
    QString dragged = QStringLiteral("names");
    emit tray->List1->OLEStartDrag(dragged);
    EXPECT_EQ(dragged, "A\r\nB\r\nb\r\nD");
}

// ---- using an entry ----

TEST_F(PadTabTest, UsingAPlainEntryPutsItOnTheClipboardAndThePollRecordsIt) {
    for (const QString lastSort : {"1", "2"}) {
        SCOPED_TRACE("LastSort = " + lastSort.toStdString());
        Reset();
        Set("LastSort", lastSort);
        WriteUserFiles({"old clip"}, Named({"a", "b", "c"}, {"A", "B", "C"}));
        WriteListFile(PadFile(), ListKind::Pad, Named({"a", "b", "c"}, {"A", "B", "C"}), "#####");
        Start();
        tray->List1->SetListIndex(2);
        tab()->UsePadEntry();
        EXPECT_EQ(Board(), "C");
        EXPECT_TRUE(tray->Timer1->Enabled());
        if (lastSort == "1") {
            EXPECT_EQ(PadNames(), (QStringList{"c", "a", "b"}));
            EXPECT_EQ(FileNames(PadFile()), PadNames());
            EXPECT_EQ(tray->List1->ListIndex(), 0);
            EXPECT_TRUE(tray->List1->Selected(0));
            EXPECT_EQ(PadStatus(), "Inserted");
        } else {
            EXPECT_EQ(PadNames(), (QStringList{"a", "b", "c"}));
            EXPECT_FALSE(WrittenByProgram(PadFile()));
            EXPECT_EQ(tray->List1->ListIndex(), 2);
            EXPECT_TRUE(tray->List1->Selected(2));
            EXPECT_EQ(PadStatus(), "L: 1") << "no status word, the length from the list's Click";
        }
        EXPECT_EQ(tray->Text101->Text(), "C");
        Tick();
        EXPECT_EQ(Clips(), (QStringList{"C", "old clip"}));
    }
}

TEST_F(PadTabTest, InsertFromTheFieldsMovesTheEntryWithTheTextOnlyByLastSort) {
    Set("LastSort", "1");
    OpenWith(Numbered(6));
    tray->Text101->SetText(QStringLiteral("no entry has this"));
    tab()->Command102->click();
    EXPECT_EQ(Board(), "no entry has this");
    EXPECT_EQ(Pads(), NumberedTexts({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(PadStatus(), "Inserted");

    tray->Text101->SetText(QStringLiteral("t4"));
    tray->Text3->SetText(QStringLiteral("x"));
    tab()->Command102->click();
    EXPECT_EQ(Pads(), NumberedTexts({4, 0, 1, 2, 3, 5}));
    EXPECT_EQ(PadNames()[0], "x");
    EXPECT_EQ(FileNames(PadFile())[0], "x");
}

TEST_F(PadTabTest, EnterInTheListWithAnEmptyFieldEmptiesTheClipboard) {
    OpenWith(Numbered(2));
    Copy(QStringLiteral("something"));
    Focus(tray->List1);
    PressInList(Qt::Key_Return);
    EXPECT_EQ(Board(), "");
    EXPECT_EQ(PadStatus(), "Inserted");
}

TEST_F(PadTabTest, MinimizeHidesTheWindowAfterAPlainEntryOnlyWhenAsked) {
    for (const QString minimize : {"1", "2"}) {
        SCOPED_TRACE("Minimize = " + minimize.toStdString());
        Reset();
        Set("Minimize", minimize);
        OpenWith(Numbered(2));
        tray->List1->SetListIndex(0);
        tab()->UsePadEntry();
        EXPECT_EQ(Hidden(), minimize == "1");
    }
}

TEST_F(PadTabTest, AScriptEntryHidesTheWindowAndTypesTheRestOfItsText) {
    Set("LastSort", "1");
    OpenWith(Named({"a", "s"}, {"A", "{Script}ab{ENTER}"}));
    tray->List1->SetListIndex(1);
    tab()->UsePadEntry();
    EXPECT_TRUE(Hidden());
    ASSERT_EQ(keys->sent.size(), 1u);
    EXPECT_EQ(keys->sent[0], platform::ParseKeyString(QStringLiteral("ab{ENTER}")).events);
    EXPECT_EQ(keys->targets[0], platform::KeyTarget::OtherProgram) << "never into the program's own window";
    EXPECT_EQ(Board(), "") << "a script never goes on the clipboard";
    EXPECT_EQ(PadNames(), (QStringList{"s", "a"}));
    EXPECT_EQ(PadStatus(), "Executed");
    EXPECT_TRUE(TakeMessages().empty());

    // "{SCRIPT}" alone types nothing, and that is no error.
    tray->Text101->SetText(QStringLiteral("{SCRIPT}"));
    tab()->Command102->click();
    ASSERT_EQ(keys->sent.size(), 2u);
    EXPECT_TRUE(keys->sent[1].empty());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PadTabTest, AScriptThatCannotBeSentBringsTheWindowBackWithTheScriptError) {
    struct Case {
        const char* name;
        QString text;
        bool senderFails;
    };
    const Case cases[] = {{"syntax error", "{SCRIPT}ab{NOKEY}", false}, {"no key can be sent", "{SCRIPT}ab", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        keys->sent.clear();
        keys->fail = c.senderFails;
        Set("LastSort", "1");
        OpenWith(Named({"a", "s"}, {"A", c.text}));
        tray->List1->SetListIndex(1);
        bool hiddenWhenAsked = true;
        onMessage = [&](const Message&) { hiddenWhenAsked = !tray->isVisible(); };
        tab()->UsePadEntry();
        EXPECT_EQ(keys->sent.size(), c.senderFails ? 1u : 0u) << "a string with an error sends nothing";
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Sorry, an error occured while executing the script. Please check your syntax "
                                 "(listed in the StartHelp) and try again!");
        EXPECT_EQ(shown[0].style, 16);
        EXPECT_EQ(shown[0].title, "Vellumax Script Error");
        EXPECT_FALSE(hiddenWhenAsked) << "the window is back when the message shows";
        EXPECT_EQ(tray->WindowState(), forms::WindowState::Normal);
        EXPECT_EQ(PadNames(), (QStringList{"s", "a"})) << "the LastSort move stays";
        EXPECT_EQ(PadStatus(), "Executed");
        onMessage = nullptr;
    }
    keys->fail = false;
}

TEST_F(PadTabTest, UseWithoutACurrentEntryDoesNothing) {
    OpenWith(Numbered(2));
    Copy(QStringLiteral("keep"));
    tab()->UsePadEntry();
    EXPECT_EQ(Board(), "keep");
    EXPECT_TRUE(tray->isVisible());
}

// ---- ROT47 ----

TEST(Rot47, TurnsThePrintableAsciiRangeAndLeavesTheRest) {
    EXPECT_EQ(lists::ApplyRot47(QStringLiteral("Hello, World! ~")), "w6==@[ (@C=5P O");
    const QString mixed = QStringLiteral("a b\tc\r\nd é € Ж 😀 ~!");
    EXPECT_EQ(lists::ApplyRot47(lists::ApplyRot47(mixed)), mixed);
    EXPECT_EQ(lists::ApplyRot47(QStringLiteral(" \t\r\né€")), " \t\r\né€");
}

TEST_F(PadTabTest, DoubleClickOnTheStatusLabelAppliesRot47ByTheSetting) {
    for (const QString rot : {"0", "1"}) {
        SCOPED_TRACE("ROT47 = " + rot.toStdString());
        Reset();
        Set("ROT47", rot);
        OpenWith({});
        tray->Text101->SetText(QStringLiteral("secret"));
        emit tab()->Label13->DblClick();
        EXPECT_EQ(tray->Text101->Text(), rot == "1" ? "D64C6E" : "secret");
        emit tab()->Label13->DblClick();
        EXPECT_EQ(tray->Text101->Text(), "secret");
    }
}

TEST(PadScript, TheMarkInAnyCaseAndTheKeysAfterIt) {
    EXPECT_TRUE(lists::IsPadScript(QStringLiteral("{Script}abc")));
    EXPECT_EQ(lists::ScriptKeys(QStringLiteral("{Script}abc")), "abc");
    EXPECT_TRUE(lists::IsPadScript(QStringLiteral("{SCRIPT}")));
    EXPECT_EQ(lists::ScriptKeys(QStringLiteral("{SCRIPT}")), "");
    EXPECT_FALSE(lists::IsPadScript(QStringLiteral("{SCRIPT")));
}

}  // namespace
