#pragma once
// The maker's logo, drawn here: a blue rounded square with a white "D" and a paper fold.
#include <QPixmap>

namespace dialogs {
QPixmap MakerLogo(int size);
}
