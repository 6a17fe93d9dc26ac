#pragma once
// The tray icon and the routing of its mouse messages to the main window.
#include <QIcon>
#include <QString>

namespace platform { class NotifyIcon; }

namespace shell {

class frmTray;

// The one notification record: every add and change fills all of it.
struct TrayIconRecord {
    frmTray* hWnd = nullptr;
    qint64 uID = 0;           // the identifier: the program icon's key, the same at every change
    quint32 uFlags = 7;       // message, icon and tip
    int uCallbackMessage = 0x205;
    QIcon hIcon;
    QString szTip;            // at most 63 characters
};
extern TrayIconRecord TrayIconData;

// 2: a left double click on the icon shows the main window; anything else: a left press does.
extern qint16 TrayClickMode;

constexpr int TrayCallbackMessage = 0x205;
constexpr int TrayTipMax = 63;

void TrayIconAdd(frmTray* hWnd, qint64 uID, const QIcon& hIcon, const QString& tip);
void TrayIconModify(frmTray* hWnd, qint64 uID, const QIcon& hIcon, const QString& tip);
void TrayIconDelete();

void HookWindow(frmTray* hWnd);
void UnhookWindow();
bool IsWindowHooked();
// The main window's handling of the icon's messages; -1 when handled here.
long TrayWindowProc(frmTray* hWnd, int msg, long wParam, long lParam);

// The platform icon behind the record (for the tests).
platform::NotifyIcon& TrayNotifyIcon();

}  // namespace shell
