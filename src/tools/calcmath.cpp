#include "tools/calcmath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "shell/readnumber.h"

namespace tools {

const QString kPiText = QStringLiteral("3.14159265358979");
const QString kNoComplexText = QStringLiteral("Sorry... no complex numbers!");

namespace {

constexpr double kDegree = 0.0174532925199433;  // degrees to radians, as the keys have always used it
constexpr double kTanBound = 1e15;
constexpr double kCmPerInch = 2.54;
constexpr double kGramsPerOunce = 28.34952313;
constexpr double kPoundsPerKilogram = 2.204622622;

std::optional<double> Finite(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// The value as the display would show it and read it back: 15 significant digits.
std::optional<double> Shown(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return CalcRead(CalcDisplayText(v));
}

std::optional<QString> TextOf(std::optional<double> v) {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return CalcDisplayText(*v);
}

// sin, cos, tan of degrees: the 15-digit value rounded to 14 places.
std::optional<QString> AngleFunction(double (*f)(double), double degrees, bool tangent) {
    const std::optional<double> v = Shown(f(degrees * kDegree));
    if (!v) return std::nullopt;
    const QString text = CalcDisplayText(RoundPlaces(*v, 14));
    if (tangent) {
        const std::optional<double> shown = CalcRead(text);
        if (!shown || std::fabs(*shown) > kTanBound) return std::nullopt;
    }
    return text;
}

// asin, acos, atan in degrees: radians shown, then degrees shown, then rounded to 12 places.
std::optional<QString> ArcFunction(CalcFunction function, double x) {
    double radians = 0;
    if (function == CalcFunction::Atan) {
        radians = std::atan(x);
    } else {
        const double square = -x * x + 1;
        if (!(square > 0)) return std::nullopt;  // a root of a negative number, or a division by zero
        const double root = std::sqrt(square);
        radians = function == CalcFunction::Asin ? std::atan(x / root) : std::atan(-x / root) + 2 * std::atan(1.0);
    }
    const std::optional<double> r = Shown(radians);
    if (!r) return std::nullopt;
    const std::optional<double> degrees = Shown(*r * (1 / kDegree));
    if (!degrees) return std::nullopt;
    return CalcDisplayText(RoundPlaces(*degrees, 12));
}

// Whether the whole text is a number: a sign, digits with at most one ".", an exponent.
bool IsWholeNumberText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') digits = true;
        else if (c == u'.' && !point) point = true;
        else break;
    }
    if (!digits) return false;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        const qsizetype start = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
        if (i == start) return false;
    }
    return i == n;
}

// A dropped or pasted text is read no further than this: a number that long is no number a user
// means, and reading 50 MB of digits would hold the window for half a second.
constexpr qsizetype kLongestNumberText = 65536;

// The longest start of `text` that ReadNumber could read a number from: every character that
// can belong to a number, a blank, a comma or a base prefix. ReadNumber stops at the first other.
QStringView NumberPrefix(const QString& text) {
    qsizetype i = 0;
    for (const qsizetype n = std::min(text.size(), kLongestNumberText); i < n; ++i) {
        const char16_t c = text[i].unicode();
        const bool fits = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') ||
                          c == u' ' || c == u'\t' || c == u'\n' || c == u'+' || c == u'-' || c == u'.' ||
                          c == u',' || c == u'&' || c == u'H' || c == u'h' || c == u'O' || c == u'o';
        if (!fits) break;
    }
    return QStringView(text).left(i);
}

}  // namespace

QString CalcDisplayText(double number) { return shell::NumberText(number, QStringLiteral(".")); }

