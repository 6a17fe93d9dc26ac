#include "lists/rot47.h"

namespace lists {

QString ApplyRot47(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t code = c.unicode();
        if (code >= 33 && code <= 126) c = QChar(char16_t((code - 33 + 47) % 94 + 33));
    }
    return out;
}

}  // namespace lists
