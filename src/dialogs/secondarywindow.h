#pragma once
// What the information box, the start-up help and the settings dialog share: a fixed window
// kept out of the task bar, centred on the screen, that takes the main window out of topmost
// while it is open and is gone once it is unloaded.
#include "forms/form.h"

namespace dialogs {

class SecondaryWindow : public forms::Form {
    Q_OBJECT
public:
    // `closeBox`: whether the title bar offers the close box.
    SecondaryWindow(const QString& caption, bool closeBox);

    // Loads the window once (its Load runs before it shows first) and shows it, raised and active.
    void Open();

protected:
    virtual void Form_Load() {}
    void Form_Unload() override;
    // Runs the main window's hand-over and centres the window: the start of every Load.
    void BeginLoad();
    void CentreOnScreen();

private:
    bool m_loaded = false;
};

}  // namespace dialogs
