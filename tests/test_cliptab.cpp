// The "Clip" tab as a user works it: the buttons, the keys of the Clip-List, the current-clip
// field, drops, the status label's tool tip and the address cut.
#include <QScrollBar>

#include "support/trayfixture.h"
#include "traymenu/traymenu.h"

using namespace trayfixture;
using lists::ListEntry;
using lists::ListKind;

namespace {

const QStringList kAtoE{"A", "B", "C", "D", "E"};

class ClipTabTest : public TrayTest {
protected:
    lists::ClipTab* tab() const { return tray->clipTab; }
    bool Hidden() const { return tray->WindowState() == forms::WindowState::Minimized && !tray->isVisible(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(tray->List2, Qt::Key(key), modifiers);
        Settle();
    }
};

// ---- Clear Board ----

TEST_F(ClipTabTest, ClearBoardOnAnEmptyListLeavesOneEmptyRowAndKeepsSayingCleared) {
    StartWith({});
    ShowWindow();
    Focus(tray->List2);
    QTest::mouseClick(tab()->Command000, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Clips(), (QStringList{""}));
    EXPECT_EQ(Board(), "");
    EXPECT_TRUE(tray->Text0->hasFocus());
    EXPECT_EQ(Status(), "Cleared") << "the focus gain of Text0 keeps the word";
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(tray->KeepStatusWordFlag, "");
    EXPECT_EQ(ClipFileTexts(), (QStringList{""}));
    Tick();
    EXPECT_EQ(Clips(), (QStringList{""}));
}

TEST_F(ClipTabTest, ClearBoardEmptiesEntry0AloneAndHidesTheWindowOnlyWhenAsked) {
    for (const QString minimize : {"1", "2"}) {
        SCOPED_TRACE("Minimize = " + minimize.toStdString());
        Reset();
        Set("Minimize", minimize);
        StartWith({"A", "B", "C"});
        ShowWindow();
        tab()->Command000->click();
        Settle();
        EXPECT_EQ(Clips(), (QStringList{"", "B", "C"}));
        EXPECT_EQ(tray->Text0->Text(), "");
        EXPECT_EQ(Board(), "");
        EXPECT_EQ(tray->IconFlashState, -1);
        EXPECT_TRUE(tray->Timer1->Enabled());
        EXPECT_EQ(tray->List2->ListIndex(), -1);
        EXPECT_EQ(ClipFileTexts(), (QStringList{"", "B", "C"}));
        EXPECT_EQ(Hidden(), minimize == "1");
        Copy("N");
        Tick();
        EXPECT_EQ(Clips(), (QStringList{"N", "B", "C"})) << "the next clip drops the empty row";
    }
}

// ---- Add to Pad ----

TEST_F(ClipTabTest, AddToPadWithoutACurrentOrWithAnEmptyEntryOnlyTellsWhy) {
    WriteUserFiles({"", "B"});
    WriteListFile(PadFile(), ListKind::Pad, {{"p", "pad text", false}}, "#####");
    Start();
    tab()->Command001->click();
    tray->List2->SetListIndex(0);
    tab()->Command001->click();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "You haven't selected any entries to add.");
    EXPECT_EQ(shown[0].style, 64);
    EXPECT_EQ(shown[0].title, "No entries selected");
    EXPECT_EQ(shown[1].text, "The entry you've selected doesn't contain any data.");
    EXPECT_EQ(shown[1].style, 64);
    EXPECT_EQ(shown[1].title, "No Data");
    EXPECT_EQ(Pads(), (QStringList{"pad text"}));
    EXPECT_FALSE(WrittenByProgram(PadFile()));
}

TEST_F(ClipTabTest, AddToPadMovesAnEqualPadEntryToTheTopUnderNoName) {
    StartWith({"A", "hello"}, {{"Sig", "hello", false}, {"Other", "x", false}, {"Again", "hello", false}});
    tray->Text3->SetText("typed name");
    tray->KeepStatusWordFlag = "X";
    tray->List2->SetListIndex(1);
    tab()->Command001->click();
    // Of two equal Pad entries the last one is the one replaced.
    EXPECT_EQ(PadNames(), (QStringList{"[No Name]", "Sig", "Other"}));
    EXPECT_EQ(Pads(), (QStringList{"hello", "hello", "x"}));
    EXPECT_EQ(FileNames(PadFile()), PadNames());
    EXPECT_EQ(FileTexts(PadFile(), ListKind::Pad), Pads());
    EXPECT_EQ(Status(), "Added");
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(tray->List1->ListIndex(), -1);
    EXPECT_EQ(tray->Text101->Text(), "");
    EXPECT_EQ(tray->Text3->Text(), "typed name");
    EXPECT_EQ(tray->KeepStatusWordFlag, "");
    EXPECT_EQ(Clips(), (QStringList{"A", "hello"})) << "the Clip-List stays as it was";
}

TEST_F(ClipTabTest, AddToPadWithAFullPadListAsksAndAnyAnswerRewritesThePadFile) {
    const QString question =
        "Sorry, but you have reached the maximum number of Pad-List entries. You have to delete some entries or "
        "increase the maximum number of entries in the \"Settings...\" menu before you proceed.\n\rWould you like to "
        "delete the oldest entry now?";
    const std::vector<ListEntry> full{{"n0", "p0", false}, {"n1", "p1", false}, {"n2", "p2", false}};
    for (const int answer : {int(platform::vbNo), int(platform::vbYes)}) {
        SCOPED_TRACE(answer == platform::vbYes ? "Yes" : "No");
        Reset();
        Set("PermEntriesMax", "2");
        WriteUserFiles({"A", "B"});
        WriteListFile(PadFile(), ListKind::Pad, full, "#####");
        Start();
        tray->List2->SetListIndex(1);
        ASSERT_EQ(Status(), "L: 1");
        tray->KeepStatusWordFlag = "X";
        answers = {answer};
        tab()->Command001->click();
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, question);
        EXPECT_EQ(shown[0].style, 68);
        EXPECT_EQ(shown[0].title, "Too many Pad-List entries");
        EXPECT_TRUE(WrittenByProgram(PadFile()));
        EXPECT_EQ(tray->KeepStatusWordFlag, "");
        if (answer == platform::vbNo) {
            EXPECT_EQ(Pads(), (QStringList{"p0", "p1", "p2"}));
            EXPECT_EQ(Status(), "L: 1") << "the label is not changed";
        } else {
            EXPECT_EQ(Pads(), (QStringList{"B", "p0", "p1"}));
            EXPECT_EQ(PadNames(), (QStringList{"[No Name]", "n0", "n1"}));
            EXPECT_EQ(Status(), "Added");
        }
        EXPECT_EQ(FileTexts(PadFile(), ListKind::Pad), Pads());
    }
}

