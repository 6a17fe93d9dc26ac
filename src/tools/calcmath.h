#pragma once
// The calculator's arithmetic, functions, unit conversions and number bases, as pure functions on
// numbers and display texts. A result that does not exist (division by zero, a value beyond the
// range of a double, a domain error) is std::nullopt: the tab shows "Error!" for it.
#include <QString>
#include <optional>

namespace tools {

enum class CalcBase { Decimal, Hexadecimal, Octal };

enum class CalcFunction {
    Sin, Cos, Tan, Asin, Acos, Atan, Sqrt, Percent, Square, Exp, Ln, Reciprocal,
    CmToIn, InToCm, GToOz, OzToG, KgToLb, LbToKg
};

extern const QString kPiText;           // "3.14159265358979"
extern const QString kNoComplexText;    // "Sorry... no complex numbers!"

// The display's text of a number: NumberText with "." as the decimal point, the form the display
// keeps whatever the locale's separator is.
QString CalcDisplayText(double number);

// The number a display text reads as (ReadNumber); nullopt beyond the range of a double.
std::optional<double> CalcRead(const QString& text);

// a op b for op "+", "-", "x", "/", "^".
std::optional<double> CalcOperate(double a, const QString& op, double b);

// Rounds to `places` decimal places of the number's shortest decimal form, a tie to the even digit.
double RoundPlaces(double number, int places);

// The display text a function key leaves for display text `display`, each intermediate value cut
// to the 15 digits the display shows; the square root of a negative number gives kNoComplexText.
std::optional<QString> CalcFunctionText(CalcFunction function, const QString& display);

// The display text in `base` of a decimal display text: the whole text must be a number; it is
// rounded to a whole number (a half to even) that must lie in the 32-bit range; negative numbers
// as 32-bit two's complement; upper-case digits without prefix.
std::optional<QString> WholeNumberInBase(const QString& decimalText, CalcBase base);

// The display text after switching the view from base `from` to base `to` (the display is not
// empty; "0" stands for an empty one).
std::optional<QString> ConvertDisplayBase(const QString& display, CalcBase from, CalcBase to);

// The number of a dropped or pasted text: its first "," read as "."; 0 when it has none at its
// start; nullopt beyond the range of a double. Only its first 65536 characters are read.
std::optional<double> CalcReadPasted(const QString& text);

// The number a clipboard text gives the calculator, as CalcReadPasted; nullopt also for 0.
std::optional<double> NumberFromClipboardText(const QString& text);

}  // namespace tools
