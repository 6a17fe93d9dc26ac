#pragma once
// The notification-area icon, on QSystemTrayIcon. Its activations arrive as the mouse codes of
// the icon's callback: 0x201 left press, 0x203 left double click, 0x204 right press.
// Two kinds of tray host: an XEmbed tray only reports the right press, and the program pops its menu
// itself; a StatusNotifierItem host shows the menu it is given, so there the right press is the
// host's and is not reported (the menu's aboutToShow is the moment to bring it up to date).
#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <optional>

class QDBusConnection;
class QMenu;

namespace platform {

enum TrayMouse { WM_LBUTTONDOWN = 0x201, WM_LBUTTONDBLCLK = 0x203, WM_RBUTTONDOWN = 0x204 };

// Whether a StatusNotifierItem host serves this session bus: the watcher org.kde.StatusNotifierWatcher
// is registered and reports a host. Qt puts its tray icon there when one does, else into an XEmbed tray.
bool StatusNotifierTray(const QDBusConnection& bus);

class NotifyIcon : public QObject {
    Q_OBJECT
public:
    explicit NotifyIcon(QObject* parent = nullptr);
    ~NotifyIcon() override;

    void Add(const QIcon& icon, const QString& tip);
    void Modify(const QIcon& icon, const QString& tip);
    void Delete();

    // The menu for a host that shows menus itself; takes effect when the icon is added.
    void SetDesktopMenu(QMenu* menu);

    bool IsShown() const;

    // Whether a tray host is there to take an icon now. Tests decide it with an override (nullopt: the real one).
    static bool TrayAvailable();
    static void OverrideTrayAvailable(std::optional<bool> available);
    QString Tip() const { return m_tip; }
    qint64 IconKey() const { return m_iconKey; }

    // A StatusNotifierItem host reports every click as a Trigger and never a DoubleClick: there a second
    // Trigger within the double-click interval is the double click. Decided when the icon is first added.
    void SetTriggersMakeDoubleClicks(bool on) {
        m_pairTriggers = on;
        m_trayKnown = true;
    }
    // An activation of the icon, as Qt reports it.
    void Activated(QSystemTrayIcon::ActivationReason reason);

signals:
    void Mouse(int code);

private:
    QSystemTrayIcon* m_icon = nullptr;
    QPointer<QMenu> m_menu;
    bool m_desktopMenu = false;
    QString m_tip;
    qint64 m_iconKey = 0;
    bool m_pairTriggers = false;
    bool m_trayKnown = false;
    QElapsedTimer m_lastTrigger;  // running while a Trigger waits for its second
};

// The tip as the tray shows it: the record stands for each run of r "&" of the clipboard text with
// 3r of them (every six taken as five), which shows as the r they stand for; shown as plain text,
// never as markup.
QString DisplayedTrayTip(const QString& recordTip);

}  // namespace platform
