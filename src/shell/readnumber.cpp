#include "shell/readnumber.h"

#include <QLocale>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace shell {

namespace {

// Walks a text, skipping blanks, tabs and line feeds wherever they stand.
class Cursor {
public:
    explicit Cursor(const QString& text) : m_text(text) {}
    char16_t peek() {
        while (m_pos < m_text.size() && IsSkipped(m_text[m_pos].unicode())) ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos].unicode() : u'\0';
    }
    void next() {
        peek();
        ++m_pos;
    }

private:
    static bool IsSkipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
    const QString& m_text;
    qsizetype m_pos = 0;
};

int DigitValue(char16_t c, int base) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    return d < base ? d : -1;
}

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

double Fail(bool* ok) {
    if (ok) *ok = false;
    return 0;
}

// "&H" or "&O" digits, the cursor just past the letter.
double ReadRadix(Cursor& c, int base, bool* ok) {
    quint64 value = 0;
    bool tooLarge = false;
    for (int d; (d = DigitValue(c.peek(), base)) >= 0; c.next()) {
        if (tooLarge) continue;
        value = value * quint64(base) + quint64(d);
        tooLarge = value > 0xFFFFFFFFull;
    }
    if (tooLarge) return Fail(ok);
    return value >= 0x80000000ull ? double(value) - 4294967296.0 : double(value);
}

double ParseDecimal(const std::string& text, bool* ok) {
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    errno = 0;
    const double v = ::strtod_l(text.c_str(), nullptr, cLocale);
    if (errno == ERANGE && std::isinf(v)) return Fail(ok);
    return v;
}

}  // namespace

double ReadNumber(const QString& text, bool* ok) {
    if (ok) *ok = true;
    Cursor c(text);
    if (c.peek() == u'&') {
        c.next();
        const char16_t kind = c.peek();
        if (kind == u'H' || kind == u'h') { c.next(); return ReadRadix(c, 16, ok); }
        if (kind == u'O' || kind == u'o') { c.next(); return ReadRadix(c, 8, ok); }
        return 0;
    }
    std::string number;
    if (c.peek() == u'+' || c.peek() == u'-') {
        number += char(c.peek());
        c.next();
    }
    bool digits = false;
    bool point = false;
    for (char16_t ch; (ch = c.peek()) != u'\0'; c.next()) {
        if (ch >= u'0' && ch <= u'9') digits = true;
        else if (ch == u'.' && !point) point = true;
        else break;
        number += char(ch);
    }
    if (!digits) return 0;
    const char16_t e = c.peek();
    if (e == u'E' || e == u'e') {
        c.next();
        std::string exponent = "e";
        if (c.peek() == u'+' || c.peek() == u'-') {
            exponent += char(c.peek());
            c.next();
        }
        bool expDigits = false;
        for (char16_t ch; (ch = c.peek()) >= u'0' && ch <= u'9'; c.next()) {
            exponent += char(ch);
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    return ParseDecimal(number, ok);
}

QString NumberText(double number, const QString& decimalSeparator) {
    if (std::isnan(number)) return QStringLiteral("NaN");
    if (std::isinf(number)) return number > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (number == 0) return QStringLiteral("0");
    // d.dddddddddddddde±x: the value rounded to 15 significant digits.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::scientific, 14).ptr;
    const std::string s(buf, end);
    const bool negative = s[0] == '-';
    const size_t first = negative ? 1 : 0;
    const size_t ePos = s.find('e');
    std::string digits = s.substr(first, 1) + s.substr(first + 2, ePos - first - 2);
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    QString out = negative ? QStringLiteral("-") : QString();
    if (exponent >= -4 && exponent <= 14) {
        if (exponent >= 0) {
            const size_t whole = size_t(exponent) + 1;
            if (digits.size() < whole) digits.append(whole - digits.size(), '0');
            out += Latin1(digits.substr(0, whole));
            if (digits.size() > whole) out += decimalSeparator + Latin1(digits.substr(whole));
        } else {
            out += QChar('0') + decimalSeparator + QString(-exponent - 1, QChar('0')) + Latin1(digits);
        }
        return out;
    }
    out += QLatin1Char(digits[0]);
    if (digits.size() > 1) out += decimalSeparator + Latin1(digits.substr(1));
    out += QStringLiteral("E%1%2").arg(exponent < 0 ? '-' : '+').arg(std::abs(exponent), 2, 10, QChar('0'));
    return out;
}

QString NumberText(double number) {
    const QString separator = QLocale().decimalPoint();  // the user's locale unless the program set another
    return NumberText(number, separator.isEmpty() ? QStringLiteral(".") : separator);
}

namespace {
// Rounds to nearest, ties to even, clamped to [low, high]; NaN gives 0.
double RoundClamped(double value, double low, double high) {
    if (std::isnan(value)) return 0;
    if (value <= low) return low;
    if (value >= high) return high;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return whole;
}
}  // namespace

qint16 ToInt16(double value) { return qint16(RoundClamped(value, -32768.0, 32767.0)); }

qint32 ToInt32(double value) { return qint32(RoundClamped(value, -2147483648.0, 2147483647.0)); }

}  // namespace shell
