// The window toolkit's event rules that the handlers rely on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <string>

#include "forms/controls.h"
#include "forms/focus.h"
#include "forms/form.h"
#include "forms/keytextbox.h"
#include "forms/listbox.h"
#include "forms/placement.h"
#include "forms/textbox.h"
#include "platform/clipboard.h"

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

// Mean grey of a part of a rendered widget.
double MeanGrey(const QImage& image, const QRect& part) {
    double sum = 0;
    int n = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x, ++n) sum += qGray(image.pixel(x, y));
    return n ? sum / n : 0;
}

// A scroll area at its top, with room for a few of its many lines: the thumb stands at the top of the track, and
// the user must see it there, darker than the empty track below it.
struct ScrolledAtTop {
    const char* name;
    std::function<QAbstractScrollArea*()> make;
};

void PrintTo(const ScrolledAtTop& c, std::ostream* os) { *os << c.name; }

class ScrollBarThumb : public ::testing::TestWithParam<ScrolledAtTop> {};

TEST_P(ScrollBarThumb, IsDrawnDarkerThanTheTrackWhereItStands) {
    std::unique_ptr<QAbstractScrollArea> area(GetParam().make());
    area->resize(240, 160);
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    const QImage image = bar->grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.rect = bar->rect();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect track = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
    ASSERT_LT(thumb.bottom(), track.top() + 1) << "the thumb is not at the top";
    ASSERT_GT(track.height(), 8);
    const int inset = 3;
    const double thumbGrey = MeanGrey(image, thumb.adjusted(inset, inset, -inset, -inset));
    const double trackGrey = MeanGrey(image, track.adjusted(inset, inset, -inset, -inset));
    EXPECT_LT(thumbGrey + 20, trackGrey) << "thumb " << thumbGrey << ", track " << trackGrey;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScrollBarThumb,
    ::testing::Values(ScrolledAtTop{"ListBox",
                                    [] {
                                        auto* list = new forms::ListBox;
                                        for (int i = 0; i < 60; ++i) list->AddItem(QString("clip %1").arg(i));
                                        return static_cast<QAbstractScrollArea*>(list);
                                    }},
                      ScrolledAtTop{"TextBox",
                                    [] {
                                        auto* box = new forms::TextBox;
                                        QStringList lines;
                                        for (int i = 0; i < 60; ++i) lines << QString("line %1").arg(i);
                                        box->SetText(lines.join('\n'));
                                        return static_cast<QAbstractScrollArea*>(box);
                                    }}),
    [](const ::testing::TestParamInfo<ScrolledAtTop>& info) { return std::string(info.param.name); });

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

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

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

// Every kind of text field, and every way the user pastes into it, with "ab" in the field and the cursor
// between the two letters.
enum class FieldKind { MultiLine, MultiLineOf5, KeyBox, OneLine };
enum class PasteBy { CtrlV, ShiftInsert, MenuPaste };
struct PasteCase {
    const char* name;
    FieldKind field;
    PasteBy by;
    const char* after;  // the field's text after "pasted\nline" is pasted
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class FieldPaste : public ::testing::TestWithParam<PasteCase> {
protected:
    void SetUp() override {
        platform::Clipboard::Instance().Clear();
        if (GetParam().field == FieldKind::OneLine) {
            auto* line = new forms::LineTextBox;
            line->SetText(QStringLiteral("ab"));
            line->setCursorPosition(1);
            m_field.reset(line);
        } else {
            forms::TextBox* box = GetParam().field == FieldKind::KeyBox ? new forms::KeyTextBox : new forms::TextBox;
            if (GetParam().field == FieldKind::MultiLineOf5) box->SetMaxLength(5);
            box->SetText(QStringLiteral("ab"));
            m_field.reset(box);
        }
        m_field->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_field.get()));
        if (auto* box = qobject_cast<forms::TextBox*>(m_field.get())) {
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(1);
            box->setTextCursor(cursor);
        }
    }
    void TearDown() override {
        m_field.reset();
        platform::Clipboard::Instance().Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString Text() const {
        if (auto* line = qobject_cast<forms::LineTextBox*>(m_field.get())) return line->Text();
        return qobject_cast<forms::TextBox*>(m_field.get())->Text();
    }

    // Pastes the case's way; false when the way was closed (the menu offers Paste only while there is text).
    bool Paste() {
        QWidget* field = m_field.get();
        if (GetParam().by == PasteBy::CtrlV) QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        if (GetParam().by == PasteBy::ShiftInsert) QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        if (GetParam().by != PasteBy::MenuPaste) return true;
        QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(field, &ask);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return false;
        }
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        const bool offered = paste && paste->isEnabled();
        if (offered) paste->trigger();
        menu->close();
        return offered;
    }

    std::unique_ptr<QWidget> m_field;
};

TEST_P(FieldPaste, InsertsTheClipboardsTextAtTheCursorAndNothingWhenItsOwnerOffersNone) {
    // An owner that offers no format at all: the toolkit sees one that did not answer in time alike.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    EXPECT_EQ(Paste(), GetParam().by != PasteBy::MenuPaste);
    EXPECT_EQ(Text(), "ab") << "nothing to paste inserts nothing";

    platform::Clipboard::Instance().SetText(QStringLiteral("pasted\nline"));
    EXPECT_TRUE(Paste());
    EXPECT_EQ(Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    TextBox, FieldPaste,
    ::testing::Values(PasteCase{"MultiLineByCtrlV", FieldKind::MultiLine, PasteBy::CtrlV, "apasted\nlineb"},
                      PasteCase{"MultiLineByShiftInsert", FieldKind::MultiLine, PasteBy::ShiftInsert, "apasted\nlineb"},
                      PasteCase{"MultiLineByMenu", FieldKind::MultiLine, PasteBy::MenuPaste, "apasted\nlineb"},
                      PasteCase{"LimitedToFiveByCtrlV", FieldKind::MultiLineOf5, PasteBy::CtrlV, "apasb"},
                      PasteCase{"LimitedToFiveByMenu", FieldKind::MultiLineOf5, PasteBy::MenuPaste, "apasb"},
                      PasteCase{"KeyBoxByShiftInsert", FieldKind::KeyBox, PasteBy::ShiftInsert, "apasted\nlineb"},
                      PasteCase{"KeyBoxByMenu", FieldKind::KeyBox, PasteBy::MenuPaste, "apasted\nlineb"},
                      PasteCase{"OneLineByCtrlV", FieldKind::OneLine, PasteBy::CtrlV, "apasted lineb"},
                      PasteCase{"OneLineByShiftInsert", FieldKind::OneLine, PasteBy::ShiftInsert, "apasted lineb"},
                      PasteCase{"OneLineByMenu", FieldKind::OneLine, PasteBy::MenuPaste, "apasted lineb"}),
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

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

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
