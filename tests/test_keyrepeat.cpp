// Held keys: a key repeats only into the window where it went down; one held before a window got the keyboard
// (the X server keeps repeating a key whose release went astray) reaches neither its widgets nor its shortcuts.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "forms/keyrepeat.h"

namespace {

constexpr quint32 kEscCode = 9;  // Esc's X key code

// A window that counts the key presses its widget gets.
struct Window : QWidget {
    int presses = 0;
    Window() {
        setFocusPolicy(Qt::StrongFocus);
        show();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) ++presses;
    }
};

enum class Step { Press, Release, RepeatPress, RepeatRelease, LosesKeyboard };

struct Event {
    int window;  // 0 or 1
    Step step;
    quint64 at;  // the moment, in milliseconds
};

struct GuardCase {
    const char* name;
    std::vector<Event> events;
    int pressesSeen[2];  // Esc presses that reached the widget of window 0 and of window 1
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

void Send(QWindow* window, const Event& e) {
    if (e.step == Step::LosesKeyboard) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(window, &out);
        return;
    }
    const bool press = e.step == Step::Press || e.step == Step::RepeatPress;
    const bool repeat = e.step == Step::RepeatPress || e.step == Step::RepeatRelease;
    QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, kEscCode, 0, 0,
                  QString(QChar(27)), repeat);
    key.setTimestamp(e.at);
    QCoreApplication::sendEvent(window, &key);
}

class KeyRepeatGuardCases : public ::testing::TestWithParam<GuardCase> {};

TEST_P(KeyRepeatGuardCases, PressesReachTheWindowWhereTheKeyWentDown) {
    forms::KeyRepeatGuard::Install();
    Window windows[2];
    for (const Event& e : GetParam().events) Send(windows[e.window].windowHandle(), e);
    EXPECT_EQ(windows[0].presses, GetParam().pressesSeen[0]) << "window 0";
    EXPECT_EQ(windows[1].presses, GetParam().pressesSeen[1]) << "window 1";
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    KeyRepeatGuard, KeyRepeatGuardCases,
    ::testing::Values(
        GuardCase{"HeldInItsOwnWindowItRepeats",
                  {{0, S::Press, 100}, {0, S::RepeatRelease, 760}, {0, S::RepeatPress, 760},
                   {0, S::RepeatRelease, 800}, {0, S::RepeatPress, 800}, {0, S::Release, 830}},
                  {3, 0}},
        GuardCase{"HeldBeforeTheWindowHadTheKeyboardItDoesNothing",
                  {{0, S::RepeatRelease, 760}, {0, S::RepeatPress, 760}, {0, S::RepeatRelease, 800},
                   {0, S::RepeatPress, 800}},
                  {0, 0}},
        GuardCase{"AnUnmarkedFirstRepeatIsKnownByItsMoment",
                  {{0, S::Release, 760}, {0, S::Press, 760}, {0, S::RepeatRelease, 800}, {0, S::RepeatPress, 800}},
                  {0, 0}},
        GuardCase{"PressedInOneWindowItDoesNotRepeatIntoAnother",
                  {{1, S::Press, 100}, {1, S::LosesKeyboard, 120}, {0, S::RepeatRelease, 760},
                   {0, S::RepeatPress, 760}},
                  {0, 1}},
        GuardCase{"BackInTheWindowAfterLosingTheKeyboardItDoesNotRepeat",
                  {{0, S::Press, 100}, {0, S::LosesKeyboard, 120}, {0, S::RepeatRelease, 760},
                   {0, S::RepeatPress, 760}},
                  {1, 0}},
        GuardCase{"AFreshPressAfterTheHeldKeyCameUpActs",
                  {{0, S::RepeatRelease, 760}, {0, S::RepeatPress, 760}, {0, S::Release, 790}, {0, S::Press, 900}},
                  {1, 0}},
        GuardCase{"PressedAgainAtTheMomentOfItsReleaseInItsWindowItActs",
                  {{0, S::Press, 100}, {0, S::Release, 130}, {0, S::Press, 130}},
                  {2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the platform's own key path: a held key fires no shortcut of a window it did not go down in, and a
// fresh press does.
TEST(KeyRepeatGuard, AHeldKeyFiresNoShortcut) {
    forms::KeyRepeatGuard::Install();
    QWidget window;
    int fired = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::simulateEvent(window.windowHandle(), true, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(window.windowHandle(), false, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    EXPECT_EQ(fired, 0) << "a repeat of a key held elsewhere";
    QTest::qWait(5);  // a fresh press comes at a moment of its own
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(fired, 1) << "a fresh press";
}

}  // namespace
