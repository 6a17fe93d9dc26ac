#pragma once
// The start-up help: an introduction to the five tabs, shown at every start until its check
// box is cleared.
#include "dialogs/secondarywindow.h"

namespace forms { class Label; class CheckBox; class CommandButton; class TextBox; }

namespace dialogs {

class frmStartHelp : public SecondaryWindow {
    Q_OBJECT
public:
    frmStartHelp();

    static QString IntroductionText();

    forms::Label* Image1;
    forms::Label* Label2;  // "Dovrane's"
    forms::Label* Label1;  // "Vellumax"
    forms::Label* Image2;
    forms::TextBox* Text1;
    forms::CheckBox* Check1;
    forms::CommandButton* Command1;  // "OK"

protected:
    void Form_Load() override;

private:
    void Command1_Click();
};

}  // namespace dialogs
