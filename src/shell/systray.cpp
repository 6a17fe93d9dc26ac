#include "shell/systray.h"

#include "platform/notifyicon.h"
#include "shell/frmtray.h"

namespace shell {

TrayIconRecord TrayIconData;
qint16 TrayClickMode = 1;

namespace {
frmTray* g_hookedWindow = nullptr;
bool g_hooked = false;
QMetaObject::Connection g_hookConnection;

void Fill(frmTray* hWnd, qint64 uID, const QIcon& hIcon, const QString& tip) {
    TrayIconData.hWnd = hWnd;
    TrayIconData.uID = uID;
    TrayIconData.uFlags = 7;
    TrayIconData.uCallbackMessage = TrayCallbackMessage;
    TrayIconData.hIcon = hIcon;
    TrayIconData.szTip = tip.left(TrayTipMax);
}
}  // namespace

platform::NotifyIcon& TrayNotifyIcon() {
    static platform::NotifyIcon* icon = new platform::NotifyIcon;
    return *icon;
}

void TrayIconAdd(frmTray* hWnd, qint64 uID, const QIcon& hIcon, const QString& tip) {
    Fill(hWnd, uID, hIcon, tip);
    TrayNotifyIcon().Add(TrayIconData.hIcon, TrayIconData.szTip);
}

void TrayIconModify(frmTray* hWnd, qint64 uID, const QIcon& hIcon, const QString& tip) {
    Fill(hWnd, uID, hIcon, tip);
    TrayNotifyIcon().Modify(TrayIconData.hIcon, TrayIconData.szTip);
}

void TrayIconDelete() { TrayNotifyIcon().Delete(); }

void HookWindow(frmTray* hWnd) {
    if (g_hooked) return;
    g_hookedWindow = hWnd;
    g_hookConnection = QObject::connect(&TrayNotifyIcon(), &platform::NotifyIcon::Mouse, hWnd,
                                        [](int code) { TrayWindowProc(g_hookedWindow, TrayCallbackMessage, 0, code); });
    g_hooked = true;
}

void UnhookWindow() {
    if (!g_hooked) return;
    QObject::disconnect(g_hookConnection);
    g_hookedWindow = nullptr;
    g_hooked = false;
}

bool IsWindowHooked() { return g_hooked; }

long TrayWindowProc(frmTray* hWnd, int msg, long /*wParam*/, long lParam) {
    if (!g_hooked || !hWnd) return 0;
    if (msg == TrayCallbackMessage) {
        if (lParam == platform::WM_RBUTTONDOWN) {
            hWnd->SysTrayMouseEventHandler();
            return -1;
        }
        if ((lParam == platform::WM_LBUTTONDOWN && TrayClickMode != 2) ||
            (lParam == platform::WM_LBUTTONDBLCLK && TrayClickMode == 2)) {
            hWnd->Show();
            return -1;
        }
    }
    return 0;  // everything else takes the window's own way
}

}  // namespace shell
