#include "shell/ontop.h"

#include "forms/form.h"
#include "shell/frmtray.h"
#include "shell/settings.h"

namespace shell {

namespace {
// The window keeps its place and size: a change of its stacking never moves it (a move would also
// have to take the frame into account, which a hidden window does not have yet).
void Place(forms::Form* form, bool topmost, bool show = true) {
    const Qt::WindowFlags flags = topmost ? form->windowFlags() | Qt::WindowStaysOnTopHint
                                          : form->windowFlags() & ~Qt::WindowStaysOnTopHint;
    form->ChangeWindowFlags(flags);
    if (!show) return;
    form->setAttribute(Qt::WA_ShowWithoutActivating, true);
    form->ShowWithoutStateChange();
    form->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

}  // namespace

void SetOnTop(forms::Form* form) { Place(form, true); }
void SetNotOnTop(forms::Form* form) { Place(form, false); }

void SetMainWindowOnTop(bool onTop) {
    frmTray* main = frmTray::Instance();
    if (!main) return;
    // Once the exit sequence runs, the secondary windows it unloads give the state back without showing the
    // main window for a moment: that would only cost the layout of its fields on the way out.
    if (main->IsUnloaded()) return Place(main, onTop, false);
    if (onTop) SetOnTop(main);
    else SetNotOnTop(main);
    if (main->WindowState() == forms::WindowState::Minimized) main->SetWindowState(forms::WindowState::Minimized);
}

void TopmostHandOverLoad() {
    if (ReadSetting("Intern", "AlwaysOnTop", "1") == "1") SetMainWindowOnTop(false);
}

void TopmostHandOverUnload() {
    if (ReadSetting("Intern", "AlwaysOnTop", "1") == "1") SetMainWindowOnTop(true);
}

}  // namespace shell
