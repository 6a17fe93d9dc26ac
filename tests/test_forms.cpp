// The window toolkit's event rules that the handlers rely on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <string>

#include "forms/controls.h"
#include "forms/focus.h"
#include "forms/form.h"
#include "forms/listbox.h"
#include "forms/placement.h"
#include "forms/textbox.h"

namespace {

TEST(TextBox, ChangeIsRaisedInsideTheWriteOnlyWhenTheTextChanges) {
    forms::TextBox box;
    int changes = 0;
    QString seen;
    QObject::connect(&box, &forms::TextBox::Change, [&] {
        ++changes;
        seen = box.Text();
    });
    box.SetText("a\r\nb");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "a\r\nb");  // the exact text, CR LF kept, already there inside the handler
    box.SetText("a\r\nb");
    EXPECT_EQ(changes, 1);
    box.SetText("");
    EXPECT_EQ(changes, 2);
}

TEST(TextBox, HiddenFieldShowsItsTextWhenShown) {
    forms::TextBox box;
    box.SetText("line 1\r\nline 2");
    EXPECT_EQ(box.Text(), "line 1\r\nline 2");
    box.show();
    EXPECT_EQ(box.toPlainText(), "line 1\nline 2");
    EXPECT_EQ(box.Text(), "line 1\r\nline 2");  // showing is no edit
}

TEST(TextBox, UserEditRaisesChange) {
    forms::TextBox box;
    box.show();
    QSignalSpy spy(&box, &forms::TextBox::Change);
    QTest::keyClick(&box, 'x');
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(box.Text(), "x");
}

TEST(Label, CaptionWriteRaisesChangeWhenItChanges) {
    forms::Label label;
    QSignalSpy spy(&label, &forms::Label::Change);
    label.SetCaption("L: 3");
    label.SetCaption("L: 3");
    label.SetCaption("Added");
    EXPECT_EQ(spy.count(), 2);
}

