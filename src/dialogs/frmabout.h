#pragma once
// The information box: name and version, a few technical details behind clicks, a word about
// the maker and the maker's web address, which a click copies to the clipboard.
#include "dialogs/secondarywindow.h"

namespace forms { class Label; class Line; class CommandButton; }

namespace dialogs {

// The maker's web address: scheme and host, no trailing slash.
QString MakerWebAddress();

class frmAbout : public SecondaryWindow {
    Q_OBJECT
public:
    frmAbout();

    forms::Label* picIcon;
    forms::Label* lblTitle;
    forms::Label* lblVersion;
    forms::Label* Label2;  // the information text
    forms::Label* Label3;  // instance handle and thread
    forms::Label* Label4;  // the system's version
    forms::Label* Label5;  // the web address
    forms::CommandButton* Command1;  // "OK"

    static QString ShortVersion();

protected:
    void Form_Load() override;

private:
    void Label5_Click();
};

}  // namespace dialogs
