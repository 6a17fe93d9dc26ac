#include <gtest/gtest.h>

#include <QLocale>
#include <cfloat>
#include <cmath>

#include "shell/readnumber.h"

using shell::NumberText;
using shell::ReadNumber;
using shell::ToInt16;

namespace {

struct ReadCase {
    const char* text;
    double value;
    bool ok;
};

TEST(ReadNumber, TableOfTexts) {
    const ReadCase cases[] = {
        {"", 0, true},
        {"abc", 0, true},
        {"12", 12, true},
        {"1 2", 12, true},
        {" \t\n-1\n2 ", -12, true},
        {"1,5", 1, true},
        {"1.5", 1.5, true},
        {".5", 0.5, true},
        {"-.5", -0.5, true},
        {"1.2.3", 1.2, true},
        {"+7", 7, true},
        {"--1", 0, true},
        {"+-1", 0, true},
        {"-", 0, true},
        {".", 0, true},
        {"1e3", 1000, true},
        {"1E+3", 1000, true},
        {"2.5E-3", 0.0025, true},
        {"1 e 2", 100, true},
        {"1E", 1, true},
        {"1E+", 1, true},
        {"3E-x", 3, true},
        {"12abc", 12, true},
        {"\r12", 0, true},        // a CR is not skipped
        {"1\r2", 1, true},
        {"&H1F", 31, true},
        {"&h1f", 31, true},
        {"& H 1 F", 31, true},
        {"&HFFZ", 255, true},
        {"&HFFFFFFFF", -1, true},
        {"&H80000000", -2147483648.0, true},
        {"&H7FFFFFFF", 2147483647, true},
        {"&H00000000FF", 255, true},
        {"&H100000000", 0, false},
        {"&HFFFFFFFFFFFFFFFFFFFF", 0, false},
        {"&O17", 15, true},
        {"&O19", 1, true},
        {"&O37777777777", -1, true},
        {"&O40000000000", 0, false},
        {"&H", 0, true},
        {"&O", 0, true},
        {"&HG", 0, true},
        {"&X1", 0, true},
        {"&", 0, true},
        {"-&H10", 0, true},
        {"1E308", 1e308, true},
        {"1E309", 0, false},
        {"-1E309", 0, false},
        {"1.79769313486232E+308", 0, false},  // NumberText of the largest double
        {"1.79769313486231E+308", 1.79769313486231E+308, true},
        {"1E-400", 0, true},                  // too small is zero, not an error
        {"0E999999", 0, true},
        {"00012.50", 12.5, true},
    };
    for (const ReadCase& c : cases) {
        bool ok = !c.ok;
        const double v = ReadNumber(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(ReadNumber, HugeDigitRunsAndLongTexts) {
    bool ok = true;
    EXPECT_EQ(ReadNumber("1" + QString(400, '0'), &ok), 0);
    EXPECT_FALSE(ok);
    ok = false;
    EXPECT_EQ(ReadNumber("0." + QString(400, '0') + "1", &ok), 0.0);  // too small: zero
    EXPECT_TRUE(ok);
    ok = false;
    EXPECT_EQ(ReadNumber("42" + QString(32000, 'x'), &ok), 42);
    EXPECT_TRUE(ok);
    // A NUL ends the number like any other foreign character.
    EXPECT_EQ(ReadNumber(QString("7") + QChar(0) + "8"), 7);
    // Digits of other scripts are not digits here.
    EXPECT_EQ(ReadNumber(QString::fromUtf8("\u0661\u0662")), 0);
}

TEST(ReadNumber, OkIsOptional) {
    EXPECT_EQ(ReadNumber("1E999"), 0);
    EXPECT_EQ(ReadNumber("5"), 5);
}

struct TextCase {
    double number;
    const char* text;
};

TEST(NumberText, FifteenSignificantDigitsPlainOrExponent) {
    const TextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.0 / 3, "-0.666666666666667"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {99999999999999.99, "100000000000000"},
        {999999999999999.5, "1E+15"},
        {1e15, "1E+15"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {-1e-20, "-1E-20"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1234567.125, "1234567.125"},
        {DBL_MAX, "1.79769313486232E+308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {1e100, "1E+100"},
        {2147483648.0, "2147483648"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(NumberText(c.number, "."), QString(c.text)) << c.text;
}

TEST(NumberText, UsesTheGivenOrTheLocaleSeparator) {
    EXPECT_EQ(NumberText(1.5, ","), "1,5");
    EXPECT_EQ(NumberText(-1.5e-7, ","), "-1,5E-07");
    EXPECT_EQ(NumberText(1234567, ","), "1234567");  // never thousands separators
    EXPECT_EQ(NumberText(2.5), "2" + QLocale::system().decimalPoint() + "5");
}

TEST(NumberText, ReadsBackToTheShownValue) {
    for (double x : {1.0 / 3, -12345.678, 1.5e-7, 6.02214076e23, 1e-300, 0.1}) {
        bool ok = false;
        const double back = ReadNumber(NumberText(x, "."), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(NumberText(back, "."), NumberText(x, "."));
        EXPECT_NEAR(back, x, std::abs(x) * 1e-14);
    }
}

TEST(ToInt16, RoundsHalfToEvenAndClamps) {
    const std::pair<double, qint16> cases[] = {
        {0.5, 0},        {1.5, 2},       {2.5, 2},      {3.5, 4},        {-2.5, -2},
        {-3.5, -4},      {1.4999, 1},    {-0.4, 0},     {2.6, 3},        {32767.4, 32767},
        {32767.5, 32767}, {40000, 32767}, {-32768.5, -32768}, {-40000, -32768}, {1e300, 32767},
        {-1e300, -32768}, {NAN, 0},      {INFINITY, 32767},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ToInt16(value), expected) << value;
}

TEST(ToInt16, ClicksToShowSetting) {
    // The tray's click mode is the setting read as a number and rounded.
    EXPECT_EQ(ToInt16(ReadNumber("2")), 2);
    EXPECT_EQ(ToInt16(ReadNumber("1.5")), 2);
    EXPECT_EQ(ToInt16(ReadNumber("2.5")), 2);
    EXPECT_EQ(ToInt16(ReadNumber("")), 0);
    EXPECT_EQ(ToInt16(ReadNumber("99999")), 32767);
}

}  // namespace