std::optional<double> CalcRead(const QString& text) {
    bool ok = true;
    const double v = shell::ReadNumber(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> CalcOperate(double a, const QString& op, double b) {
    if (op == u"+") return Finite(a + b);
    if (op == u"-") return Finite(a - b);
    if (op == u"x") return Finite(a * b);
    if (op == u"/") return b == 0 ? std::nullopt : Finite(a / b);
    if (op == u"^") return Finite(std::pow(a, b));  // NaN without a real value, infinite beyond the range
    return b;
}

double RoundPlaces(double number, int places) {
    if (!std::isfinite(number) || places < 0) return number;
    char buf[512];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(number), std::chars_format::fixed).ptr;
    std::string text(buf, end);
    const size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= size_t(places)) return number;
    const size_t cut = point + 1 + size_t(places);
    const char next = text[cut];
    const bool beyondHalf = text.find_first_not_of('0', cut + 1) != std::string::npos;
    std::string kept = text.substr(0, cut);
    if (kept.back() == '.') kept.pop_back();
    const char last = kept.back();
    const bool up = next > '5' || (next == '5' && (beyondHalf || (last - '0') % 2 == 1));
    if (up) {
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[size_t(i)] == '.') continue;
            if (kept[size_t(i)] == '9') {
                kept[size_t(i)] = '0';
                continue;
            }
            ++kept[size_t(i)];
            break;
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    double rounded = 0;
    std::from_chars(kept.data(), kept.data() + kept.size(), rounded);
    return number < 0 ? -rounded : rounded;
}

std::optional<QString> CalcFunctionText(CalcFunction function, const QString& display) {
    const std::optional<double> read = CalcRead(display);
    if (!read) return std::nullopt;
    const double x = *read;
    switch (function) {
    case CalcFunction::Sin: return AngleFunction(std::sin, x, false);
    case CalcFunction::Cos: return AngleFunction(std::cos, x, false);
    case CalcFunction::Tan: return AngleFunction(std::tan, x, true);
    case CalcFunction::Asin: case CalcFunction::Acos: case CalcFunction::Atan: return ArcFunction(function, x);
    case CalcFunction::Sqrt: return x < 0 ? std::optional<QString>(kNoComplexText) : TextOf(std::sqrt(x));
    case CalcFunction::Percent: return TextOf(x / 100);
    case CalcFunction::Square: return TextOf(CalcOperate(x, QStringLiteral("^"), 2));
    case CalcFunction::Exp: return TextOf(std::exp(x));
    case CalcFunction::Ln: return x <= 0 ? std::nullopt : TextOf(std::log(x));
    case CalcFunction::Reciprocal: return x == 0 ? std::nullopt : TextOf(1 / x);
    case CalcFunction::CmToIn: return TextOf(x / kCmPerInch);
    case CalcFunction::InToCm: return TextOf(x * kCmPerInch);
    case CalcFunction::GToOz: return TextOf(x / kGramsPerOunce);
    case CalcFunction::OzToG: return TextOf(x * kGramsPerOunce);
    case CalcFunction::KgToLb: return TextOf(x * kPoundsPerKilogram);
    case CalcFunction::LbToKg: return TextOf(x / kPoundsPerKilogram);
    }
    return std::nullopt;
}

std::optional<QString> WholeNumberInBase(const QString& decimalText, CalcBase base) {
    if (!IsWholeNumberText(decimalText)) return std::nullopt;
    const std::optional<double> v = CalcRead(decimalText);
    if (!v) return std::nullopt;
    const double whole = std::nearbyint(*v);  // the default rounding: a half to the even neighbour
    if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
    const auto value = std::int32_t(whole);
    if (base == CalcBase::Decimal) return QString::number(value);
    return QString::number(std::uint32_t(value), base == CalcBase::Hexadecimal ? 16 : 8).toUpper();
}

std::optional<QString> ConvertDisplayBase(const QString& display, CalcBase from, CalcBase to) {
    if (from == to) return display;
    if (from == CalcBase::Decimal) return WholeNumberInBase(display, to);
    const QString prefix = from == CalcBase::Hexadecimal ? QStringLiteral("&H") : QStringLiteral("&O");
    const std::optional<QString> decimal = TextOf(CalcRead(prefix + display));
    if (!decimal || to == CalcBase::Decimal) return decimal;
    return WholeNumberInBase(*decimal, to);
}

std::optional<double> CalcReadPasted(const QString& text) {
    // Only the start that can hold the number is looked at, so a huge text costs no copy.
    QString t = NumberPrefix(text).toString();
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0) t[comma] = u'.';
    return CalcRead(t);
}

std::optional<double> NumberFromClipboardText(const QString& text) {
    const std::optional<double> v = CalcReadPasted(text);
    if (!v || *v == 0) return std::nullopt;
    return v;
}

}  // namespace tools