// ---- Delete Entry ----

TEST_F(ClipTabTest, DeleteEntryWithRows0And3EmptiesEntry0AndRemovesRow3) {
    for (const QString minimize : {"1", "2"}) {
        SCOPED_TRACE("Minimize = " + minimize.toStdString());
        Reset();
        Set("Minimize", minimize);
        StartWith(kAtoE);
        ShowWindow();
        tray->List2->SetSelected(0, true);
        tray->List2->SetSelected(3, true);
        tab()->Command003->click();
        EXPECT_EQ(Clips(), (QStringList{"", "B", "C", "E"}));
        EXPECT_EQ(Board(), "");
        EXPECT_EQ(tray->Text0->Text(), "");
        EXPECT_EQ(Status(), "Deleted");
        EXPECT_TRUE(StatusShown());
        EXPECT_EQ(tray->List2->SelCount(), 0);
        EXPECT_EQ(ClipFileTexts(), (QStringList{"", "B", "C", "E"}));
        EXPECT_EQ(Hidden(), minimize == "1");
        Tick();
        EXPECT_EQ(Clips().size(), 4);
    }
}

TEST_F(ClipTabTest, DeleteEntryWithNothingSelectedSavesFirstThenAsksAboutAll) {
    for (const int answer : {int(platform::vbNo), int(platform::vbYes)}) {
        SCOPED_TRACE(answer == platform::vbYes ? "Yes" : "No");
        Reset();
        Set("Minimize", "1");
        WriteUserFiles();
        WriteListFile(ClipFile(), ListKind::Clip, ClipEntriesOf({"A", "B", "C"}), "#####");
        Start();
        ShowWindow();
        bool savedBeforeAsking = false, pollOnDuringQuestion = false;
        onMessage = [&](const Message&) {
            savedBeforeAsking = WrittenByProgram(ClipFile());
            pollOnDuringQuestion = tray->Timer1->Enabled();
        };
        answers = {answer};
        tab()->Command003->click();
        onMessage = nullptr;
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "You haven't selected any entries to delete. Do you want to delete ALL entries?");
        EXPECT_EQ(shown[0].style, 68);
        EXPECT_EQ(shown[0].title, "No entries selected");
        EXPECT_TRUE(savedBeforeAsking);
        EXPECT_TRUE(pollOnDuringQuestion);
        EXPECT_TRUE(tray->Timer1->Enabled());
        if (answer == platform::vbNo) {
            EXPECT_EQ(Clips(), (QStringList{"A", "B", "C"}));
            EXPECT_EQ(Board(), "A");
            continue;
        }
        EXPECT_EQ(tray->List2->ListCount(), 0) << "no empty row 0 remains";
        for (const QString& slot : tray->ClipTexts) EXPECT_TRUE(slot.isEmpty());
        EXPECT_EQ(Board(), "");
        EXPECT_EQ(tray->Text0->Text(), "");
        EXPECT_EQ(Status(), "Deleted");
        EXPECT_TRUE(StatusShown());
        EXPECT_EQ(testenv::ReadFile(ClipFile()).size(), 84) << "an empty Clip-List";
        EXPECT_FALSE(Hidden()) << "deleting all does not minimise";
        Copy("new");
        Tick();
        EXPECT_EQ(Clips(), (QStringList{"new"}));
    }
}

