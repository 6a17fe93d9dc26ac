#pragma once
// The notification-area icon, on QSystemTrayIcon. Its activations arrive as the mouse codes of
// the icon's callback: 0x201 left press, 0x203 left double click, 0x204 right press.
#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QDBusConnection;

namespace platform {

enum TrayMouse { WM_LBUTTONDOWN = 0x201, WM_LBUTTONDBLCLK = 0x203, WM_RBUTTONDOWN = 0x204 };

// Whether the tray that Qt's icon goes to is a StatusNotifierItem host on this session bus: the watcher
// org.kde.StatusNotifierWatcher is registered and reports a host (Qt's own test). Otherwise Qt docks the
// icon in an XEmbed tray.
bool StatusNotifierTray(const QDBusConnection& bus);

class NotifyIcon : public QObject {
    Q_OBJECT
public:
    explicit NotifyIcon(QObject* parent = nullptr);
    ~NotifyIcon() override;

    void Add(const QIcon& icon, const QString& tip);
    void Modify(const QIcon& icon, const QString& tip);
    void Delete();

    bool IsShown() const;

    // On a StatusNotifierItem tray Qt reports every click as a Trigger and never a DoubleClick: there a
    // second Trigger within the double-click interval is the double click. Decided at the first Add.
    void SetTriggersMakeDoubleClicks(bool on) {
        m_pairTriggers = on;
        m_trayKnown = true;
    }
    bool TriggersMakeDoubleClicks() const { return m_pairTriggers; }
    // An activation of the icon, as Qt reports it.
    void Activated(QSystemTrayIcon::ActivationReason reason);
    QString Tip() const { return m_tip; }
    qint64 IconKey() const { return m_iconKey; }

signals:
    void Mouse(int code);

private:
    QSystemTrayIcon* m_icon = nullptr;
    QString m_tip;
    qint64 m_iconKey = 0;
    bool m_pairTriggers = false;
    bool m_trayKnown = false;
    QElapsedTimer m_lastTrigger;  // running while a Trigger waits for its second
};

}  // namespace platform
