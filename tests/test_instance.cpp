// The single-instance lock: one holder at a time, and never a running copy without the lock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/instance.h"
#include "support/shellfixture.h"
#include "support/testenv.h"

using platform::InstanceLock;
using platform::InstanceState;

namespace {

const char* Name(InstanceState s) {
    switch (s) {
    case InstanceState::First: return "First";
    case InstanceState::AlreadyRunning: return "AlreadyRunning";
    case InstanceState::NoLock: return "NoLock";
    }
    return "?";
}

// What a fresh lock object in another process gets.
InstanceState TakeInChild() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(int(InstanceLock().Take()));
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? InstanceState(WEXITSTATUS(status)) : InstanceState::NoLock;
}

int Mode(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }
    void TearDown() override {
        if (m_savedTmp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", m_savedTmp);
    }
    // The folder used when $XDG_RUNTIME_DIR names none.
    QString Fallback() const { return tmp.path() + QStringLiteral("/vellumax-%1").arg(::geteuid()); }

    testenv::TempXdg env;
    QTemporaryDir tmp;

private:
    QByteArray m_savedTmp;
};

TEST_F(InstanceLockTest, OneHolderAtATime) {
    auto first = std::make_unique<InstanceLock>();
    EXPECT_EQ(Name(first->Take()), Name(InstanceState::First));
    EXPECT_EQ(Name(first->Take()), Name(InstanceState::First));  // held already
    EXPECT_TRUE(QFile::exists(env.runtimeDir() + "/vellumax.lock"));
    InstanceLock second;
    EXPECT_EQ(Name(second.Take()), Name(InstanceState::AlreadyRunning));
    EXPECT_EQ(Name(TakeInChild()), Name(InstanceState::AlreadyRunning));
    first.reset();
    EXPECT_EQ(Name(second.Take()), Name(InstanceState::First));
}

TEST_F(InstanceLockTest, AKilledHolderLeavesNoLockBehind) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        InstanceLock lock;
        const char c = lock.Take() == InstanceState::First ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(Name(InstanceLock().Take()), Name(InstanceState::AlreadyRunning));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(Name(InstanceLock().Take()), Name(InstanceState::First));
    ::close(ready[0]);
    ::close(ready[1]);
}

// A runtime folder where no lock can be made lets no instance run, the first one included.
TEST_F(InstanceLockTest, RuntimeFolderWithoutALockFailsClosed) {
    struct Case {
        const char* what;
        std::function<QString()> folder;
        bool needsNonRoot;
    };
    const Case cases[] = {
        {"read-only folder",
         [&] {
             const QString d = env.root() + "/ro";
             QDir().mkpath(d);
             ::chmod(QFile::encodeName(d).constData(), 0500);
             return d;
         },
         true},
        {"folder no file can be made in", [] { return QStringLiteral("/proc/self"); }, false},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // the superuser writes anywhere
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.folder()));
        InstanceLock lock;
        EXPECT_EQ(Name(lock.Take()), Name(InstanceState::NoLock)) << c.what;
        EXPECT_TRUE(lock.Error().contains("vellumax.lock")) << c.what << ": " << lock.Error().toStdString();
        EXPECT_EQ(Name(InstanceLock().Take()), Name(InstanceState::NoLock)) << c.what;
        EXPECT_EQ(Name(TakeInChild()), Name(InstanceState::NoLock)) << c.what;
        EXPECT_FALSE(QFile::exists(Fallback())) << c.what;  // no way round it
    }
}

TEST_F(InstanceLockTest, WithoutARuntimeFolderTheFallbackIsMadePrivate) {
    qunsetenv("XDG_RUNTIME_DIR");
    const mode_t oldMask = ::umask(0);
    InstanceLock first;
    const InstanceState state = first.Take();
    ::umask(oldMask);
    ASSERT_EQ(Name(state), Name(InstanceState::First)) << first.Error().toStdString();
    EXPECT_EQ(Mode(Fallback()), 0700);
    EXPECT_TRUE(QFile::exists(Fallback() + "/vellumax.lock"));
    EXPECT_EQ(Name(InstanceLock().Take()), Name(InstanceState::AlreadyRunning));
    EXPECT_EQ(Name(TakeInChild()), Name(InstanceState::AlreadyRunning));
    // A runtime folder that is set but missing counts as none.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(env.root() + "/missing"));
    EXPECT_EQ(Name(InstanceLock().Take()), Name(InstanceState::AlreadyRunning));
}