TEST_F(ClipTabTest, TheDeleteKeyAsksByAskDelKey) {
    struct Case {
        const char* name;
        QString askDelKey;
        int selectedRow;  // -1: none
        std::deque<int> answers;
        QStringList titles;  // of the boxes shown, in order
        QStringList after;
    };
    const Case cases[] = {
        {"nothing selected asks twice", "1", -1, {platform::vbYes, platform::vbNo},
         {"Delete selected entries?", "No entries selected"}, {"A", "B", "C", "D"}},
        {"No keeps the entries", "1", 2, {platform::vbNo}, {"Delete selected entries?"}, {"A", "B", "C", "D"}},
        {"Yes deletes", "1", 2, {platform::vbYes}, {"Delete selected entries?"}, {"A", "B", "D"}},
        {"default asks", "", 2, {platform::vbYes}, {"Delete selected entries?"}, {"A", "B", "D"}},
        {"AskDelKey 2 deletes at once", "2", 2, {}, {}, {"A", "B", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Set("AskDelKey", c.askDelKey);
        StartWith({"A", "B", "C", "D"});
        ShowWindow();
        Focus(tray->List2);
        if (c.selectedRow >= 0) tray->List2->SetSelected(c.selectedRow, true);
        answers = c.answers;
        Press(Qt::Key_Delete);
        QStringList titles;
        for (const Message& m : TakeMessages()) {
            titles << m.title;
            if (m.title == "Delete selected entries?") {
                EXPECT_EQ(m.text, "Do you really want to delete the selected entries?");
                EXPECT_EQ(m.style, 36);
            }
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(Clips(), c.after);
    }
}

// ---- using an entry ----

TEST_F(ClipTabTest, UsingAnEntrySlidesOrExchangesByInsert) {
    struct Case {
        QString insert;
        QStringList before;
        QStringList after;
    };
    const Case cases[] = {
        {"2", kAtoE, {"D", "A", "B", "C", "E"}},
        {"", kAtoE, {"D", "A", "B", "C", "E"}},
        {"1", kAtoE, {"D", "B", "C", "A", "E"}},
        {"2", {"", "B", "C", "D"}, {"D", "B", "C"}},
        {"1", {"", "B", "C", "D"}, {"D", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Insert = \"" + c.insert.toStdString() + "\", first entry \"" + c.before[0].toStdString() + "\"");
        Reset();
        Set("Insert", c.insert);
        StartWith(c.before);
        UseEntry(3);
        EXPECT_EQ(Clips(), c.after);
        EXPECT_EQ(Board(), "D");
        EXPECT_EQ(tray->Text0->Text(), "D");
        EXPECT_EQ(tray->List2->ListIndex(), 0);
        EXPECT_TRUE(tray->List2->Selected(0));
        EXPECT_EQ(tray->List2->SelCount(), 1);
        EXPECT_TRUE(tray->Timer1->Enabled());
        EXPECT_EQ(ClipFileTexts(), c.after);
        Tick();
        EXPECT_EQ(Clips(), c.after) << "the clipboard equals entry 0";
    }
}

TEST_F(ClipTabTest, UsingAnEntryHidesTheWindowOnlyWhenAsked) {
    Set("Minimize", "1");
    StartWith(kAtoE);
    ShowWindow();
    UseEntry(2);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Clips()[0], "C");
}

TEST_F(ClipTabTest, UsingTheOnlyEntryOrNoEntryDoesNothing) {
    WriteUserFiles();
    WriteListFile(ClipFile(), ListKind::Clip, ClipEntriesOf({"A"}), "#####");
    Start();
    tray->Timer1->SetEnabled(false);
    UseEntry(0);
    EXPECT_EQ(Clips(), (QStringList{"A"}));
    EXPECT_TRUE(tray->Timer1->Enabled());
    EXPECT_FALSE(WrittenByProgram(ClipFile()));

    Reset();
    WriteListFile(ClipFile(), ListKind::Clip, ClipEntriesOf({"A", "B"}), "#####");
    Start();
    tray->Timer1->SetEnabled(false);
    tray->clipTab->UseClipEntry();  // no current entry
    EXPECT_EQ(Clips(), (QStringList{"A", "B"}));
    EXPECT_TRUE(tray->Timer1->Enabled());
    EXPECT_FALSE(WrittenByProgram(ClipFile()));
}

TEST_F(ClipTabTest, EnterOnAnEmptyListDoesNothing) {
    StartWith({});
    ShowWindow();
    Focus(tray->List2);
    Press(Qt::Key_Return);
    EXPECT_EQ(Clips(), QStringList());
    EXPECT_EQ(tray->List2->ListIndex(), -1);
    EXPECT_TRUE(tray->Timer1->Enabled());
}

TEST_F(ClipTabTest, EnterAndCtrlUpOrHomeUseTheCurrentEntry) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool uses;
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, true},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, true},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, true},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, true},
        {"Ctrl+Shift+Up", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Alt+Up", Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier, false},
        {"Ctrl+Shift+Home", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Up", Qt::Key_Up, Qt::NoModifier, false},
        {"Home", Qt::Key_Home, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        StartWith({"A", "B", "C", "D"});
        ShowWindow();
        Focus(tray->List2);
        tray->List2->SetSelected(2, true);
        tray->List2->SetListIndex(2);
        Press(c.key, c.modifiers);
        const QStringList after = c.uses ? QStringList{"C", "A", "B", "D"} : QStringList{"A", "B", "C", "D"};
        EXPECT_EQ(Clips(), after);
        EXPECT_EQ(Board(), c.uses ? "C" : "A");
        if (c.key == Qt::Key_Return) {
            // Releasing Enter selects entry 0 alone.
            EXPECT_EQ(tray->List2->ListIndex(), 0);
            EXPECT_TRUE(tray->List2->Selected(0));
            EXPECT_EQ(tray->List2->SelCount(), 1);
        }
    }
}

// ---- the list's click and focus ----

TEST_F(ClipTabTest, AClickShowsTheLengthOfTheSelectedEntries) {
    StartWith({"A", "BB", "CCC"});
    tray->List2->SetSelected(1, true);
    tray->List2->SetSelected(2, true);
    tray->List2->SetListIndex(2);
    EXPECT_EQ(Status(), "L: 5");
    EXPECT_TRUE(StatusShown());
    EXPECT_FALSE(tab()->Command001->isEnabled()) << "Add to Pad takes one entry";

    tray->List2->SetSelected(2, false);
    tray->List2->SetListIndex(1);
    EXPECT_EQ(Status(), "L: 2");
    EXPECT_TRUE(tab()->Command001->isEnabled());

    tray->List2->SetSelected(1, true);
    tray->List2->SetSelected(2, true);
    tray->List2->SetListIndex(1);
    ASSERT_FALSE(tab()->Command001->isEnabled());
    tray->ClearList2();
    EXPECT_FALSE(StatusShown()) << "neither selected nor current";
    tray->List2->SetListIndex(2);
    EXPECT_EQ(Status(), "L: 3") << "no selection: the current entry";
    EXPECT_TRUE(StatusShown());
    EXPECT_FALSE(tab()->Command001->isEnabled()) << "keeps its state without a selection";
}

TEST_F(ClipTabTest, TheListGainingTheFocusShowsTheCurrentEntryOnly) {
    StartWith({"A", "BB"});
    ShowWindow();
    Focus(tab()->Command000);
    tray->List2->SetListIndex(1);
    Focus(tray->List2);
    EXPECT_EQ(Status(), "L: 2");
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(tab()->Label7->toolTip(), "BB");

    Focus(tray->Text0);  // clears the list's selection and current entry
    ASSERT_EQ(tray->List2->ListIndex(), -1);
    Focus(tray->List2);
    EXPECT_EQ(tray->List2->ListIndex(), -1) << "gaining the focus makes no entry current";
    EXPECT_FALSE(StatusShown());
}

// ---- the status label's tool tip ----

TEST_F(ClipTabTest, TheToolTipShowsTheCurrentEntryUpTo255Characters) {
    const QString x250(250, 'x');
    struct Case {
        QString entry;
        QString tip;
    };
    const Case cases[] = {
        {QString(255, 'x'), QString(255, 'x')},
        {QString(256, 'x'), x250 + "\r\n..."},
        {"<C>centred", " <C>centred"},
        {"<r>right", " <r>right"},
        {"<b>bold", "<b>bold"},
        {"a&b", "a&&b"},
        {QString(126, 'x') + "&" + QString(127, 'x'), QString(126, 'x') + "&&" + QString(127, 'x')},
        {QString(127, 'x') + "&" + QString(127, 'x'), (QString(127, 'x') + "&&" + QString(127, 'x')).left(250) + "\r\n..."},
        {"same length 1", "same length 1"},
        {"same length 2", "same length 2"},
    };
    QStringList entries;
    for (const Case& c : cases) entries << c.entry;
    StartWith(entries);
    tray->WithoutPoll([this] { tray->Text0->SetText("not consulted"); });
    for (int i = 0; i < int(entries.size()); ++i) {
        SCOPED_TRACE(i);
        tray->List2->SetListIndex(i);
        EXPECT_EQ(tab()->Label7->toolTip(), cases[i].tip);
    }
}

// ---- the address cut ----

TEST_F(ClipTabTest, ADoubleClickOnTheLabelCutsTheAddressOutOfTheCurrentClip) {
    struct Case {
        QString copied;
        QString cut;
    };
    const Case cases[] = {
        {"http://x/r?u=http://y/p&z=1", "http://y/p"},
        {"name=value&x", "value"},
        {"http://x/p?q=1", "1"},
        {"http://x/p?q=1&r=2", "1"},
        {"a?b", "b"},
        {"a=", ""},
        {"a=&b", "&b"},
        {"123456http://y&z", "http://y"},
        {"12345http://y?q=v", "v"},
        {"plain text", "plain text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copied.toStdString());
        Reset();
        Set("CutURL", "1");
        StartWith({"older"});
        Copy(c.copied);
        Tick();
        emit tab()->Label7->DblClick();
        EXPECT_EQ(tray->Text0->Text(), c.cut);
        EXPECT_EQ(Board(), c.cut);
        EXPECT_EQ(Clips(), (QStringList{c.cut, "older"}));
        EXPECT_EQ(ClipFileTexts(), (QStringList{c.copied, "older"})) << "the cut is saved with the next write";
        Tick();
        EXPECT_EQ(Clips(), (QStringList{c.cut, "older"}));
    }
}

TEST_F(ClipTabTest, WithoutCutUrlTheDoubleClickDoesNothing) {
    StartWith({"older"});
    Copy("http://x/p?q=1");
    Tick();
    emit tab()->Label7->DblClick();
    EXPECT_EQ(tray->Text0->Text(), "http://x/p?q=1");
    EXPECT_EQ(Board(), "http://x/p?q=1");
}

// ---- the current-clip field ----

TEST_F(ClipTabTest, AnEditOfText0IsTheCurrentClipAtOnceAndReachesTheFileWhenTheFieldIsLeft) {
    StartWith({"A", "B", "C"});
    ShowWindow();
    Focus(tray->Text0);
    QTest::keyClick(tray->Text0, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tray->Text0, "Xy");
    EXPECT_EQ(tray->Text0->Text(), "Xy");
    EXPECT_EQ(Board(), "Xy");
    EXPECT_EQ(Clips(), (QStringList{"Xy", "B", "C"}));
    EXPECT_EQ(Status(), "L: 2");
    EXPECT_TRUE(tray->Timer1->Enabled());
    EXPECT_EQ(ClipFileTexts(), (QStringList{"A", "B", "C"})) << "not saved while the field has the focus";
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"Xy", "B", "C"}));

    // An edit that equals an older entry: leaving the field removes the older one.
    QTest::keyClick(tray->Text0, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(tray->Text0, 'C');
    EXPECT_EQ(Clips(), (QStringList{"C", "B", "C"}));
    Focus(tab()->Command000);
    EXPECT_EQ(Clips(), (QStringList{"C", "B"}));
    EXPECT_EQ(ClipFileTexts(), (QStringList{"C", "B"}));
    EXPECT_FALSE(StatusShown());
}

