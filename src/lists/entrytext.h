#pragma once
#include <QString>

namespace lists {
// The longest Clip or Pad text the program keeps, in UTF-16 code units.
constexpr int EntryTextLimit = 32000;

// `text` cut to at most `limit` code units; a cut that would split a surrogate pair ends before it.
inline QString CutEntryText(const QString& text, int limit = EntryTextLimit) {
    if (text.size() <= limit) return text;
    int n = limit;
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate()) --n;
    return text.left(n);
}
}  // namespace lists