// The fallback folder is used only when it is ours, a real folder, and nobody else may write to
// it: otherwise another user could hold every start off, or swap the lock under us.
TEST_F(InstanceLockTest, FallbackFolderThatIsNotOursAloneIsRefused) {
    struct Case {
        const char* what;
        std::function<bool(const QByteArray& path)> make;
        bool usable;
        int mode;  // as it must stay; -1: not checked
    };
    const Case cases[] = {
        {"ours, 0755 (made by an older version)", [](const QByteArray& p) { return ::mkdir(p, 0700) == 0 && ::chmod(p, 0755) == 0; }, true, 0755},
        {"group-writable", [](const QByteArray& p) { return ::mkdir(p, 0700) == 0 && ::chmod(p, 0770) == 0; }, false, 0770},
        {"writable by all, sticky", [](const QByteArray& p) { return ::mkdir(p, 0700) == 0 && ::chmod(p, 01777) == 0; }, false, 01777},
        {"symbolic link to a folder of ours",
         [this](const QByteArray& p) {
             const QByteArray target = QFile::encodeName(env.root() + "/elsewhere");
             return ::mkdir(target, 0700) == 0 && ::symlink(target, p) == 0;
         },
         false, -1},
        {"a file", [](const QByteArray& p) { return QFile(QFile::decodeName(p)).open(QIODevice::WriteOnly); }, false, -1},
        {"another user's folder",
         [](const QByteArray& p) { return ::geteuid() == 0 && ::mkdir(p, 0700) == 0 && ::chown(p, 65534, 65534) == 0; }, false, 0700},
    };
    qunsetenv("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
        QFile::remove(Fallback());
        QDir(Fallback()).removeRecursively();
        const QByteArray path = QFile::encodeName(Fallback());
        if (!c.make(path)) {
            EXPECT_STREQ(c.what, "another user's folder") << "could not make the case";  // needs the superuser
            continue;
        }
        InstanceLock lock;
        EXPECT_EQ(Name(lock.Take()), Name(c.usable ? InstanceState::First : InstanceState::NoLock)) << c.what;
        EXPECT_EQ(lock.Error().isEmpty(), c.usable) << c.what << ": " << lock.Error().toStdString();
        if (!c.usable) {
            EXPECT_EQ(Name(TakeInChild()), Name(InstanceState::NoLock)) << c.what;
        }
        if (c.mode >= 0) {
            EXPECT_EQ(Mode(Fallback()), c.mode) << c.what;
        }
        EXPECT_EQ(QFile::exists(Fallback() + "/vellumax.lock"), c.usable) << c.what;
    }
}

// The start: without a lock the program says why on stderr and ends with status 1, before it
// adds a tray icon or writes anything.
class LockedOutStartTest : public shelltest::ShellTest {};

TEST_F(LockedOutStartTest, EndsWithAMessageAndStatusOne) {
    qputenv("XDG_RUNTIME_DIR", "/proc/self");
    const QString clipFile = UserDataDir() + "/ClipData.vlm";
    const QByteArray before = testenv::ReadFile(clipFile);
    tray = std::make_unique<shell::frmTray>();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(tray->Form_Load());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(tray->StartExitStatus, 1);
    EXPECT_NE(err.find("vellumax: the start has been aborted: the single-instance lock cannot be made"), std::string::npos) << err;
    EXPECT_NE(err.find("/proc/self/vellumax.lock"), std::string::npos) << err;
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(QtTrayIcon(), nullptr);
    EXPECT_EQ(testenv::ReadFile(clipFile), before);
}

}  // namespace
