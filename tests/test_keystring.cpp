// The key-string syntax of scripts: what a string types, and the strings that are refused.
#include <gtest/gtest.h>

#include <QString>

#include "platform/keystring.h"

using platform::KeyEvent;
using platform::NamedKey;
using platform::ParseKeyString;

namespace {

const char* NameOf(NamedKey k) {
    static const char* names[] = {"?", "Shift", "Ctrl", "Alt", "Enter", "Tab", "Esc", "BS", "Del", "Ins", "Home",
                                  "End", "PgUp", "PgDn", "Up", "Down", "Left", "Right", "CapsLock", "NumLock",
                                  "ScrollLock", "Break", "PrtSc", "Help"};
    static std::string f;
    if (int(k) >= int(NamedKey::F1)) return (f = "F" + std::to_string(int(k) - int(NamedKey::F1) + 1)).c_str();
    return names[int(k)];
}

// "a" is a tap (press and release) of the key that types a, "Enter" of a named key; "+Shift" / "-Shift"
// a press / release alone.
std::string Describe(const std::vector<KeyEvent>& events) {
    std::string out;
    for (size_t i = 0; i < events.size(); ++i) {
        const KeyEvent& e = events[i];
        const std::string name = e.key == NamedKey::Char
                                     ? QString::fromUcs4(&e.ch, 1).toStdString()
                                     : std::string(NameOf(e.key));
        if (!out.empty()) out += ' ';
        if (e.down && i + 1 < events.size() && events[i + 1] == KeyEvent{e.key, e.ch, false}) {
            out += name;
            ++i;
        } else {
            out += (e.down ? "+" : "-") + name;
        }
    }
    return out;
}

struct Typed {
    const char* name;
    const char* keys;  // UTF-8
    const char* events;
};

void PrintTo(const Typed& c, std::ostream* os) { *os << c.name; }

class KeyStringTypes : public ::testing::TestWithParam<Typed> {};

TEST_P(KeyStringTypes, Gives) {
    const auto r = ParseKeyString(QString::fromUtf8(GetParam().keys));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(Describe(r.events), GetParam().events);
}

const Typed kTyped[] = {
    {"Empty", "", ""},
    {"PlainLetters", "aB1", "a B 1"},
    {"LatinAndNonLatin", "é€Жж你😀", "é € Ж ж 你 😀"},
    {"BlankAndBrackets", "a b[c]", "a   b [ c ]"},
    {"ShiftHoldsForTheNextCharacter", "+ab", "+Shift a -Shift b"},
    {"CtrlAndAlt", "^c%f", "+Ctrl c -Ctrl +Alt f -Alt"},
    {"ModifiersCombine", "+^{END}", "+Shift +Ctrl End -Ctrl -Shift"},
    {"ModifierHeldForAGroup", "+(abc)d", "+Shift a b c -Shift d"},
    {"NestedGroupAddsItsModifier", "^(a+(b))", "+Ctrl a +Shift b -Shift -Ctrl"},
    {"ModifierAlreadyHeldIsNotPressedAgain", "+(a+b)", "+Shift a b -Shift"},
    {"BareGroup", "(ab)", "a b"},
    {"TildeIsEnter", "a~", "a Enter"},
    {"LineBreaksAreEnterTabIsTab", "a\r\nb\nc\rd\te", "a Enter b Enter c Enter d Tab e"},
    {"NamesAnyCase", "{enter}{Tab}{ESC}{escape}", "Enter Tab Esc Esc"},
    {"BackspaceNames", "{BS}{BKSP}{BACKSPACE}", "BS BS BS"},
    {"EditingNames", "{DEL}{DELETE}{INS}{INSERT}{HOME}{END}{PGUP}{PGDN}", "Del Del Ins Ins Home End PgUp PgDn"},
    {"Arrows", "{UP}{DOWN}{LEFT}{RIGHT}", "Up Down Left Right"},
    {"FunctionKeys", "{F1}{f12}{F16}", "F1 F12 F16"},
    {"LockAndOtherKeys", "{CAPSLOCK}{NUMLOCK}{SCROLLLOCK}{BREAK}{PRTSC}{HELP}",
     "CapsLock NumLock ScrollLock Break PrtSc Help"},
    {"LiteralSpecialCharacters", "{+}{^}{%}{~}{(}{)}{{}{}}{[}{]}", "+ ^ % ~ ( ) { } [ ]"},
    {"RepeatOfANamedKey", "{LEFT 3}", "Left Left Left"},
    {"RepeatOfACharacter", "{a 3}{} 2}", "a a a } }"},
    {"RepeatOfEnterUnderShift", "+{ENTER 2}", "+Shift Enter Enter -Shift"},
    {"RepeatZeroTypesNothing", "x{a 0}y", "x y"},
    {"NonLatinInBraces", "{Ж 2}", "Ж Ж"},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyStringTypes,
                         ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyString, RepeatsUpTo1000AreTaken) {
    const auto r = ParseKeyString(QStringLiteral("{F1 1000}"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.events.size(), 2000u);
}

struct Refused {
    const char* name;
    const char* keys;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class KeyStringRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(KeyStringRefuses, WithNoEventsAndAReason) {
    const auto r = ParseKeyString(QString::fromUtf8(GetParam().keys));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(r.error.isEmpty());
}

const Refused kRefused[] = {
    {"UnknownName", "ab{ENTR}"},
    {"F0", "{F0}"},
    {"F17", "{F17}"},
    {"UnclosedBrace", "abc{ENTER"},
    {"BraceAtTheEnd", "abc{"},
    {"ClosingBraceAlone", "a}b"},
    {"EmptyBraces", "{}"},
    {"UnclosedGroup", "+(abc"},
    {"ClosingParenthesisAlone", "ab)"},
    {"RepeatNotANumber", "{LEFT x}"},
    {"RepeatEmpty", "{LEFT }"},
    {"RepeatNegative", "{a -1}"},
    {"RepeatAbove1000", "{a 1001}"},
    {"RepeatHuge", "{a 99999999999}"},
    {"ModifierAtTheEnd", "abc+"},
    {"ControlCharacter", "a\x01"},
    {"TooManyStrokesAltogether", "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}{a 1000}"
                                 "{a 1}"},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyStringRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Groups nest as deep as any script needs; deeper ones, up to a whole Pad text of "(", are refused, not a crash.
struct Nesting {
    const char* name;
    int open;    // "(" before the "a"
    int closed;  // ")" after it
    int times;   // how often that is written in a row
    bool ok;
};

void PrintTo(const Nesting& c, std::ostream* os) { *os << c.name; }

class KeyStringNesting : public ::testing::TestWithParam<Nesting> {};

TEST_P(KeyStringNesting, IsBounded) {
    const Nesting& n = GetParam();
    QString keys;
    for (int i = 0; i < n.times; ++i) keys += QString(n.open, u'(') + u'a' + QString(n.closed, u')');
    const auto r = ParseKeyString(keys);
    ASSERT_EQ(r.ok, n.ok) << r.error.toStdString();
    if (n.ok) {
        EXPECT_EQ(r.events.size(), size_t(2 * n.times));
    } else {
        EXPECT_TRUE(r.events.empty());
        EXPECT_FALSE(r.error.isEmpty());
    }
}

const Nesting kNesting[] = {
    {"Depth100IsTaken", 100, 100, 1, true},
    {"Depth100TwiceInARowIsTaken", 100, 100, 2, true},
    {"Depth101IsRefused", 101, 101, 1, false},
    {"Depth16000ClosedIsRefused", 16000, 16000, 1, false},
    {"Open32000IsRefused", 32000, 0, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyStringNesting, ::testing::ValuesIn(kNesting),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
