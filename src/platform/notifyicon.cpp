#include "platform/notifyicon.h"

#include <QSystemTrayIcon>

namespace platform {

NotifyIcon::NotifyIcon(QObject* parent) : QObject(parent) {}

NotifyIcon::~NotifyIcon() { Delete(); }

void NotifyIcon::Add(const QIcon& icon, const QString& tip) {
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            switch (r) {
            case QSystemTrayIcon::Trigger: emit Mouse(WM_LBUTTONDOWN); break;
            case QSystemTrayIcon::DoubleClick: emit Mouse(WM_LBUTTONDBLCLK); break;
            case QSystemTrayIcon::Context: emit Mouse(WM_RBUTTONDOWN); break;
            default: break;
            }
        });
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