TEST(ListBox, ListIndexWriteRaisesClickAlsoForMinusOneAndLeavesTheSelection) {
    forms::ListBox list;
    for (const char* t : {"a", "b", "c"}) list.AddItem(t);
    list.SetSelected(2, true);
    QSignalSpy spy(&list, &forms::ListBox::Click);
    list.SetListIndex(1);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_FALSE(list.Selected(1));
    EXPECT_TRUE(list.Selected(2));
    list.SetListIndex(-1);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(ListBox, RowsKeepTheWholeTextAndShowOneLine) {
    forms::ListBox list;
    const QString text = QString("first\r\nsecond\tthird\n") + QString(5000, 'x');
    list.AddItem(text);
    list.AddItem("new top", 0);
    EXPECT_EQ(list.List(1), text);
    EXPECT_EQ(list.List(0), "new top");
    const QString shown = list.item(1)->text();
    EXPECT_FALSE(shown.contains('\n'));
    EXPECT_FALSE(shown.contains('\r'));
    EXPECT_FALSE(shown.contains('\t'));
    EXPECT_LT(shown.size(), 1000);
}

TEST(ListBox, KeyDownComesFirstAndTheListStillHandlesTheKey) {
    forms::ListBox list;
    for (const char* t : {"a", "b", "c"}) list.AddItem(t);
    list.show();
    list.SetListIndex(2);
    int seenIndex = -2, seenShift = -1;
    QObject::connect(&list, &forms::ListBox::KeyDown, [&](int key, int shift) {
        if (key == 36) {
            seenIndex = list.ListIndex();
            seenShift = shift;
        }
    });
    QTest::keyClick(&list, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(seenIndex, 2);          // the handler ran before the list moved
    EXPECT_EQ(seenShift, 2);          // Ctrl
    EXPECT_EQ(list.ListIndex(), 0);   // and the key was not consumed
}

TEST(ListBox, DroppedTextRaisesOLEDragDropAndNothingMoves) {
    forms::ListBox list;
    list.AddItem("a");
    QSignalSpy spy(&list, &forms::ListBox::OLEDragDrop);
    emit list.OLEDragDrop("dropped");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(list.ListCount(), 1);
}

// A user's edit of a multi-line field keeps the text's line breaks: the field shows every break as
// LF, but the text it gives back has its own breaks where the user left them and its own kind of
// break where the user typed a new one.
struct EditCase {
    const char* name;
    const char* before;
    int cursor;         // where the user types, in the field's display
    const char* typed;  // "\n" is the Enter key, "\b" Backspace
    const char* after;
};

class TextBoxEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextBoxEdit, KeepsTheLineBreakForm) {
    const EditCase& c = GetParam();
    forms::TextBox box;
    box.SetText(QString::fromLatin1(c.before));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(c.cursor);
    box.setTextCursor(cursor);
    int changes = 0;
    QObject::connect(&box, &forms::TextBox::Change, [&] { ++changes; });

    for (const char* k = c.typed; *k; ++k) {
        if (*k == '\n') QTest::keyClick(&box, Qt::Key_Return);
        else if (*k == '\b') QTest::keyClick(&box, Qt::Key_Backspace);
        else QTest::keyClick(&box, *k);
    }

    EXPECT_EQ(box.Text().toLatin1().toStdString(), std::string(c.after));
    EXPECT_GT(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    TextBox, TextBoxEdit,
    ::testing::Values(EditCase{"CrLfTextGetsCrLfForANewBreak", "one\r\ntwo", 7, "\nthree", "one\r\ntwo\r\nthree"},
                      EditCase{"CrLfTextKeepsItsBreaksWhenTypedInto", "a\r\nb\r\nc", 3, "x", "a\r\nbx\r\nc"},
                      EditCase{"LfTextStaysLf", "one\ntwo", 3, "\n", "one\n\ntwo"},
                      EditCase{"CrTextGetsCr", "one\rtwo", 7, "\n", "one\rtwo\r"},
                      EditCase{"TextWithoutBreaksGetsLf", "one", 3, "\ntwo", "one\ntwo"},
                      EditCase{"MixedBreaksStayAsTheyWere", "a\r\nb\nc\rd", 7, "x", "a\r\nb\nc\rdx"},
                      EditCase{"BackspaceJoinsTwoLinesOfACrLfText", "a\r\nb\r\nc", 2, "\b", "ab\r\nc"},
                      EditCase{"TypingOverTheOnlyBreakOfACrLfText", "a\r\nb", 1, "\n", "a\r\n\r\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

class Probe : public forms::Form {
public:
    int resizes = 0;
protected:
    void Form_Resize() override {
        ++resizes;
        if (WindowState() == forms::WindowState::Minimized) hide();
    }
};

TEST(Form, MinimisedMeansHiddenUntilShownAgain) {
    Probe form;
    form.Show();
    EXPECT_TRUE(form.isVisible());
    form.SetWindowState(forms::WindowState::Minimized);
    EXPECT_FALSE(form.isVisible());
    form.ShowWithoutStateChange();  // as a change of its stacking does
    EXPECT_EQ(form.WindowState(), forms::WindowState::Minimized);
    form.SetWindowState(forms::WindowState::Minimized);
    EXPECT_FALSE(form.isVisible());
    form.Show();
    EXPECT_EQ(form.WindowState(), forms::WindowState::Normal);
    EXPECT_EQ(form.resizes, 4);  // every state write and every showing
}

// A window is within reach while some of its title bar lies on a screen. The window: 357 x 407 pixels
// outside, a title bar 20 high; the screens: 1280 x 800, and for some cases a 1920 x 1080 monitor to its right.
struct ReachCase {
    const char* name;
    QPoint corner;  // the outer corner
    bool secondMonitor;
    bool reachable;
};

class TitleBarOnAScreen : public ::testing::TestWithParam<ReachCase> {};

TEST_P(TitleBarOnAScreen, KeepsTheWindowWithinReach) {
    const ReachCase& c = GetParam();
    QList<QRect> screens{QRect(0, 0, 1280, 800)};
    if (c.secondMonitor) screens.append(QRect(1280, 0, 1920, 1080));
    EXPECT_EQ(forms::TitleBarOnAScreen(QRect(c.corner, QSize(357, 407)), 20, screens), c.reachable);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TitleBarOnAScreen,
    ::testing::Values(ReachCase{"OnTheScreen", {461, 196}, false, true},
                      ReachCase{"PartlyOffTheLeftEdge", {-300, 100}, false, true},
                      ReachCase{"PartlyOffTheRightEdge", {1200, 100}, false, true},
                      ReachCase{"BodyBelowTheBottomEdge", {100, 790}, false, true},
                      ReachCase{"TitleBarOnTheLastRow", {100, 799}, false, true},
                      ReachCase{"JustBelowTheBottomEdge", {100, 800}, false, false},
                      ReachCase{"SavedOnALargerScreen", {2000, 1333}, false, false},
                      ReachCase{"NegativeOnlyACornerShows", {-200, -300}, false, false},
                      ReachCase{"TitleBarAboveTheTopEdge", {100, -25}, false, false},
                      ReachCase{"FarRight", {2600, 40}, false, false},
                      ReachCase{"FarRightOnASecondMonitor", {2600, 40}, true, true},
                      ReachCase{"BelowThePrimaryBesideTheTallerMonitor", {100, 900}, true, false},
                      ReachCase{"BelowThePrimaryOnTheTallerMonitor", {1400, 900}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Focus, RequestedMoveHappensAfterTheHandlerReturns) {
    QWidget window;
    auto* a = new forms::LineTextBox(&window);
    auto* b = new forms::LineTextBox(&window);
    a->move(0, 0);
    b->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    a->setFocus();
    QApplication::processEvents();
    QStringList events;
    QObject::connect(a, &forms::LineTextBox::LostFocus, [&] { events << "a lost"; });
    QObject::connect(b, &forms::LineTextBox::GotFocus, [&] { events << "b got"; });
    forms::SetFocusLater(b);
    events << "handler done";
    // QTRY_COMPARE only returns from the test function on a miss; the wait must fail the test.
    const QStringList expected{"handler done", "a lost", "b got"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return events == expected; }, 5000)) << events.join(", ").toStdString();
}

TEST(Timer, SwitchingOnAndOff) {
    forms::Timer timer(20);
    QSignalSpy spy(&timer, &forms::Timer::Tick);
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_TRUE(spy.wait(500));
    timer.SetEnabled(false);
    const int ticks = spy.count();
    QTest::qWait(80);
    EXPECT_EQ(spy.count(), ticks);
}

}  // namespace
