// The Calc tab as a user works it: key sequences of buttons and typed characters, the memory in
// the settings store, the keyboard filter of each base, drops, pastes, the clipboard buttons
// under a decimal-comma locale, bad input, and the tab's layout.
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

#include "forms/keytextbox.h"
#include "support/trayfixture.h"
#include "tools/calctab.h"

using namespace trayfixture;
using tools::CalcBase;

namespace {

constexpr const char* kAny = "?";  // a register the case does not look at

class CalcTest : public TrayTest {
protected:
    tools::CalcTab* tab() const { return tray->calcTab; }
    QString Display() const { return tab()->Text7->Text(); }

    void Open() {
        StartWith({});
        ShowWindow();
        tray->SSTab1->setCurrentWidget(tab());
        Settle();
    }

    forms::CommandButton* Button(const QString& caption) const {
        const std::pair<const char*, forms::CommandButton*> keys[] = {
            {"0", tab()->Command10}, {"1", tab()->Command11}, {"2", tab()->Command12}, {"3", tab()->Command13},
            {"4", tab()->Command14}, {"5", tab()->Command15}, {"6", tab()->Command16}, {"7", tab()->Command17},
            {"8", tab()->Command18}, {"9", tab()->Command19}, {",", tab()->Command20}, {"+/-", tab()->Command21},
            {"BS", tab()->Command22}, {"+", tab()->Command23}, {"-", tab()->Command24}, {"x", tab()->Command25},
            {"/", tab()->Command26}, {"x^y", tab()->Command34}, {"=", tab()->Command27}, {"CE", tab()->Command9},
            {"M", tab()->Command35}, {"MR", tab()->Command38}, {"MC", tab()->Command39}, {"sin", tab()->Command7},
            {"cos", tab()->Command8}, {"tan", tab()->Command28}, {"asin", tab()->Command29},
            {"acos", tab()->Command41}, {"atan", tab()->Command44}, {"Sqrt", tab()->Command30},
            {"Pi", tab()->Command31}, {"%", tab()->Command32}, {"x^2", tab()->Command33}, {"e^x", tab()->Command36},
            {"ln", tab()->Command37}, {"1/x", tab()->Command40}, {"cm>in", tab()->Commandu1},
            {"in>cm", tab()->Commandu2}, {"g>oz", tab()->Commandu3}, {"oz>g", tab()->Commandu4},
            {"kg>lb", tab()->Commandu5}, {"lb>kg", tab()->Commandu6}, {"Clip<=", tab()->Command49},
            {"Clip=>", tab()->Command50}};
        for (const auto& [name, button] : keys)
            if (caption == QLatin1String(name)) return button;
        ADD_FAILURE() << "no key " << caption.toStdString();
        return nullptr;
    }

    // Types into the display, which takes the focus first: "\r" is Enter, "\b" Backspace.
    void Type(const QString& text) {
        if (!tab()->Text7->hasFocus()) Focus(tab()->Text7);
        for (const QChar c : text) {
            if (c == u'\r') QTest::keyClick(tab()->Text7, Qt::Key_Return);
            else if (c == u'\b') QTest::keyClick(tab()->Text7, Qt::Key_Backspace);
            else if (c.unicode() < 32) ControlKey(c);
            else QTest::keyClick(tab()->Text7, char(c.toLatin1()));
        }
        Settle();
    }
    // Ctrl with a letter, as the keyboard sends it: the control character as its text.
    void ControlKey(QChar c) {
        const auto key = Qt::Key(Qt::Key_A + c.unicode() - 1);
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, QString(c));
        QCoreApplication::sendEvent(tab()->Text7, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, QString(c));
        QCoreApplication::sendEvent(tab()->Text7, &release);
    }
    // Pastes a text into the display (Shift+Insert), which types no character.
    void Paste(const QString& text) {
        Copy(text);
        if (!tab()->Text7->hasFocus()) Focus(tab()->Text7);
        QTest::keyClick(tab()->Text7, Qt::Key_Insert, Qt::ShiftModifier);
        Settle();
    }
    // A drag that enters the display and is dropped on it, as the window system delivers it.
    void Drop(QMimeData* data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tab()->Text7->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tab()->Text7->viewport(), &drop);
        Settle();
    }
    void DropText(const QString& text) {
        QMimeData data;
        data.setText(text);
        Drop(&data);
    }
    void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        Settle();
    }

    // Runs a key sequence: button captions ("7", "+", "=", "BS" for backspace, "Clip<=" ...),
    // "[text]" typed into the display ("_" types a space), "D", "H", "O" the base labels, "out"
    // moves the focus away from the display, "home" puts its caret at the start.
    void Keys(const QString& sequence) {
        for (const QString& token : sequence.split(u' ', Qt::SkipEmptyParts)) {
            if (token.startsWith(u'[') && token.endsWith(u']')) {
                QString typed = token.mid(1, token.size() - 2);
                typed.replace(u'_', u' ').replace(QLatin1String("\\r"), QLatin1String("\r"))
                    .replace(QLatin1String("\\b"), QLatin1String("\b"));
                Type(typed);
            } else if (token == u"D") {
                Click(tab()->Label9);
            } else if (token == u"H") {
                Click(tab()->Label10);
            } else if (token == u"O") {
                Click(tab()->Label11);
            } else if (token == u"out") {
                Focus(tray->Command6);
            } else if (token == u"home") {
                QTest::keyClick(tab()->Text7, Qt::Key_Home);
            } else if (forms::CommandButton* b = Button(token)) {
                Click(b);
            }
        }
    }

    static QColor Colour(const QWidget* label) { return label->palette().color(QPalette::WindowText); }
};

