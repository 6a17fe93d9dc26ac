#pragma once
#include <QString>

namespace shell {
// The number at the start of a text, by the program's one rule for numbers in settings and
// input fields: blanks, tabs and line feeds are skipped anywhere; sign, digits, one ".", an
// exponent; "&H" hex and "&O" octal as 32-bit two's complement. No number reads as 0.
// `ok` is set to false (and 0 returned) when the number is out of range.
double ReadNumber(const QString& text, bool* ok = nullptr);

// The text of a number: 15 significant digits, plain from 1E-4 to below 1E15, else "1.5E-07";
// the decimal separator of the user's locale.
QString NumberText(double number);
// The same with a given decimal separator.
QString NumberText(double number, const QString& decimalSeparator);

// Rounds to nearest (ties to even) into a signed 16-bit integer; out of range clamps.
qint16 ToInt16(double value);
// The same into a signed 32-bit integer: the full numbers of window positions.
qint32 ToInt32(double value);
}  // namespace shell
