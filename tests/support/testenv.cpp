#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace testenv {

namespace {
const char* const kVars[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"};
}

TempXdg::TempXdg() {
    for (const char* v : kVars) m_saved.emplace_back(v, qgetenv(v));
    const QString r = m_dir.path();
    for (const char* sub : {"config", "etc-xdg", "data", "run", "home"}) QDir(r).mkpath(sub);
    QFile::setPermissions(r + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (r + "/config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (r + "/etc-xdg").toUtf8());
    qputenv("XDG_DATA_HOME", (r + "/data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (r + "/run").toUtf8());
    qputenv("HOME", (r + "/home").toUtf8());
}

TempXdg::~TempXdg() {
    for (const auto& [name, value] : m_saved) {
        if (value.isNull()) qunsetenv(name.constData());
        else qputenv(name.constData(), value);
    }
}

QString TempXdg::root() const { return m_dir.path(); }
QString TempXdg::configHome() const { return m_dir.path() + "/config"; }
QString TempXdg::configDir() const { return m_dir.path() + "/etc-xdg"; }
QString TempXdg::dataHome() const { return m_dir.path() + "/data"; }
QString TempXdg::runtimeDir() const { return m_dir.path() + "/run"; }

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace testenv
