#pragma once
// Test environment: every test runs with its own temporary XDG folders and HOME, so nothing
// ever touches the real user's settings or data.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace testenv {

// Points XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_RUNTIME_DIR and HOME at fresh
// folders below one temporary folder for the life of the object; restores the old values after.
class TempXdg {
public:
    TempXdg();
    ~TempXdg();
    QString root() const;
    QString configHome() const;   // $XDG_CONFIG_HOME
    QString configDir() const;    // first entry of $XDG_CONFIG_DIRS
    QString dataHome() const;     // $XDG_DATA_HOME
    QString runtimeDir() const;   // $XDG_RUNTIME_DIR

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<QByteArray, QByteArray>> m_saved;
};

// Writes `bytes` to `path`, creating the folders above it.
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

}  // namespace testenv
