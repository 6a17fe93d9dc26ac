#pragma once
// The pictures of the Pad tab's buttons, drawn here.
#include <QIcon>

namespace lists {
QIcon AddPicture();            // a plus on a note
QIcon InsertPicture();         // a note going onto the clipboard (Image3)
QIcon ScriptPicture();         // a key cap with a play mark (Image4)
QIcon GetPicture();            // a note coming off the clipboard
QIcon ClearPicture();          // an eraser
QIcon DeletePicture();         // a waste bin
QIcon DeletePressedPicture();  // the waste bin with its lid open
}  // namespace lists
