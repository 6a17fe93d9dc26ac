#pragma once
// The notification-area icon, on QSystemTrayIcon. Its activations arrive as the mouse codes of
// the icon's callback: 0x201 left press, 0x203 left double click, 0x204 right press.
#include <QIcon>
#include <QObject>
#include <QString>

class QSystemTrayIcon;

namespace platform {

enum TrayMouse { WM_LBUTTONDOWN = 0x201, WM_LBUTTONDBLCLK = 0x203, WM_RBUTTONDOWN = 0x204 };

class NotifyIcon : public QObject {
    Q_OBJECT
public:
    explicit NotifyIcon(QObject* parent = nullptr);
    ~NotifyIcon() override;

    void Add(const QIcon& icon, const QString& tip);
    void Modify(const QIcon& icon, const QString& tip);
    void Delete();

    bool IsShown() const;
    QString Tip() const { return m_tip; }
    qint64 IconKey() const { return m_iconKey; }

signals:
    void Mouse(int code);

private:
    QSystemTrayIcon* m_icon = nullptr;
    QString m_tip;
    qint64 m_iconKey = 0;
};

}  // namespace platform
