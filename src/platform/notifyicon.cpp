#include "platform/notifyicon.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QSystemTrayIcon>

namespace platform {

bool StatusNotifierTray(const QDBusConnection& bus) {
    if (!bus.isConnected()) return false;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return host.isValid() && host.property("IsStatusNotifierHostRegistered").toBool();
}

NotifyIcon::NotifyIcon(QObject* parent) : QObject(parent) {}

void NotifyIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (m_pairTriggers && m_lastTrigger.isValid() &&
            m_lastTrigger.elapsed() <= QApplication::doubleClickInterval()) {
            m_lastTrigger.invalidate();
            emit Mouse(WM_LBUTTONDBLCLK);
            break;
        }
        m_lastTrigger.start();
        emit Mouse(WM_LBUTTONDOWN);
        break;
    case QSystemTrayIcon::DoubleClick: emit Mouse(WM_LBUTTONDBLCLK); break;
    case QSystemTrayIcon::Context: emit Mouse(WM_RBUTTONDOWN); break;
    default: break;
    }
}

NotifyIcon::~NotifyIcon() { Delete(); }

void NotifyIcon::Add(const QIcon& icon, const QString& tip) {
    if (!m_icon) {
        // Qt picks the tray when it makes its first icon, by the same test.
        if (!m_trayKnown) m_pairTriggers = StatusNotifierTray(QDBusConnection::sessionBus());
        m_trayKnown = true;
        m_icon = new QSystemTrayIcon(this);
        connect(m_icon, &QSystemTrayIcon::activated, this, &NotifyIcon::Activated);
    }
    Modify(icon, tip);
    m_icon->show();
}

void NotifyIcon::Modify(const QIcon& icon, const QString& tip) {
    m_tip = tip;
    m_iconKey = icon.cacheKey();
    if (!m_icon) return;
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip);
}

void NotifyIcon::Delete() {
    if (!m_icon) return;
    m_icon->hide();
    delete m_icon;
    m_icon = nullptr;
}

bool NotifyIcon::IsShown() const { return m_icon && m_icon->isVisible(); }

}  // namespace platform
