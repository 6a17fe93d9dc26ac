#pragma once
// The captions of the tray menu's entry items.
#include <QString>

namespace traymenu {

// The menu form of a list text: CR and LF become "|" (so CR LF shows as "||"), "&" becomes "&&"
// (the menu shows one "&" and takes no access key from the text), TAB becomes a blank.
QString TextBeautify(const QString& UglyText);

// The caption of an entry item: the prefix and TextBeautify(text), or, when that form is longer
// than L + 2 characters, the prefix, its first L characters (L rounded half to even) and "...".
// Only the part of the text that the caption shows is looked at.
QString EntryCaption(const QString& prefix, const QString& text, double L);

// The prefixes of item k (1 based): normal Clip items "&1:  " ... "&9:  ", "&0:  "; normal Pad
// items the same without "&"; collapsed items "  1:  " ... "  9:  ", "10:  " ... "25:  ".
QString ClipItemPrefix(int k);
QString PadItemPrefix(int k);
QString SubItemPrefix(int k);

// A caption length setting as a number, raised to 1 when below 1.
double CaptionLength(const QString& setting);

}  // namespace traymenu
