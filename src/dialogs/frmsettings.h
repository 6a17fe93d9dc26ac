#pragma once
// The settings dialog: every option of the program in three tabs; OK stores them all at once,
// rewrites and reloads the three lists and rebuilds the tray menu; Cancel stores nothing.
#include "dialogs/secondarywindow.h"

class QTabWidget;
class QButtonGroup;

namespace forms { class CheckBox; class OptionButton; class ComboBox; class CommandButton; class Label; class TextBox; }

namespace dialogs {

class NumberField;

class frmSettings : public SecondaryWindow {
    Q_OBJECT
public:
    frmSettings();

    QTabWidget* SSTab1;
    // "General"
    forms::Label* Label5;
    forms::OptionButton* Option1;  // "Just exchange the entries"
    forms::OptionButton* Option2;  // "Let all entries slide down"
    forms::CheckBox* Check3;       // LastSort
    forms::CheckBox* Check2;       // Minimize
    forms::CheckBox* Check6;       // AskDelKey
    forms::CheckBox* Check4;       // AutoRefresh
    forms::CheckBox* Check7;       // AutoRefresh2
    forms::CheckBox* Check1;       // Warning
    forms::CheckBox* Check5;       // autostart
    // "MaxNumbers"
    NumberField* Text1;   // Clip-List size
    NumberField* Text2;   // Pad-List size
    NumberField* Text3;   // ToDo-List size
    NumberField* Text4;   // Clip entries shown directly in the tray menu
    NumberField* Text4a;  // Clip entries in the submenu
    NumberField* Text5;   // Pad entries shown directly
    NumberField* Text5a;  // Pad entries in the submenu
    // "Advanced"
    NumberField* Text7;   // characters per normal entry
    NumberField* Text6;   // characters per collapsed entry
    forms::Label* Label11;
    forms::ComboBox* Combo1;
    forms::CheckBox* Check8;   // PlayWave
    forms::TextBox* Text8;     // WavePath
    forms::OptionButton* Option3;  // "Single click"
    forms::OptionButton* Option4;  // "Double click"

    forms::CommandButton* Command1;  // "OK"
    forms::CommandButton* Command4;  // "Default"
    forms::CommandButton* Command2;  // "Cancel"

protected:
    void Form_Load() override;

private:
    QWidget* BuildGeneral();
    QWidget* BuildMaxNumbers();
    QWidget* BuildAdvanced();
    void SetToolTips();
    // The entry of the tool-tip list that mode 3 stands for on this platform.
    static int DefaultTrayTipEntry();

    void Command1_Click();
    void Command2_Click() { Unload(); }
    void Command4_Click();
    void Check4_Click();
    void Check8_Click();
};

}  // namespace dialogs
