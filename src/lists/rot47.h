#pragma once
#include <QString>

namespace lists {
// ROT47: every character from "!" to "~" moves 47 places on in that range of 94; everything else
// (blanks, line breaks, characters beyond the ASCII range) stays. Applied twice it gives the text back.
QString ApplyRot47(const QString& text);
}
