#pragma once
// Every picture of the program's windows, drawn here so that they look the same on every desktop,
// with an icon theme or without one.
#include <QColor>
#include <QIcon>

class QAbstractButton;

namespace forms {

// The program icon (a note with a paper clip) and the same design in green, the second picture
// of the tray icon's flash.
QIcon ProgramIcon();
QIcon FlashIcon();

// The main window's buttons below the tabs, and its five tabs.
QIcon MinimizePicture();  // a window going down onto the bar
QIcon InfoPicture();      // an "i" in a blue disc
QIcon SettingsPicture();  // a cog wheel
QIcon ClipTabPicture();   // a clipboard holding a note
QIcon PadTabPicture();    // a writing pad
QIcon CalcTabPicture();   // a pocket calculator
QIcon TimerTabPicture();  // a stopwatch
QIcon ToDoTabPicture();   // a list with ticked boxes

// The Clip tab's and the Pad tab's buttons.
QIcon ClearBoardPicture();     // a clipboard crossed out
QIcon AddPicture();            // a plus on a note
QIcon InsertPicture();         // a note going onto the clipboard
QIcon ScriptPicture();         // a key cap with a play mark
QIcon GetPicture();            // a note coming off the clipboard
QIcon ClearPicture();          // an eraser
QIcon DeletePicture();         // a waste bin
QIcon DeletePressedPicture();  // the waste bin with its lid open

// The Calc tab's backspace key: a key top pointing left with a cross in it, in `ink`.
QIcon BackspacePicture(const QColor& ink);

// The ToDo tab's buttons.
QIcon PlusPicture();          // a green plus
QIcon CrossPicture();         // a red cross
QIcon CrossPressedPicture();  // the red cross pushed down and right by a pixel
QIcon NewSheetPicture();      // a blank sheet with a folded corner
QIcon RefreshPicture();       // a circling arrow

// Gives `button` its picture, and `pressed` while it is held down.
void SetPictures(QAbstractButton* button, const QIcon& picture, const QIcon& pressed);

}  // namespace forms
