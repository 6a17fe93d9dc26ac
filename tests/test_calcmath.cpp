// The calculator's arithmetic, functions, conversions, rounding and number bases, as tables of
// display texts and the texts they give.
#include <gtest/gtest.h>

#include <QLocale>
#include <cfloat>
#include <ostream>
#include <string>

#include "tools/calcmath.h"

using namespace tools;

namespace {

constexpr const char* kError = "Error!";

std::string Shown(const std::optional<QString>& text) { return text ? text->toStdString() : kError; }

// ---- function keys and unit conversions ----

struct FunctionCase {
    const char* name;
    CalcFunction function;
    const char* display;
    const char* shows;  // "Error!" for the error rule
};

void PrintTo(const FunctionCase& c, std::ostream* os) { *os << c.name; }

class FunctionKeys : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionKeys, ShowTheirResult) {
    const FunctionCase& c = GetParam();
    EXPECT_EQ(Shown(CalcFunctionText(c.function, QString::fromLatin1(c.display))), c.shows) << c.display;
}

const std::string kNineHundred(400, '9');

INSTANTIATE_TEST_SUITE_P(
    Calc, FunctionKeys,
    ::testing::Values(
        FunctionCase{"sin30", CalcFunction::Sin, "30", "0.5"},
        FunctionCase{"cos60", CalcFunction::Cos, "60", "0.5"},
        FunctionCase{"cos90", CalcFunction::Cos, "90", "0"},
        FunctionCase{"sin180", CalcFunction::Sin, "180", "0"},
        FunctionCase{"sin45", CalcFunction::Sin, "45", "0.70710678118655"},
        FunctionCase{"sinMinus30", CalcFunction::Sin, "-30", "-0.5"},
        FunctionCase{"tan45", CalcFunction::Tan, "45", "1"},
        FunctionCase{"tan90", CalcFunction::Tan, "90", kError},
        FunctionCase{"tan270", CalcFunction::Tan, "270", kError},
        FunctionCase{"tan89", CalcFunction::Tan, "89", "57.2899616307606"},
        FunctionCase{"asin05", CalcFunction::Asin, "0.5", "30"},
        FunctionCase{"acos05", CalcFunction::Acos, "0.5", "60"},
        FunctionCase{"acos0", CalcFunction::Acos, "0", "90"},
        FunctionCase{"atan1", CalcFunction::Atan, "1", "45"},
        FunctionCase{"atanHuge", CalcFunction::Atan, "1E+300", "90"},
        FunctionCase{"asin1", CalcFunction::Asin, "1", kError},
        FunctionCase{"acos1", CalcFunction::Acos, "1", kError},
        FunctionCase{"acosMinus1", CalcFunction::Acos, "-1", kError},
        FunctionCase{"asin2", CalcFunction::Asin, "2", kError},
        FunctionCase{"asinHuge", CalcFunction::Asin, "1E+200", kError},
        FunctionCase{"sqrt2", CalcFunction::Sqrt, "2", "1.4142135623731"},
        FunctionCase{"sqrtMinus4", CalcFunction::Sqrt, "-4", "Sorry... no complex numbers!"},
        FunctionCase{"sqrtOutOfRange", CalcFunction::Sqrt, "-1e999", kError},
        FunctionCase{"exp1", CalcFunction::Exp, "1", "2.71828182845905"},
        FunctionCase{"expOverflow", CalcFunction::Exp, "710", kError},
        FunctionCase{"expUnderflow", CalcFunction::Exp, "-1000", "0"},
        FunctionCase{"ln1", CalcFunction::Ln, "1", "0"},
        FunctionCase{"ln0", CalcFunction::Ln, "0", kError},
        FunctionCase{"lnNegative", CalcFunction::Ln, "-2", kError},
        FunctionCase{"reciprocal0", CalcFunction::Reciprocal, "0", kError},
        FunctionCase{"reciprocal3", CalcFunction::Reciprocal, "3", "0.333333333333333"},
        FunctionCase{"reciprocalTiny", CalcFunction::Reciprocal, "4.9E-324", kError},
        FunctionCase{"square11", CalcFunction::Square, "1.1", "1.21"},
        FunctionCase{"squareOverflow", CalcFunction::Square, "1E+200", kError},
        FunctionCase{"percent50", CalcFunction::Percent, "50", "0.5"},
        FunctionCase{"cmToIn100", CalcFunction::CmToIn, "100", "39.3700787401575"},
        FunctionCase{"inToCm1", CalcFunction::InToCm, "1", "2.54"},
        FunctionCase{"gToOz", CalcFunction::GToOz, "28.34952313", "1"},
        FunctionCase{"ozToG1", CalcFunction::OzToG, "1", "28.34952313"},
        FunctionCase{"kgToLb1", CalcFunction::KgToLb, "1", "2.204622622"},
        FunctionCase{"lbToKg1", CalcFunction::LbToKg, "1", "0.453592369968886"},
        FunctionCase{"inToCmOverflow", CalcFunction::InToCm, "1E+308", kError},
        FunctionCase{"messageReadsAs0", CalcFunction::Cos, "Error!", "1"},
        FunctionCase{"nineHundredNines", CalcFunction::Sin, kNineHundred.c_str(), kError}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- two-operand operations ----

struct OperationCase {
    const char* name;
    double a;
    const char* op;
    double b;
    const char* shows;
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

class Operations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(Operations, GiveTheirResultOrAnError) {
    const OperationCase& c = GetParam();
    const std::optional<double> r = CalcOperate(c.a, QString::fromLatin1(c.op), c.b);
    EXPECT_EQ(r ? CalcDisplayText(*r).toStdString() : kError, c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Calc, Operations,
    ::testing::Values(OperationCase{"add", 2, "+", 3, "5"}, OperationCase{"subtract", 5, "-", 5, "0"},
                      OperationCase{"multiply", 5, "x", 5, "25"}, OperationCase{"divide", 1, "/", 4, "0.25"},
                      OperationCase{"power", 2, "^", 10, "1024"}, OperationCase{"zeroToZero", 0, "^", 0, "1"},
                      OperationCase{"byZero", 1, "/", 0, kError}, OperationCase{"zeroByZero", 0, "/", 0, kError},
                      OperationCase{"negativeRoot", -8, "^", 1.0 / 3, kError},
                      OperationCase{"zeroToNegative", 0, "^", -1, kError},
                      OperationCase{"negativeWhole", -2, "^", 3, "-8"},
                      OperationCase{"overflow", 1e308, "x", 10, kError},
                      OperationCase{"sumOverflow", DBL_MAX, "+", DBL_MAX, kError},
                      OperationCase{"powerOverflow", 10, "^", 400, kError}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- rounding to places: a tie goes to the even digit ----

struct RoundCase {
    const char* name;
    double number;
    int places;
    double rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundingToPlaces : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingToPlaces, TakesTiesToEven) {
    EXPECT_EQ(RoundPlaces(GetParam().number, GetParam().places), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Calc, RoundingToPlaces,
    ::testing::Values(RoundCase{"tieDown14", 0.000000000000125, 14, 0.00000000000012},
                      RoundCase{"tieUp14", 0.000000000000135, 14, 0.00000000000014},
                      RoundCase{"tieDown12", 0.0000000000125, 12, 0.000000000012},
                      RoundCase{"tieUp12", 0.0000000000115, 12, 0.000000000012},
                      RoundCase{"aboveTie", 0.0000000000125000001, 12, 0.000000000013},
                      RoundCase{"negativeTie", -0.000000000000125, 14, -0.00000000000012},
                      RoundCase{"carry", 9.9999999999995, 12, 10},
                      RoundCase{"wholeTieEven", 2.5, 0, 2}, RoundCase{"wholeTieOdd", 3.5, 0, 4},
                      RoundCase{"nothingToCut", 0.5, 14, 0.5}, RoundCase{"large", 1e20, 12, 1e20},
                      RoundCase{"tinyToZero", 3.2e-15, 14, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- number bases ----

struct BaseCase {
    const char* name;
    const char* display;
    CalcBase from;
    CalcBase to;
    const char* shows;
};

void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.name; }

class BaseConversions : public ::testing::TestWithParam<BaseCase> {};

TEST_P(BaseConversions, ShowTheNumberInTheNewBase) {
    const BaseCase& c = GetParam();
    EXPECT_EQ(Shown(ConvertDisplayBase(QString::fromLatin1(c.display), c.from, c.to)), c.shows);
}

constexpr CalcBase D = CalcBase::Decimal, H = CalcBase::Hexadecimal, O = CalcBase::Octal;

INSTANTIATE_TEST_SUITE_P(
    Calc, BaseConversions,
    ::testing::Values(
        BaseCase{"d255toH", "255", D, H, "FF"}, BaseCase{"hFFtoO", "FF", H, O, "377"},
        BaseCase{"o377toD", "377", O, D, "255"}, BaseCase{"o377toH", "377", O, H, "FF"},
        BaseCase{"dMinus1toH", "-1", D, H, "FFFFFFFF"}, BaseCase{"hFFFFFFFFtoD", "FFFFFFFF", H, D, "-1"},
        BaseCase{"dMinus1toO", "-1", D, O, "37777777777"}, BaseCase{"o37777777777toD", "37777777777", O, D, "-1"},
        BaseCase{"halfDownToEven", "12.5", D, H, "C"}, BaseCase{"halfUpToEven", "13.5", D, H, "E"},
        BaseCase{"exponent", "1.5E+3", D, H, "5DC"}, BaseCase{"zero", "0", D, O, "0"},
        BaseCase{"largest", "2147483647", D, H, "7FFFFFFF"}, BaseCase{"smallest", "-2147483648", D, H, "80000000"},
        BaseCase{"beyond32Bits", "3000000000", D, H, kError}, BaseCase{"roundsBeyond", "2147483647.5", D, H, kError},
        BaseCase{"message", "Error!", D, H, kError}, BaseCase{"trailingLetters", "12abc", D, H, kError},
        BaseCase{"blankInside", "1 2", D, H, kError}, BaseCase{"onlyPoint", ".", D, H, kError},
        BaseCase{"octalStopsAtNine", "19", O, D, "1"}, BaseCase{"hexLowerCase", "ff", H, D, "255"},
        BaseCase{"nineHexDigits", "123456789", H, D, kError}, BaseCase{"hexNotANumber", "xyz", H, D, "0"},
        BaseCase{"sameBase", "1A", H, H, "1A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BaseConversions, RoundTripsLeaveTheNumberUnchanged) {
    for (const char* n : {"0", "1", "-1", "255", "123456", "-98765", "2147483647", "-2147483648"}) {
        const QString number = QString::fromLatin1(n);
        for (CalcBase via : {H, O}) {
            const std::optional<QString> there = ConvertDisplayBase(number, D, via);
            ASSERT_TRUE(there) << n;
            EXPECT_EQ(Shown(ConvertDisplayBase(*there, via, D)), n) << "via " << there->toStdString();
        }
        const std::optional<QString> hex = ConvertDisplayBase(number, D, H);
        const std::optional<QString> octal = ConvertDisplayBase(*hex, H, O);
        ASSERT_TRUE(octal) << n;
        EXPECT_EQ(Shown(ConvertDisplayBase(*octal, O, D)), n);
    }
}

// ---- texts from the clipboard or a drop ----

TEST(ClipboardNumbers, ReadTheFirstCommaAsAPointAndRefuseZero) {
    const struct { const char* text; const char* number; } cases[] = {
        {"3,5 kg", "3.5"}, {"1,234,5", "1.234"}, {" 1 2", "12"}, {"&HFF", "255"}, {"-0,5", "-0.5"},
        {"abc", kError}, {"0", kError}, {"", kError}, {"1e309", kError}, {"0,0", kError},
    };
    for (const auto& c : cases) {
        const std::optional<double> v = NumberFromClipboardText(QString::fromLatin1(c.text));
        EXPECT_EQ(v ? CalcDisplayText(*v).toStdString() : kError, c.number) << c.text;
    }
}

TEST(ClipboardNumbers, AHugeTextIsReadOnlyAsFarAsItsNumber) {
    QString text = QStringLiteral("3,5 kg ");
    text += QString(50 * 1024 * 1024, QLatin1Char('x'));
    EXPECT_EQ(NumberFromClipboardText(text), 3.5);
    EXPECT_EQ(NumberFromClipboardText(QString(10000, QLatin1Char('9'))), std::nullopt);
    EXPECT_EQ(NumberFromClipboardText(QString(70000, QLatin1Char('0')) + QLatin1Char('5')), std::nullopt)
        << "read no further than its first 65536 characters";
}

TEST(DisplayText, KeepsThePointUnderADecimalCommaLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CalcDisplayText(0.25), "0.25");
    EXPECT_EQ(CalcDisplayText(-1.5e-7), "-1.5E-07");
    QLocale::setDefault(saved);
}

}  // namespace
