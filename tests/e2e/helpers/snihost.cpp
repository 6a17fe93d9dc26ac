// A stand-in StatusNotifierItem host for the end-to-end tests: it owns the watcher service on the
// session bus, records the items that register, and on commands read from stdin opens an item's
// menu as a desktop's tray does (AboutToShow, then GetLayout), chooses an entry, or asks for the
// item's context menu. Answers go to stdout, one line each.
//   menu            -> "item <id> <visible 0/1> <label>" per entry (submenu entries indented), then "end"
//   click <id>      -> "clicked"
//   context <x> <y> -> "context"
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

void Say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Watcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
public:
    bool IsStatusNotifierHostRegistered() const { return true; }
    QStringList RegisteredStatusNotifierItems() const { return items; }
    int ProtocolVersion() const { return 0; }
    QStringList items;

public slots:
    void RegisterStatusNotifierItem(const QString& service) {
        // An item gives its bus name or its object path; the sender's name then tells the service.
        const QString name = service.startsWith(QLatin1Char('/')) ? message().service() : service;
        items << name;
        Say(QStringLiteral("registered ") + name);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString&);
    void StatusNotifierItemUnregistered(const QString&);
    void StatusNotifierHostRegistered();
};

void PrintLayout(const QDBusArgument& arg, int depth) {
    int id = 0;
    QVariantMap properties;
    arg.beginStructure();
    arg >> id;
    arg >> properties;
    const bool visible = !properties.contains(QStringLiteral("visible")) || properties.value(QStringLiteral("visible")).toBool();
    const bool separator = properties.value(QStringLiteral("type")).toString() == QLatin1String("separator");
    if (depth > 0)
        Say(QStringLiteral("item %1 %2 %3%4").arg(id).arg(visible ? 1 : 0)
                .arg(QString(2 * (depth - 1), QLatin1Char(' ')),
                     separator ? QStringLiteral("-") : properties.value(QStringLiteral("label")).toString()));
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        PrintLayout(child.variant().value<QDBusArgument>(), depth + 1);
    }
    arg.endArray();
    arg.endStructure();
}

class Host : public QObject {
public:
    explicit Host(Watcher* watcher) : m_watcher(watcher) {}

    void Command(const QString& line) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) return;
        if (m_watcher->items.isEmpty()) {
            Say(QStringLiteral("error no item"));
            return;
        }
        const QString item = m_watcher->items.last();
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (words[0] == QLatin1String("menu")) {
            const QString path = MenuPath(item);
            QDBusMessage show = QDBusMessage::createMethodCall(item, path, QStringLiteral("com.canonical.dbusmenu"),
                                                               QStringLiteral("AboutToShow"));
            show << 0;
            bus.call(show);
            QDBusMessage layout = QDBusMessage::createMethodCall(item, path, QStringLiteral("com.canonical.dbusmenu"),
                                                                 QStringLiteral("GetLayout"));
            layout << 0 << -1 << QStringList();
            const QDBusMessage reply = bus.call(layout);
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
                Say(QStringLiteral("error ") + reply.errorMessage());
                return;
            }
            PrintLayout(reply.arguments().at(1).value<QDBusArgument>(), 0);
            Say(QStringLiteral("end"));
        } else if (words[0] == QLatin1String("click") && words.size() > 1) {
            QDBusMessage event = QDBusMessage::createMethodCall(item, MenuPath(item), QStringLiteral("com.canonical.dbusmenu"),
                                                                QStringLiteral("Event"));
            event << words[1].toInt() << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
            bus.call(event);
            Say(QStringLiteral("clicked"));
        } else if (words[0] == QLatin1String("context") && words.size() > 2) {
            QDBusMessage context = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                                  QStringLiteral("org.kde.StatusNotifierItem"),
                                                                  QStringLiteral("ContextMenu"));
            context << words[1].toInt() << words[2].toInt();
            bus.call(context);
            Say(QStringLiteral("context"));
        } else {
            Say(QStringLiteral("error unknown command"));
        }
    }

private:
    static QString MenuPath(const QString& item) {
        QDBusMessage get = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
        if (reply.arguments().isEmpty()) return QStringLiteral("/MenuBar");
        return reply.arguments().at(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    }
    Watcher* m_watcher;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Say(QStringLiteral("error no session bus"));
        return 1;
    }
    Watcher watcher;
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        Say(QStringLiteral("error cannot own the watcher service"));
        return 1;
    }
    Host host(&watcher);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[512];
        if (!std::fgets(buffer, sizeof buffer, stdin)) {
            app.quit();
            return;
        }
        host.Command(QString::fromUtf8(buffer).trimmed());
    });
    Say(QStringLiteral("ready"));
    return app.exec();
}

#include "snihost.moc"