TEST_F(ClipTabTest, PastingOver32000CharactersIntoText0KeepsTheFirst32000) {
    StartWith({"A"});
    ShowWindow();
    Focus(tray->Text0);
    const QString big = QString(20000, 'a') + QString(20000, 'b');
    Copy(big);
    QTest::keyClick(tray->Text0, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(tray->Text0, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tray->Text0->Text(), big.left(32000));
    EXPECT_EQ(Board(), big.left(32000));
    EXPECT_EQ(Clips(), (QStringList{big.left(32000)}));
    EXPECT_EQ(Status(), "L: 32000");
}

// ---- the list's scroll bar ----

// Whatever changed while the window was hidden, once it shows again the scroll bar stands at the
// first row the list shows.
TEST_F(ClipTabTest, AfterEveryShowTheScrollBarStandsAtTheFirstRowShown) {
    struct Case {
        const char* what;
        bool scrolledToTheEnd;  // before the window was hidden
        std::function<void()> whileHidden;
        bool showsTheTop;
    };
    const Case cases[] = {
        {"nothing changed", false, [] {}, true},
        {"new clips arrived", false,
         [this] {
             for (const char* t : {"new 1", "new 2", "new 3"}) {
                 Copy(t);
                 Tick();
             }
         },
         true},
        {"scrolled to the end", true, [] {}, false},
        {"scrolled to the end, then a new clip arrived", true, [this] { Copy("new"); Tick(); }, false},
        {"scrolled to the end, then an entry was used from the tray menu", true,
         [this] { tray->trayMenu->mnuClip_Click(3); }, true},
    };
    QStringList many;
    for (int i = 0; i < 40; ++i) many << QString("clip %1").arg(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        StartWith(many);
        ShowWindow();
        QScrollBar* bar = tray->List2->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the list is longer than it shows";
        if (c.scrolledToTheEnd) bar->setValue(bar->maximum());
        Settle();
        tray->SetWindowState(forms::WindowState::Minimized);
        c.whileHidden();
        ShowWindow();
        Settle();
        const int firstShown = tray->List2->indexAt(QPoint(1, 1)).row();
        EXPECT_EQ(bar->value(), firstShown);
        EXPECT_EQ(tray->List2->TopIndex(), firstShown);
        if (c.showsTheTop) EXPECT_EQ(firstShown, 0);
        else EXPECT_GT(firstShown, 0);
    }
}

// ---- dropping text ----

TEST_F(ClipTabTest, TextDroppedOnTheListIsTheNewestEntryAtTheNextTick) {
    StartWith({"A", "B"});
    tray->List2->SetListIndex(1);
    emit tray->List2->OLEDragDrop("dropped");
    EXPECT_EQ(Board(), "dropped");
    EXPECT_EQ(Clips(), (QStringList{"A", "B"})) << "not before the next tick";
    EXPECT_EQ(tray->List2->ListIndex(), -1);
    EXPECT_TRUE(tray->Timer1->Enabled());
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"dropped", "A", "B"}));
    EXPECT_EQ(tray->IconFlashState, 1);
}

}  // namespace
