#include "platform/notifyicon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTextDocument>

namespace platform {

bool StatusNotifierTray(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (!bus.interface()->isServiceRegistered(watcherService)) return false;
    QDBusInterface watcher(watcherService, QStringLiteral("/StatusNotifierWatcher"), watcherService, bus);
    return watcher.property("IsStatusNotifierHostRegistered").toBool();
}

namespace {
// The same test by which Qt chooses a StatusNotifierItem over an XEmbed tray icon: a watcher on
// the session bus with a host registered.
bool StatusNotifierHostPresent() {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) return false;
    return StatusNotifierTray(QDBusConnection::sessionBus());
}
}  // namespace

NotifyIcon::NotifyIcon(QObject* parent) : QObject(parent) {}

void NotifyIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (m_pairTriggers && m_lastTrigger.isValid() &&
            m_lastTrigger.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
            m_lastTrigger.invalidate();
            emit Mouse(WM_LBUTTONDBLCLK);
            break;
        }
        m_lastTrigger.start();
        emit Mouse(WM_LBUTTONDOWN);
        break;
    case QSystemTrayIcon::DoubleClick: emit Mouse(WM_LBUTTONDBLCLK); break;
    case QSystemTrayIcon::Context:
        if (!m_desktopMenu) emit Mouse(WM_RBUTTONDOWN);
        break;
    default: break;
    }
}

NotifyIcon::~NotifyIcon() { Delete(); }

void NotifyIcon::SetDesktopMenu(QMenu* menu) { m_menu = menu; }

void NotifyIcon::Add(const QIcon& icon, const QString& tip) {
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        const bool statusNotifier = StatusNotifierHostPresent();
        m_desktopMenu = m_menu && statusNotifier;
        if (m_desktopMenu) m_icon->setContextMenu(m_menu);
        if (!m_trayKnown) m_pairTriggers = statusNotifier;
        m_trayKnown = true;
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
    m_icon->setToolTip(DisplayedTrayTip(tip));
}

void NotifyIcon::Delete() {
    if (!m_icon) return;
    m_icon->hide();
    delete m_icon;
    m_icon = nullptr;
    m_desktopMenu = false;
}

bool NotifyIcon::IsShown() const { return m_icon && m_icon->isVisible(); }

namespace {
std::optional<bool> g_trayAvailable;
}

bool NotifyIcon::TrayAvailable() { return g_trayAvailable.value_or(QSystemTrayIcon::isSystemTrayAvailable()); }

void NotifyIcon::OverrideTrayAvailable(std::optional<bool> available) { g_trayAvailable = available; }

QString DisplayedTrayTip(const QString& recordTip) {
    // A run of r "&" of the text stands in the record as 3r of them with every six taken as five.
    const auto recordRun = [](qsizetype r) { return 3 * r / 6 * 5 + 3 * r % 6; };
    QString shown;
    shown.reserve(recordTip.size());
    for (qsizetype i = 0; i < recordTip.size(); ++i) {
        if (recordTip[i] != QLatin1Char('&')) {
            shown += recordTip[i];
            continue;
        }
        qsizetype run = 1;
        while (i + run < recordTip.size() && recordTip[i + run] == QLatin1Char('&')) ++run;
        qsizetype r = 1;  // a run cut short by the record's limit still shows one
        while (recordRun(r + 1) <= run) ++r;
        shown += QString(r, QLatin1Char('&'));
        i += run - 1;
    }
    if (Qt::mightBeRichText(shown))
        return QStringLiteral("<p style=\"white-space:pre\">") + shown.toHtmlEscaped() + QStringLiteral("</p>");
    return shown;
}

}  // namespace platform
