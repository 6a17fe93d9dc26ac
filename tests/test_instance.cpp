// The single-instance lock: one holder at a time, and never a running copy without the lock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// The holder keeps a name that no file clean-up removes: a second holder stays out when the lock file has gone,
// and the name goes with the holder, not with a program it started.
TEST_F(InstanceLockTest, ARemovedLockFileLetsNoSecondHolderIn) {
    auto first = std::make_unique<InstanceLock>();
    ASSERT_EQ(Name(first->Take()), Name(InstanceState::First));
    const QString file = env.runtimeDir() + "/vellumax.lock";
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(Name(InstanceLock().Take()), Name(InstanceState::AlreadyRunning));
    EXPECT_EQ(Name(TakeInChild()), Name(InstanceState::AlreadyRunning));
    EXPECT_FALSE(QFile::exists(file)) << "a refused holder leaves no file behind";

    // A program the holder starts does not keep the name once the holder has gone.
    int execed[2];
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    const pid_t started = ::fork();
    if (started == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execed[1]);
    char c;
    ASSERT_EQ(::read(execed[0], &c, 1), 0) << "the program did not start";  // the pipe closes at its exec
    ::close(execed[0]);
    first.reset();
    EXPECT_EQ(Name(TakeInChild()), Name(InstanceState::First));
    ::kill(started, SIGKILL);
    ::waitpid(started, nullptr, 0);
}

// The abstract names of the sockets that listen now ("@..." of /proc/net/unix), as any local user sees them.
QStringList ListeningNames() {
    QFile table("/proc/net/unix");
    QStringList names;
    if (!table.open(QIODevice::ReadOnly)) return names;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && fields[7].startsWith('@')) names << QString::fromUtf8(fields[7].mid(1));
    }
    return names;
}

// Another user who takes the name first cannot hold this user's starts off: the file decides alone then.
TEST_F(InstanceLockTest, ANameTakenByAnotherUserLeavesTheDecisionToTheFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to act as another user";
    const QStringList before = ListeningNames();
    QString name;
    {
        InstanceLock probe;
        ASSERT_EQ(Name(probe.Take()), Name(InstanceState::First));
        for (const QString& n : ListeningNames())
            if (!before.contains(n) && n.startsWith("vellumax")) name = n;
    }
    ASSERT_FALSE(name.isEmpty()) << "the holder's name is not in /proc/net/unix";

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t squatter = ::fork();
    if (squatter == 0) {
        char c = 'n';
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = name.toUtf8();
        std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setresuid(65534, 65534, 65534) == 0 && fd >= 0 &&
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd, 8) == 0)
            c = 'y';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y') << "the other user could not take the name";
    InstanceLock first;
    EXPECT_EQ(Name(first.Take()), Name(InstanceState::First));
    EXPECT_EQ(Name(TakeInChild()), Name(InstanceState::AlreadyRunning));  // by the file
    ::kill(squatter, SIGKILL);
    ::waitpid(squatter, nullptr, 0);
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
