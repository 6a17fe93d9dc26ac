#pragma once
// The timer message window: at most one, topmost, centred, without a close box. It shows the
// message and the time it came; its buttons appear 3 seconds after the message, and only then can
// it be closed ("OK", Enter, Esc) or asked to come again in 2 minutes.
#include "forms/form.h"

namespace forms { class CommandButton; class Label; class Timer; }

namespace tools {

class frmMessage : public forms::Form {
    Q_OBJECT
public:
    // Loads the window when it is not loaded yet (which may play the sound), then shows `message`
    // and `timeText` and starts the 3-second wait for the buttons.
    static void ShowTimerMessage(const QString& message, const QString& timeText);
    // The window while it is loaded, else null.
    static frmMessage* Loaded();
    // Unloads the window when it is loaded (the exit does this).
    static void UnloadIfLoaded();

    forms::Label* Label2;          // "Dovrane's"
    forms::Label* Label1;          // "Vellumax"
    forms::Label* Label4;          // the time
    forms::Label* Label3;          // the message
    forms::CommandButton* Command1;  // "OK"
    forms::CommandButton* Command2;  // "Show again in 2 minutes"
    forms::Timer* Timer1;          // 3000 ms: the buttons' wait

    void CloseTimerMessage();

protected:
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmMessage();
    void Form_Load();
    void Timer1_Timer();
    void Command2_Click();
};

}  // namespace tools