// ---- key sequences ----

struct KeyCase {
    const char* name;
    const char* keys;
    const char* display;
    const char* pending = kAny;
    const char* first = kAny;
    const char* newNumber = kAny;
    const char* resultShown = kAny;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name << ": " << std::string(c.keys).substr(0, 60); }

class KeySequences : public CalcTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySequences, LeaveTheDisplayAndRegisters) {
    const KeyCase& c = GetParam();
    Open();
    Keys(QString::fromUtf8(c.keys));
    EXPECT_EQ(Display(), QString::fromUtf8(c.display)) << c.keys;
    const auto check = [&](const char* expected, const QString& actual, const char* what) {
        if (QLatin1String(expected) != QLatin1String(kAny)) {
            EXPECT_EQ(actual, QString::fromUtf8(expected)) << what;
        }
    };
    check(c.pending, tab()->CalcPendingOperator, "CalcPendingOperator");
    check(c.first, tab()->CalcFirstOperand, "CalcFirstOperand");
    check(c.newNumber, tab()->CalcNewNumberFlag, "CalcNewNumberFlag");
    check(c.resultShown, tray->CalcResultShownFlag, "CalcResultShownFlag");
}

const std::string kNines = "[" + std::string(400, '9') + "]";
const std::string kNinesAfterPlus = "5 + " + kNines + " =";

