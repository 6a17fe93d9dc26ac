// Which tray the icon goes to: a StatusNotifierItem host on the session bus, or an XEmbed tray.
// Each case runs a private bus daemon and, where the case asks, a stand-in for the watcher.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <optional>
#include <string>

#include "platform/notifyicon.h"

namespace {

// The watcher's one property that decides, served from a thread of its own so the test's
// blocking property read can be answered.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
public:
    explicit Watcher(bool host) : m_host(host) {}
    bool IsStatusNotifierHostRegistered() const { return m_host; }

private:
    bool m_host;
};

struct TrayCase {
    const char* name;
    bool watcher;  // the watcher is registered
    bool host;     // and reports a host
    bool statusNotifier;
};

void PrintTo(const TrayCase& c, std::ostream* os) { *os << c.name; }

class TrayKind : public ::testing::TestWithParam<TrayCase> {};

TEST_P(TrayKind, IsAStatusNotifierTrayOnlyWithAWatcherThatHasAHost) {
    const TrayCase& c = GetParam();
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"),
                                                 QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon.waitForReadyRead(5000)) << "the bus daemon did not start";
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

    const QString name = QStringLiteral("tray-") + QString::fromLatin1(c.name);
    QThread serving;
    Watcher watcher(c.host);
    std::optional<QDBusConnection> server;
    if (c.watcher) {
        server = QDBusConnection::connectToBus(address, name + QStringLiteral("-watcher"));
        ASSERT_TRUE(server->isConnected());
        watcher.moveToThread(&serving);
        serving.start();
        ASSERT_TRUE(server->registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                           QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(server->registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    }
    QDBusConnection client = QDBusConnection::connectToBus(address, name);
    ASSERT_TRUE(client.isConnected());

    EXPECT_EQ(platform::StatusNotifierTray(client), c.statusNotifier);

    QDBusConnection::disconnectFromBus(name);
    if (server) {
        server->unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        server.reset();
        QDBusConnection::disconnectFromBus(name + QStringLiteral("-watcher"));
    }
    serving.quit();
    serving.wait();
    daemon.kill();
    daemon.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(NotifyIcon, TrayKind,
                         ::testing::Values(TrayCase{"NoWatcher", false, false, false},
                                           TrayCase{"WatcherWithoutHost", true, false, false},
                                           TrayCase{"WatcherWithHost", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotifyIconTrayKind, NoSessionBusIsAnXEmbedTray) {
    const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                               QStringLiteral("no-bus"));
    EXPECT_FALSE(platform::StatusNotifierTray(none));
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

}  // namespace

#include "test_notifyicon.moc"
