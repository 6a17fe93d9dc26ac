#include "shell/ontop.h"

#include <QWindow>
#include <cmath>

#include "forms/form.h"
#include "forms/twips.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "shell/settings.h"

namespace shell {

namespace {
void Place(forms::Form* form, bool topmost) {
    qint16 left = ToInt16(form->LeftTwips()), top = ToInt16(form->TopTwips());
    qint16 width = ToInt16(form->WidthTwips()), height = ToInt16(form->HeightTwips());
    TwipsToPixels(left, top);
    TwipsToPixels(width, height);
    const Qt::WindowFlags flags = topmost ? form->windowFlags() | Qt::WindowStaysOnTopHint
                                          : form->windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Change the stacking of a live window in place rather than re-creating it.
    if (QWindow* w = form->windowHandle()) {
        form->overrideWindowFlags(flags);
        w->setFlags(flags);
    } else {
        form->setWindowFlags(flags);
    }
    form->move(left, top);
    form->setAttribute(Qt::WA_ShowWithoutActivating, true);
    form->ShowWithoutStateChange();
    form->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

}  // namespace

void SetOnTop(forms::Form* form) { Place(form, true); }
void SetNotOnTop(forms::Form* form) { Place(form, false); }

void TwipsToPixels(qint16& x, qint16& y) {
    const double tx = std::round(forms::TwipsPerPixelX()), ty = std::round(forms::TwipsPerPixelY());
    x = ToInt16(x / tx);
    y = ToInt16(y / ty);
}

void SetMainWindowOnTop(bool onTop) {
    frmTray* main = frmTray::Instance();
    if (!main) return;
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