INSTANTIATE_TEST_SUITE_P(
    Calc, KeySequences,
    ::testing::Values(
        // Chaining strictly from left to right.
        KeyCase{"chainByButtons", "2 + 3 x 4 =", "20", "", "", "k"},
        KeyCase{"chainTyped", "[2+3x4=]", "20", "", "", "", "k"},
        KeyCase{"chainTypedStar", "[2+3*4\\r]", "20", "", "", "", "k"},
        KeyCase{"squareByEquals", "5 x =", "25", "", "", "k"},
        KeyCase{"squareByEqualsTyped", "[5x=]", "25"},
        KeyCase{"repeatedOperator", "5 x x 3 =", "15"},
        KeyCase{"repeatedOperatorTyped", "[5xx3=]", "15"},
        KeyCase{"operatorReplacesOperator", "5 + - 3 =", "2"},
        KeyCase{"operatorShowsRunningResult", "2 + 3 x", "5", "x", "5", "k"},
        KeyCase{"zeroResultThenDigits", "5 - 5 = 1 2", "12", "", "", ""},
        KeyCase{"zeroResultShown", "5 - 5 =", "0", "", "", "k"},
        KeyCase{"typedDigitAfterTypedEquals", "[5+3=9]", "9", "", "", "", ""},
        KeyCase{"typedZeroAfterTypedEquals", "[5+3=0]", "0", "", "", "", ""},
        KeyCase{"typedOperatorContinues", "[5+3=x2=]", "16"},
        KeyCase{"leavingAfterTypedEquals", "[5+3=] out", "8", "", "", "k", ""},
        KeyCase{"leavingThenDigitStartsAnew", "[5+3=] out 7", "7"},
        KeyCase{"enteringAfterResultStartsAnew", "2 + 3 = [x4=]", "0"},
        // Function keys set a new number; the pending operation goes on.
        KeyCase{"sqrtReplacesOperand", "5 + 9 Sqrt - 1 =", "2"},
        KeyCase{"sqrtInChain", "2 + 9 Sqrt =", "5"},
        KeyCase{"piTimesTwo", "Pi x 2 =", "6.28318530717958"},
        KeyCase{"piThenDigitAppends", "1 Pi 2", "3.141592653589792"},
        KeyCase{"piAfterOperatorIsReplaced", "2 + Pi 1", "1", "+", "2"},
        KeyCase{"noComplexThenDigit", "4 +/- Sqrt 7", "7"},
        KeyCase{"noComplexMessage", "4 +/- Sqrt", "Sorry... no complex numbers!", kAny, kAny, "k"},
        KeyCase{"noComplexPendingGoesOnWith0", "3 + 4 +/- Sqrt =", "3"},
        KeyCase{"tanErrorClearsPending", "5 + 9 0 tan", "Error!", "", "", "k"},
        KeyCase{"unitConversion", "1 0 0 cm>in", "39.3700787401575", kAny, kAny, "k"},
        // Errors and what follows them.
        KeyCase{"divisionByZero", "1 / 0 =", "Error!", "", "", "k"},
        KeyCase{"digitAfterError", "1 / 0 = 7", "7", "", "", ""},
        KeyCase{"operatorAfterErrorTakes0", "1 / 0 = + 3 =", "3"},
        KeyCase{"typedDivisionByZero", "[1/0=]", "Error!", "", "", "k"},
        KeyCase{"typedDigitAfterError", "[1/0=5]", "5"},
        KeyCase{"nineHundredNines", kNinesAfterPlus.c_str(), "Error!", "", "", "k"},
        KeyCase{"powerWithoutRealValue", "2 +/- x^y 0 , 5 =", "Error!"},
        // The other keys.
        KeyCase{"clearEntry", "5 + 3 CE", "0", "", "", ""},
        KeyCase{"clearThenDigit", "5 + 3 CE 4 =", "4"},
        KeyCase{"leadingZero", "0 5", "5"},
        KeyCase{"pointOnNewNumber", "2 + ,", "0.", "+", "2", ""},
        KeyCase{"secondPointIgnored", "1 , 5 ,", "1.5"},
        KeyCase{"signOfZero", "+/-", "0"},
        KeyCase{"signDropsTrailingZero", "1 , 5 0 +/-", "-1.5"},
        KeyCase{"signOfMessage", "M +/-", "0"},
        KeyCase{"backspace", "1 2 3 BS", "12"},
        KeyCase{"backspaceToZero", "7 BS", "0"},
        KeyCase{"backspaceAfterOperator", "2 + BS", "0", "+", "2", ""},
        KeyCase{"memoryOfZero", "M", "Value must be unequal 0!", kAny, kAny, "k"},
        KeyCase{"digitAfterMemoryMessage", "M 4", "4"},
        // The display's focus.
        KeyCase{"enteringZeroEmpties", "[]", ""},
        KeyCase{"leavingEmptyShowsZero", "[] out", "0"},
        KeyCase{"enteringResultEmpties", "2 + 3 = []", ""},
        KeyCase{"enteringFirstOperandEmpties", "2 + []", "", "+", "2", ""},
        KeyCase{"typedNumberStaysForEditing", "1 2 [3]", "123"},
        // Typed characters.
        KeyCase{"typedCommaBecomesPoint", "[1,5,.]", "1.5"},
        KeyCase{"typedPointAppendsAtTheEnd", "[12] home [,]", "12."},
        KeyCase{"typedPointOnEmpty", "[.5]", "0.5"},
        KeyCase{"typedBackspace", "[123\\b]", "12"},
        KeyCase{"typedSpaceClearsAll", "[5+3_]", "", "", "", ""},
        KeyCase{"typedLettersDroppedInDecimal", "[5aXgE]", "5"},
        KeyCase{"typedAfterOperatorStartsAnew", "[12+q]", "", "+", "12", ""},
        // Number bases while the display has the focus.
        KeyCase{"hexOf255", "[255] H", "FF", kAny, kAny, "k"},
        KeyCase{"octalFromHex", "[255] H O", "377"},
        KeyCase{"backToDecimal", "[255] H O D", "255"},
        KeyCase{"hexOfMinus1", "1 +/- [] H", "FFFFFFFF"},
        KeyCase{"minus1Back", "1 +/- [] H D", "-1"},
        KeyCase{"hexOfHalf", "[12.5] H", "C"},
        KeyCase{"hexBeyond32Bits", "[3000000000] H", "Error!", "", "", "k"},
        KeyCase{"digitAfterBaseStartsAnew", "[255] H [7]", "7"},
        KeyCase{"hexLetterTyped", "[] H [a]", "A"},
        KeyCase{"hexOperatorsDropped", "[] H [1+2\\r]", "12", "", ""},
        KeyCase{"octalKeepsEightAndNine", "[] O [19A]", "19"},
        KeyCase{"hexLeftStaysText", "[] H [1A] out", "1A"},
        KeyCase{"hexLeftReadsAsDecimal", "[] H [1A] out +/-", "-1"},
        KeyCase{"emptyDisplayBecomesZero", "[] D", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalcTest, EscInTheDisplayStillHidesTheWindow) {
    Open();
    Keys("[12]");
    QTest::keyClick(tab()->Text7, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(tray->WindowState(), forms::WindowState::Minimized);
    EXPECT_EQ(Display(), "12");
}

// ---- the base selector ----

TEST_F(CalcTest, TheBaseSelectorShowsWithTheFocusAndGoesBackToDecimal) {
    Open();
    const QColor blue(0, 0, 255);
    QWidget* const selector[] = {tab()->Label9, tab()->Label10, tab()->Label11, tab()->Shape1, tab()->Line8, tab()->Line9};
    for (QWidget* w : selector) EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Colour(tab()->Label9), blue);
    Keys("[255]");
    for (QWidget* w : selector) EXPECT_TRUE(w->isVisible());
    Keys("H");
    EXPECT_TRUE(tab()->Text7->hasFocus()) << "a label takes no focus";
    EXPECT_EQ(tab()->CalcDisplayBase(), CalcBase::Hexadecimal);
    EXPECT_EQ(Colour(tab()->Label10), blue);
    EXPECT_NE(Colour(tab()->Label9), blue);
    EXPECT_EQ(tab()->Text7->textCursor().position(), 2) << "the caret at the end";
    Keys("out");
    for (QWidget* w : selector) EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(tab()->CalcDisplayBase(), CalcBase::Decimal);
    EXPECT_EQ(Colour(tab()->Label9), blue);
    EXPECT_NE(Colour(tab()->Label10), blue);
}

TEST_F(CalcTest, AFailedConversionKeepsTheBaseShown) {
    Open();
    Keys("[3000000000] H");
    EXPECT_EQ(Display(), "Error!");
    EXPECT_EQ(tab()->CalcDisplayBase(), CalcBase::Decimal);
    EXPECT_EQ(Colour(tab()->Label9), QColor(0, 0, 255));
}

// ---- the keyboard filter in each base ----

struct FilterCase {
    const char* name;
    const char* base;  // "D", "H" or "O": the label clicked after entering the display
    const char* typed;
    const char* display;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class KeyboardFilter : public CalcTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(KeyboardFilter, LetsThroughWhatTheBaseTakes) {
    const FilterCase& c = GetParam();
    Open();
    Keys(QStringLiteral("[] %1").arg(QLatin1String(c.base)));
    Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(Display(), QString::fromLatin1(c.display)) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Calc, KeyboardFilter,
    ::testing::Values(FilterCase{"decimalDigits", "D", "0123456789", "0123456789"},
                      FilterCase{"decimalPoint", "D", "1.5", "1.5"},
                      FilterCase{"decimalLetters", "D", "1aAfFgGX", "1"},
                      FilterCase{"decimalControlChars", "D", "1\x01\x03\x16\x18\x1a" "2", "12"},
                      FilterCase{"decimalOthers", "D", "1#$!?;:'\"()2", "12"},
                      FilterCase{"hexDigitsAndLetters", "H", "09afAF", "09AFAF"},
                      FilterCase{"hexOtherLetters", "H", "1gGxX2", "12"},
                      FilterCase{"hexPointAndOperators", "H", "1.+-*/x=2", "12"},
                      FilterCase{"octalDigits", "O", "01234567", "01234567"},
                      FilterCase{"octalEightNine", "O", "89", "89"},
                      FilterCase{"octalLetters", "O", "1aF2", "12"},
                      FilterCase{"octalPointAndOperators", "O", "1.+=2", "12"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the memory ----

TEST_F(CalcTest, TheMemoryLivesInTheSettingsStoreThroughARestart) {
    Open();
    EXPECT_FALSE(tab()->Command38->isEnabled());
    EXPECT_FALSE(tab()->Command39->isEnabled());
    Paste(QStringLiteral("1.5E-07"));
    Keys("M");
    EXPECT_EQ(shell::ReadSetting("CalcEntry", "M1", ""), "1.5E-07");
    EXPECT_TRUE(tab()->Command38->isEnabled());
    EXPECT_TRUE(tab()->Command39->isEnabled());
    EXPECT_EQ(tab()->CalcNewNumberFlag, "k");

    Reset();
    Open();
    EXPECT_TRUE(tab()->Command38->isEnabled()) << "enabled at start while the memory holds a number";
    EXPECT_TRUE(tab()->Command39->isEnabled());
    EXPECT_EQ(Display(), "0");
    Keys("MR");
    EXPECT_EQ(Display(), "1.5E-07");
    Keys("x 2 =");
    EXPECT_EQ(Display(), "3E-07");

    Keys("MC");
    EXPECT_EQ(shell::ReadSetting("CalcEntry", "M1", "empty"), "empty");
    EXPECT_FALSE(tab()->Command38->isEnabled());
    EXPECT_FALSE(tab()->Command39->isEnabled());
    EXPECT_EQ(Display(), "3E-07") << "MC leaves the display";
    Reset();
    Open();
    EXPECT_FALSE(tab()->Command38->isEnabled());
    EXPECT_FALSE(tab()->Command39->isEnabled());
}

TEST_F(CalcTest, MemoryRefusesZeroAndNumbersBeyondTheRange) {
    Open();
    Keys("1 2 , 5 M");
    EXPECT_EQ(shell::ReadSetting("CalcEntry", "M1", ""), "12.5");
    Keys("CE M");
    EXPECT_EQ(Display(), "Value must be unequal 0!");
    EXPECT_EQ(shell::ReadSetting("CalcEntry", "M1", ""), "12.5");
    EXPECT_TRUE(tab()->Command38->isEnabled()) << "the memory keys keep their state";
    Paste(QStringLiteral("1e999"));
    Keys("M");
    EXPECT_EQ(Display(), "Error!");
    EXPECT_EQ(shell::ReadSetting("CalcEntry", "M1", ""), "12.5") << "the memory never receives it";
    Keys("MR");
    EXPECT_EQ(Display(), "12.5");
}

TEST_F(CalcTest, MemoryRecallReadsStoredCommasAndRefusesWhatDoesNotRead) {
    shell::WriteSetting("CalcEntry", "M1", "2,5");
    Open();
    EXPECT_TRUE(tab()->Command38->isEnabled());
    Keys("MR");
    EXPECT_EQ(Display(), "2.5");
    shell::WriteSetting("CalcEntry", "M1", "1e400");
    Keys("3 + MR");
    EXPECT_EQ(Display(), "Error!");
    EXPECT_EQ(tab()->CalcPendingOperator, "");
}

// ---- pastes and drops ----

TEST_F(CalcTest, APastedTextTurnsEveryCommaAndReadsItsLeadingNumber) {
    Open();
    Paste(QStringLiteral("1,234,5"));
    EXPECT_EQ(Display(), "1.234.5");
    Keys("+/-");
    EXPECT_EQ(Display(), "-1.234");
}

TEST_F(CalcTest, DropsShowTheirNumberAndLetTheNextDigitAppend) {
    Open();
    DropText(QStringLiteral("abc"));
    EXPECT_EQ(Display(), "0");
    DropText(QStringLiteral("3,5"));
    EXPECT_EQ(Display(), "3.5");
    EXPECT_EQ(tab()->CalcNewNumberFlag, "");
    Keys("7");
    EXPECT_EQ(Display(), "3.57");
    DropText(QStringLiteral("1e999"));
    EXPECT_EQ(Display(), "3.57") << "a number beyond the range leaves the display";
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    Drop(&picture);
    EXPECT_EQ(Display(), "3.57") << "data without text is ignored";
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    Drop(&files);
    EXPECT_EQ(Display(), "0") << "a file list reads as its text, which holds no number";
}

// ---- the clipboard buttons under a decimal-comma locale ----

class GermanCalcTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        QLocale::setDefault(saved);
        CalcTest::TearDown();
    }
    const QLocale saved;
};

TEST_F(GermanCalcTest, TheDisplayKeepsThePoint) {
    Open();
    Keys("1 / 4 =");
    EXPECT_EQ(Display(), "0.25");
    Keys("+ 1 =");
    EXPECT_EQ(Display(), "1.25");
}

TEST_F(GermanCalcTest, CopyPutsTheLocaleSeparatorOnTheClipboardAndThePollRecordsIt) {
    Open();
    Copy(QStringLiteral("keep"));
    Tick();
    Keys("Clip<=");
    EXPECT_EQ(Board(), "keep") << "0 is not copied";
    Keys("1 / 0 = Clip<=");
    EXPECT_EQ(Board(), "keep") << "a message reads as 0";
    Keys("1 2 , 5 Clip<=");
    EXPECT_EQ(Board(), "12,5");
    EXPECT_EQ(Display(), "12.5");
    EXPECT_TRUE(tray->Timer1->Enabled()) << "the poll stays on";
    Tick();
    ASSERT_FALSE(Clips().isEmpty());
    EXPECT_EQ(Clips().first(), "12,5");
}

TEST_F(GermanCalcTest, TakeReadsACommaNumberAndChangesNothingWithoutOne) {
    Open();
    for (const QString& nothing : {QStringLiteral("abc"), QStringLiteral("0"), QString()}) {
        Copy(nothing);
        Keys("7 Clip=>");
        EXPECT_EQ(Display(), "7") << nothing.toStdString();
        Keys("CE");
    }
    platform::Clipboard::Instance().Clear();
    Keys("7 Clip=>");
    EXPECT_EQ(Display(), "7") << "an empty clipboard";
    Copy(QStringLiteral("3,5 kg"));
    Keys("CE Clip=>");
    EXPECT_EQ(Display(), "3.5");
    Keys("7");
    EXPECT_EQ(Display(), "3.57") << "no new number pending: the digit appends";
    Keys("+ Clip=> =");
    EXPECT_EQ(Display(), "7.07") << "the registers stay";
}

// ---- bad input ----

struct BadCase {
    const char* name;
    const char* how;  // "paste" into the display, "clipboard" for the take button, "drop"
    QString text;
    const char* then;  // keys after it
    const char* display;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public CalcTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, ShowsANumberZeroOrError) {
    const BadCase& c = GetParam();
    Open();
    Keys("4");
    const QLatin1String how(c.how);
    if (how == QLatin1String("paste")) {
        Keys("CE");
        Paste(c.text);
    } else if (how == QLatin1String("clipboard")) {
        Copy(c.text);
        Keys("Clip=>");
    } else {
        DropText(c.text);
    }
    Keys(QString::fromLatin1(c.then));
    EXPECT_EQ(Display(), QString::fromLatin1(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Calc, BadInput,
    ::testing::Values(BadCase{"nineHundredNines", "paste", QString(400, u'9'), "+/-", "Error!"},
                      BadCase{"beyondDouble", "paste", QStringLiteral("1e309"), "+/-", "Error!"},
                      BadCase{"minusZero", "paste", QStringLiteral("-0"), "+/-", "0"},
                      BadCase{"notANumber", "paste", QStringLiteral("NaN"), "+/-", "0"},
                      BadCase{"infinity", "paste", QStringLiteral("Infinity"), "+/-", "0"},
                      BadCase{"hexPrefixAlone", "paste", QStringLiteral("&H"), "+/-", "0"},
                      BadCase{"cHexPrefix", "paste", QStringLiteral("0x1F"), "+/-", "0"},
                      BadCase{"tenThousandDigits", "paste", QString(10000, u'7'), "+/-", "Error!"},
                      BadCase{"tenThousandDigitsThenOperator", "paste", QString(10000, u'7'), "+ 1 =", "Error!"},
                      BadCase{"clipboardBeyondDouble", "clipboard", QStringLiteral("1e309"), "", "4"},
                      BadCase{"clipboardTenThousandDigits", "clipboard", QString(10000, u'7'), "", "4"},
                      BadCase{"clipboardNaN", "clipboard", QStringLiteral("NaN"), "", "4"},
                      BadCase{"clipboardHuge", "clipboard", QStringLiteral("3,5 kg ") + QString(50 << 20, u'x'), "", "3.5"},
                      BadCase{"clipboardHugeDigits", "clipboard", QString(50 << 20, u'9'), "", "4"},
                      BadCase{"dropInfinity", "drop", QStringLiteral("Infinity"), "", "0"},
                      BadCase{"dropFileUrl", "drop", QStringLiteral("file:///tmp/a.txt"), "", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the layout ----

struct Placed {
    QWidget* widget;
    double column0, column1;  // the columns it covers, in column widths from the left (0 to 6)
    double row0, row1;        // the rows it covers, in row heights from the top (0 = the display row, to 8)
};

class CalcLayout : public CalcTest, public ::testing::WithParamInterface<double> {};

TEST_P(CalcLayout, PutsEveryControlInItsCellWithoutOverlaps) {
    Open();
    const double scale = GetParam();
    if (scale != 1) {
        QFont bigger = QApplication::font();
        bigger.setPointSizeF(bigger.pointSizeF() * scale);
        QApplication::setFont(bigger);
        tray->resize(int(tray->width() * scale), int(tray->height() * scale));
        Settle();
    }
    Focus(tab()->Text7);  // shows the base selector
    const tools::CalcTab* t = tab();
    std::vector<Placed> placed = {{t->Command49, 0, 1.5, 0, 0.5}, {t->Command50, 0, 1.5, 0.5, 1},
                                  {t->Text7, 1.5, 6, 0, 1}};
    QWidget* const grid[6][6] = {
        {t->Command35, t->Command38, t->Command39, t->Shape1, t->Command9, t->Command22},
        {t->Command7, t->Command8, t->Command28, t->Command29, t->Command41, t->Command44},
        {t->Command30, t->Command33, t->Command17, t->Command18, t->Command19, t->Command23},
        {t->Command31, t->Command34, t->Command14, t->Command15, t->Command16, t->Command24},
        {t->Command37, t->Command36, t->Command11, t->Command12, t->Command13, t->Command25},
        {t->Command40, t->Command32, t->Command10, t->Command20, t->Command21, t->Command26}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) placed.push_back({grid[r][c], double(c), c + 1.0, r + 1.0, r + 2.0});
    // The unit pairs share the bottom row left of "=": each a little wider than its column.
    QWidget* const units[3][2] = {{t->Commandu1, t->Commandu2}, {t->Commandu3, t->Commandu4}, {t->Commandu5, t->Commandu6}};
    for (int i = 0; i < 3; ++i) {
        placed.push_back({units[i][0], i * 3.5 / 3, (i + 1) * 3.5 / 3, 7, 7.5});
        placed.push_back({units[i][1], i * 3.5 / 3, (i + 1) * 3.5 / 3, 7.5, 8});
    }
    placed.push_back({t->Command27, 3.5, 6, 7, 8});

    const double columnWidth = t->width() / 6.0, rowHeight = t->height() / 8.0;
    const double slack = 0.1;  // margins and gaps
    for (const Placed& p : placed) {
        const std::string name = p.widget->metaObject()->className() + (" " + p.widget->objectName().toStdString()) +
                                 " at column " + std::to_string(p.column0) + ", row " + std::to_string(p.row0);
        ASSERT_TRUE(p.widget->isVisible()) << name;
        const QRectF g = QRectF(p.widget->geometry());
        const QPointF centre = g.center();
        EXPECT_GT(centre.x() / columnWidth, p.column0) << name;
        EXPECT_LT(centre.x() / columnWidth, p.column1) << name;
        EXPECT_GT(centre.y() / rowHeight, p.row0) << name;
        EXPECT_LT(centre.y() / rowHeight, p.row1) << name;
        EXPECT_GE(g.left() / columnWidth, p.column0 - slack) << name;
        EXPECT_LE(g.right() / columnWidth, p.column1 + slack) << name;
        EXPECT_GE(g.top() / rowHeight, p.row0 - slack) << name;
        EXPECT_LE(g.bottom() / rowHeight, p.row1 + slack) << name;
        EXPECT_GT(g.width(), columnWidth * (p.column1 - p.column0) * 0.7) << name << " fills its cell";
    }
    for (int i = 0; i < 3; ++i)
        for (QWidget* w : units[i]) EXPECT_EQ(int(w->geometry().center().x() / columnWidth), i) << "in column " << i + 1;
    // The display and "=" start halfway through columns 2 and 4.
    EXPECT_NEAR(t->Text7->geometry().left() / columnWidth, 1.5, 0.1);
    EXPECT_NEAR(t->Command27->geometry().left() / columnWidth, 3.5, 0.1);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].widget->geometry().intersects(placed[j].widget->geometry()))
                << "controls " << i << " and " << j << " overlap";
    // The base selector stays inside its frame.
    for (const QWidget* w : std::initializer_list<const QWidget*>{t->Label9, t->Label10, t->Label11, t->Line8, t->Line9}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(t->Shape1->geometry().contains(w->geometry())) << "inside the frame";
    }
    EXPECT_FALSE(t->Label9->geometry().intersects(t->Label10->geometry()));
    EXPECT_FALSE(t->Label10->geometry().intersects(t->Label11->geometry()));
    if (scale != 1) QApplication::setFont(QFont());
}

INSTANTIATE_TEST_SUITE_P(Calc, CalcLayout, ::testing::Values(1.0, 1.6),
                         [](const auto& info) { return info.param == 1.0 ? std::string("MainWindowSize")
                                                                        : std::string("LargerFont"); });

TEST_F(CalcTest, CaptionsToolTipsAndFontsAreTheTabsOwn) {
    Open();
    const tools::CalcTab* t = tab();
    EXPECT_EQ(t->Command26->text(), QString(QChar(0x00F7)));
    EXPECT_EQ(t->Command49->text(), "Clipboard  <=");
    EXPECT_EQ(t->Command50->text(), "Clipboard  =>");
    EXPECT_EQ(t->Commandu1->text(), "cm > in  ");
    EXPECT_EQ(t->Commandu2->text(), "  in > cm");
    EXPECT_EQ(t->Commandu6->text(), " lb > kg");
    EXPECT_EQ(t->Command22->text(), "");
    EXPECT_FALSE(t->Command22->icon().isNull());
    EXPECT_EQ(t->Command22->accessibleName(), "Backspace");
    EXPECT_EQ(t->Command22->toolTip(), "Delete the last number entered");
    EXPECT_EQ(t->Command27->toolTip(), "Get the result of the calculation");
    EXPECT_EQ(t->Command9->toolTip(), "Clear the number field");
    EXPECT_EQ(t->Command35->toolTip(), "Save result to memory");
    EXPECT_EQ(t->Command38->toolTip(), "Get result from memory");
    EXPECT_EQ(t->Command39->toolTip(), "Clear memory");
    EXPECT_EQ(t->Command49->toolTip(), "Copy result to clipboard (unless it's zero)");
    EXPECT_EQ(t->Command50->toolTip(), "Get result from clipboard (unless it's zero)");
    EXPECT_EQ(t->Commandu3->toolTip(), "Transform grams into ounces");
    EXPECT_EQ(t->Label10->toolTip(), "Hexadecimal");
    EXPECT_EQ(t->Command15->font().pointSizeF(), 13.5);
    EXPECT_TRUE(t->Command27->font().bold());
    EXPECT_EQ(t->Command27->font().pointSizeF(), 13.5);
    EXPECT_EQ(t->Command7->font().pointSizeF(), 12);
    EXPECT_EQ(t->Text7->font().pointSizeF(), 12);
    EXPECT_EQ(t->Commandu4->font().pointSizeF(), 6.75);
    EXPECT_EQ(t->Commandu4->font().family(), "Arial");
}

}  // namespace
