#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/ansitext.h"
#include "platform/registry.h"
#include "shell/frmtray.h"
#include "support/testenv.h"

using namespace platform;

// Readable failure messages for texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString RunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { OverrideSuperuserRights(true); }
    void TearDown() override { OverrideSuperuserRights(std::nullopt); }

    static QString Text(RootKey root, const QString& key, const QString& name) {
        auto v = RegQueryValue(root, key, name);
        return v ? v->text : QStringLiteral("<missing>");
    }
    static int Mode(const QString& path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }

    testenv::TempXdg env;
};

TEST_F(RegistryTest, PathsFollowTheEnvironmentAtEachCall) {
    EXPECT_EQ(HivePath(RootKey::CurrentUser), env.configHome() + "/Vellumax/HKEY_CURRENT_USER.reg");
    EXPECT_EQ(HivePath(RootKey::LocalMachine), env.configDir() + "/Vellumax/HKEY_LOCAL_MACHINE.reg");
    EXPECT_EQ(AutostartDesktopPath(), env.configDir() + "/autostart/vellumax.desktop");

    qputenv("XDG_CONFIG_DIRS", (env.root() + "/a:" + env.root() + "/b").toUtf8());
    EXPECT_EQ(AutostartDesktopPath(), env.root() + "/a/autostart/vellumax.desktop");
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(HivePath(RootKey::LocalMachine), "/etc/xdg/Vellumax/HKEY_LOCAL_MACHINE.reg");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(HivePath(RootKey::CurrentUser), QDir::homePath() + "/.config/Vellumax/HKEY_CURRENT_USER.reg");
}

// Without HOME (or with an empty one) the user's folders lie in the home folder of the password database,
// never below "/".
struct HomeCase {
    const char* name;
    std::optional<QByteArray> home;  // HOME's value; nullopt: unset
    bool fromPasswordDatabase;
};

void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class UserFoldersWithHome : public ::testing::TestWithParam<HomeCase> {
protected:
    testenv::TempXdg env;
};

TEST_P(UserFoldersWithHome, LieInTheUsersHome) {
    const HomeCase& c = GetParam();
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    if (c.home) qputenv("HOME", *c.home);
    else qunsetenv("HOME");
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    const QString home = c.fromPasswordDatabase ? QFile::decodeName(entry->pw_dir) : QString::fromUtf8(*c.home);
    ASSERT_FALSE(home.isEmpty());
    ASSERT_NE(home, "/");
    EXPECT_EQ(HivePath(RootKey::CurrentUser), home + "/.config/Vellumax/HKEY_CURRENT_USER.reg");
    EXPECT_EQ(shell::frmTray::UserDataFolder("someone"), home + "/.local/share/Vellumax/someone");
}

INSTANTIATE_TEST_SUITE_P(Registry, UserFoldersWithHome,
                         ::testing::Values(HomeCase{"HomeSet", QByteArray("/srv/somewhere"), false},
                                           HomeCase{"HomeEmpty", QByteArray(""), true},
                                           HomeCase{"HomeUnset", std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, WritesTheExportFormWithPrivateModes) {
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax", "Name", "a\"b\\c\r\nd"));
    const QString hive = HivePath(RootKey::CurrentUser);
    // The levels above the key are implied by its line.
    EXPECT_EQ(testenv::ReadFile(hive),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Software\\Dovrane\\Vellumax]\n"
              "\"Name\"=\"a\\\"b\\\\c\\r\\nd\"\n\n");
    EXPECT_TRUE(RegKeyExists(RootKey::CurrentUser, "Software"));
    EXPECT_EQ(Mode(hive), 0600);
    EXPECT_EQ(Mode(QFileInfo(hive).absolutePath()), 0700);

    ASSERT_TRUE(RegCreateKey(RootKey::LocalMachine, "Software\\Dovrane"));
    EXPECT_EQ(Mode(HivePath(RootKey::LocalMachine)), 0644);
    EXPECT_TRUE(testenv::ReadFile(HivePath(RootKey::LocalMachine)).startsWith("Windows Registry Editor Version 5.00\n"));
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheirFirstCase) {
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax"));
    EXPECT_TRUE(RegKeyExists(RootKey::CurrentUser, "SOFTWARE\\DOVRANE"));
    EXPECT_TRUE(RegKeyExists(RootKey::CurrentUser, "software\\dovrane\\vellumax\\"));
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "Software\\Dovrane\\Other"));
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "SOFTWARE\\DOVRANE\\VELLUMAX\\Sub"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax", "LastUserName", "a"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "software\\DOVRANE\\vellumax", "LASTUSERNAME", "b"));
    EXPECT_EQ(Text(RootKey::CurrentUser, "SOFTWARE\\Dovrane\\Vellumax", "lastusername"), "b");

    const QByteArray file = testenv::ReadFile(HivePath(RootKey::CurrentUser));
    EXPECT_TRUE(file.contains("[HKEY_CURRENT_USER\\Software\\Dovrane\\Vellumax\\Sub]\n"));
    EXPECT_TRUE(file.contains("\"LastUserName\"=\"b\"\n"));
    EXPECT_FALSE(file.contains("VELLUMAX"));
    EXPECT_FALSE(file.contains("LASTUSERNAME"));
    // The two roots are separate hives.
    EXPECT_FALSE(RegKeyExists(RootKey::LocalMachine, "Software\\Dovrane"));
}

TEST_F(RegistryTest, AwkwardTextsAndNamesSurviveTheFile) {
    const QString key = "Software\\Dovrane";
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, key));
    const std::vector<std::pair<QString, QString>> values = {
        {"quotes", "say \"hi\" \"\""},
        {"backslashes", "C:\\dir\\\\x\\"},
        {"lines", "one\r\ntwo\rthree\nfour\r\n"},
        {"nul", QString("ab") + QChar(0)},
        {"tabs and blanks", "\t lead and trail \t"},
        {"sections", "\n[HKEY_CURRENT_USER\\Evil]\n\"x\"=\"y\""},
        {"unicode", QString::fromUtf8("\u00bd\u20ac\u00e9 \U0001F600")},
        {"na\"me=\\", "odd name"},
        {"", "default value"},
        {"empty", ""},
    };
    for (const auto& [name, text] : values) ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, key, name, text)) << name.toStdString();
    const QByteArray bytes = testenv::ReadFile(HivePath(RootKey::CurrentUser));

    // Read the file afresh in another place, as another process would.
    testenv::TempXdg other;
    testenv::WriteFile(HivePath(RootKey::CurrentUser), bytes);
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "HKEY_CURRENT_USER\\Evil"));
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "Evil"));
    for (const auto& [name, text] : values) {
        auto v = RegQueryValue(RootKey::CurrentUser, key, name);
        ASSERT_TRUE(v.has_value()) << name.toStdString();
        EXPECT_EQ(v->type, RegType::Sz);
        EXPECT_EQ(v->text, text) << name.toStdString();
        EXPECT_EQ(v->byteSize, text.toUcs4().size()) << name.toStdString();  // one byte per character
    }
}

TEST_F(RegistryTest, ReadsAHandWrittenHive) {
    testenv::WriteFile(HivePath(RootKey::CurrentUser),
                       "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Dovrane\\Vellumax\\Bob\\Intern]\r\n"
                       "\"Count\"=dword:0000002a\r\n"
                       "\"All\"=dword:ffffffff\r\n"
                       "\"Text\"=\"x y\"\r\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                       "\"Foreign\"=\"no\"\r\n");
    auto count = RegQueryValue(RootKey::CurrentUser, "software\\dovrane\\vellumax\\bob\\intern", "count");
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(count->type, RegType::Dword);
    EXPECT_EQ(count->dword, 42u);
    EXPECT_EQ(count->byteSize, 4);
    EXPECT_EQ(RegQueryValue(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax\\Bob\\Intern", "All")->dword,
              0xFFFFFFFFu);
    EXPECT_EQ(Text(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax\\Bob\\Intern", "Text"), "x y");
    EXPECT_TRUE(RegKeyExists(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax\\Bob"));
    // A section of the other root in this file is no key of this hive.
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "Software\\Other"));

    // A later write keeps the dwords.
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax\\Bob\\Intern", "New", "1"));
    EXPECT_TRUE(testenv::ReadFile(HivePath(RootKey::CurrentUser)).contains("\"Count\"=dword:0000002a\n"));
}

TEST_F(RegistryTest, DamagedHiveReadsAsMissingAndIsNeverRewrittenByReads) {
    QByteArray junk;
    for (int i = 0; i < 4096; ++i) junk += char((i * 7919 + 13) % 256);
    const QByteArray good = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n\"Good\"=\"yes\"\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        bool goodReads;
    };
    const Case cases[] = {
        {"binary junk", junk, false},
        {"junk before a valid part", junk + "\n" + good, true},
        {"truncated last line", good + "\"Bad\"=\"no end", true},
        {"truncated header", good + "[HKEY_CURRENT_USER\\K2", true},
        {"unknown escape", good + "\"Bad\"=\"a\\qb\"\n", true},
        {"short dword", good + "\"Bad\"=dword:2a\n", true},
        {"hex value", good + "\"Bad\"=hex:01,02\n", true},
        {"cut in the middle", good.left(good.size() - 6), false},
    };
    for (const Case& c : cases) {
        testenv::TempXdg fresh;
        const QString hive = HivePath(RootKey::CurrentUser);
        testenv::WriteFile(hive, c.bytes);
        EXPECT_EQ(RegQueryValue(RootKey::CurrentUser, "K", "Good").has_value(), c.goodReads) << c.what;
        EXPECT_FALSE(RegQueryValue(RootKey::CurrentUser, "K", "Bad").has_value()) << c.what;
        EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "K2")) << c.what;
        EXPECT_EQ(testenv::ReadFile(hive), c.bytes) << c.what;
        EXPECT_FALSE(QFile::exists(hive + ".lock")) << c.what;  // reads take no lock either
        // A write afterwards keeps what could be read.
        ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "K")) << c.what;
        ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "K", "New", "1")) << c.what;
        EXPECT_EQ(RegQueryValue(RootKey::CurrentUser, "K", "Good").has_value(), c.goodReads) << c.what;
    }
}

TEST_F(RegistryTest, UnreadableHiveIsNeitherReadNorReplaced) {
    const QString hive = HivePath(RootKey::CurrentUser);
    ASSERT_TRUE(QDir().mkpath(hive));  // a folder where the file should be
    testenv::WriteFile(hive + "/keep", "x");
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "Software"));
    EXPECT_FALSE(RegQueryValue(RootKey::CurrentUser, "Software", "A").has_value());
    EXPECT_FALSE(RegCreateKey(RootKey::CurrentUser, "Software"));
    EXPECT_TRUE(QFileInfo(hive).isDir());
    EXPECT_EQ(testenv::ReadFile(hive + "/keep"), "x");
}

TEST_F(RegistryTest, ReadsPickUpChangesMadeOutsideThisProcess) {
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "K"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "K", "V", "1"));
    EXPECT_EQ(Text(RootKey::CurrentUser, "K", "V"), "1");
    const QString hive = HivePath(RootKey::CurrentUser);
    const QByteArray head = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n";

    // Rewritten in place with another size.
    testenv::WriteFile(hive, head + "\"V\"=\"22\"\n");
    EXPECT_EQ(Text(RootKey::CurrentUser, "K", "V"), "22");
    // Replaced by another file of the same size.
    testenv::WriteFile(hive + ".new", head + "\"V\"=\"33\"\n");
    ASSERT_TRUE(::rename(QFile::encodeName(hive + ".new").constData(), QFile::encodeName(hive).constData()) == 0);
    EXPECT_EQ(Text(RootKey::CurrentUser, "K", "V"), "33");
    // Removed.
    QFile::remove(hive);
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "K"));
}

// Readers trust an unchanged stamp, so every write must give the file a later modification
// time than the one it replaces, even when the clock is behind it (stepped back, or the file
// came from elsewhere): otherwise a write could repeat an older stamp of the same size.
TEST_F(RegistryTest, EveryWriteGivesTheHiveALaterModificationTime) {
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "K"));
    const QByteArray path = QFile::encodeName(HivePath(RootKey::CurrentUser));
    timespec future[2];
    clock_gettime(CLOCK_REALTIME, &future[1]);
    future[1].tv_sec += 3600;
    future[0] = future[1];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), future, 0), 0);
    struct stat before;
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "K", "V", i % 2 ? "1" : "2"));
        struct stat after;
        ASSERT_EQ(::stat(path.constData(), &after), 0);
        EXPECT_TRUE(after.st_mtim.tv_sec > before.st_mtim.tv_sec ||
                    (after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec > before.st_mtim.tv_nsec))
            << i;
        before = after;
    }
}

// Each writer sets `count` values of its own; none may be lost to the other.
bool WriteMany(const QString& prefix, int count) {
    bool ok = true;
    for (int i = 0; i < count; ++i)
        ok = RegSetValue(RootKey::CurrentUser, "Shared", prefix + QString::number(i), prefix + "-" + QString::number(i)) && ok;
    return ok;
}

void ExpectAll(const QStringList& prefixes, int count) {
    int missing = 0;
    for (const QString& p : prefixes)
        for (int i = 0; i < count; ++i) {
            auto v = RegQueryValue(RootKey::CurrentUser, "shared", p + QString::number(i));
            if (!v || v->text != p + "-" + QString::number(i)) ++missing;
        }
    EXPECT_EQ(missing, 0);
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "Shared"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "Shared", "Before", "x"));  // this process caches the hive
    pid_t children[2];
    const char* prefixes[2] = {"a", "b"};
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) ::_exit(WriteMany(prefixes[c], 200) ? 0 : 1);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ExpectAll({"a", "b"}, 200);
    EXPECT_EQ(Text(RootKey::CurrentUser, "Shared", "Before"), "x");
}

TEST_F(RegistryTest, TwoThreadsWritingAtOnceLoseNothing) {
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "Shared"));
    bool ok1 = false, ok2 = false;
    std::thread t1([&] { ok1 = WriteMany("c", 200); });
    std::thread t2([&] { ok2 = WriteMany("d", 200); });
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1 && ok2);
    ExpectAll({"c", "d"}, 200);
}

TEST_F(RegistryTest, KeysAndValuesMustExistForChanges) {
    EXPECT_FALSE(RegSetValue(RootKey::CurrentUser, "Missing\\Key", "V", "x"));
    EXPECT_FALSE(RegDeleteValue(RootKey::CurrentUser, "Missing\\Key", "V"));
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, "Missing"));

    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "A\\B\\C"));
    EXPECT_TRUE(RegKeyExists(RootKey::CurrentUser, "A\\B"));
    EXPECT_TRUE(RegCreateKey(RootKey::CurrentUser, "a\\b"));  // opening an existing key succeeds
    EXPECT_FALSE(RegDeleteValue(RootKey::CurrentUser, "A\\B", "V"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "A\\B", "V", "x"));
    EXPECT_TRUE(RegDeleteValue(RootKey::CurrentUser, "a\\b", "v"));
    EXPECT_FALSE(RegQueryValue(RootKey::CurrentUser, "A\\B", "V").has_value());
    EXPECT_FALSE(RegDeleteValue(RootKey::CurrentUser, "A\\B", "V"));
    EXPECT_FALSE(RegCreateKey(RootKey::CurrentUser, "A\\line\nbreak"));
}

TEST_F(RegistryTest, MachineHiveNeedsSuperuserRights) {
    ASSERT_TRUE(RegCreateKey(RootKey::LocalMachine, "Software\\Dovrane"));
    ASSERT_TRUE(RegSetValue(RootKey::LocalMachine, "Software\\Dovrane", "AutoRun", "Yes"));
    ASSERT_TRUE(RegSetValue(RootKey::LocalMachine, RunKey, "Vellumax", "/opt/vellumax"));
    const QByteArray hive = testenv::ReadFile(HivePath(RootKey::LocalMachine));
    const QByteArray desktop = testenv::ReadFile(AutostartDesktopPath());

    OverrideSuperuserRights(false);
    EXPECT_FALSE(HasSuperuserRights());
    EXPECT_FALSE(RegCreateKey(RootKey::LocalMachine, "Software\\New"));
    EXPECT_FALSE(RegCreateKey(RootKey::LocalMachine, "Software\\Dovrane"));
    EXPECT_FALSE(RegSetValue(RootKey::LocalMachine, "Software\\Dovrane", "AutoRun", "No"));
    EXPECT_FALSE(RegDeleteValue(RootKey::LocalMachine, "Software\\Dovrane", "AutoRun"));
    EXPECT_FALSE(RegSetValue(RootKey::LocalMachine, RunKey, "Vellumax", "/elsewhere"));
    EXPECT_FALSE(RegDeleteValue(RootKey::LocalMachine, RunKey, "Vellumax"));
    EXPECT_EQ(testenv::ReadFile(HivePath(RootKey::LocalMachine)), hive);
    EXPECT_EQ(testenv::ReadFile(AutostartDesktopPath()), desktop);
    // Reading and the per-user hive still work.
    EXPECT_EQ(Text(RootKey::LocalMachine, "SOFTWARE\\DOVRANE", "autorun"), "Yes");
    EXPECT_EQ(Text(RootKey::LocalMachine, RunKey, "Vellumax"), "/opt/vellumax");
    EXPECT_TRUE(RegCreateKey(RootKey::CurrentUser, "Software\\Dovrane"));
    EXPECT_TRUE(RegSetValue(RootKey::CurrentUser, "Software\\Dovrane", "V", "x"));

    OverrideSuperuserRights(std::nullopt);
    EXPECT_EQ(HasSuperuserRights(), ::geteuid() == 0);
}

TEST_F(RegistryTest, RunKeyAlwaysExistsAndHoldsOtherValuesInTheHive) {
    EXPECT_TRUE(RegKeyExists(RootKey::LocalMachine, RunKey));
    EXPECT_TRUE(RegKeyExists(RootKey::LocalMachine, "software\\microsoft\\windows\\currentversion\\run"));
    EXPECT_TRUE(RegKeyExists(RootKey::LocalMachine, "SOFTWARE\\Microsoft"));
    EXPECT_FALSE(RegKeyExists(RootKey::LocalMachine, RunKey + "\\Deeper"));
    EXPECT_FALSE(RegKeyExists(RootKey::CurrentUser, RunKey));
    EXPECT_FALSE(RegQueryValue(RootKey::LocalMachine, RunKey, "Vellumax").has_value());

    ASSERT_TRUE(RegSetValue(RootKey::LocalMachine, RunKey, "Other", "/usr/bin/other"));
    EXPECT_EQ(Text(RootKey::LocalMachine, RunKey, "other"), "/usr/bin/other");
    EXPECT_FALSE(QFile::exists(AutostartDesktopPath()));
    EXPECT_TRUE(testenv::ReadFile(HivePath(RootKey::LocalMachine)).contains("\"Other\"=\"/usr/bin/other\""));
    EXPECT_TRUE(RegDeleteValue(RootKey::LocalMachine, RunKey, "Other"));
}

TEST_F(RegistryTest, AutostartValueIsTheDesktopEntry) {
    const QString paths[] = {
        "/opt/Vellumax/vellumax",
        "/home/a b/My \"Apps\"/vell$max `x` 'q'",
        "/p/100%/x%%y",
        "/t/back\\slash\\",
        "/t/tab\there/semi;amp&",
    };
    for (const QString& path : paths) {
        ASSERT_TRUE(RegSetValue(RootKey::LocalMachine, RunKey, "VELLUMAX", path)) << path.toStdString();
        auto v = RegQueryValue(RootKey::LocalMachine, RunKey, "vellumax");
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->text, path);
        EXPECT_EQ(v->byteSize, path.toUtf8().size());
        const QByteArray file = testenv::ReadFile(AutostartDesktopPath());
        EXPECT_TRUE(file.startsWith("[Desktop Entry]\n"));
        EXPECT_TRUE(file.contains("\nType=Application\n"));
        EXPECT_TRUE(file.contains("\nName=Vellumax\n"));
        EXPECT_TRUE(file.contains("\nX-GNOME-Autostart-enabled=true\n"));
    }
    EXPECT_EQ(Mode(AutostartDesktopPath()), 0644);
    EXPECT_FALSE(testenv::ReadFile(HivePath(RootKey::LocalMachine)).contains("Vellumax\"="));

    // The quoting and escaping rules of desktop entries, for a path with blanks and quotes.
    ASSERT_TRUE(RegSetValue(RootKey::LocalMachine, RunKey, "Vellumax", "/home/a b/My \"Apps\"/x"));
    EXPECT_TRUE(testenv::ReadFile(AutostartDesktopPath()).contains("\nExec=\"/home/a b/My \\\\\"Apps\\\\\"/x\"\n"));

    // An entry written by hand, unquoted and with arguments.
    testenv::WriteFile(AutostartDesktopPath(), "[Desktop Entry]\nName=V\nExec = /usr/bin/vellumax --flag %U\n");
    EXPECT_EQ(Text(RootKey::LocalMachine, RunKey, "Vellumax"), "/usr/bin/vellumax");
    testenv::WriteFile(AutostartDesktopPath(), "[Desktop Entry]\nName=V\n");
    EXPECT_FALSE(RegQueryValue(RootKey::LocalMachine, RunKey, "Vellumax").has_value());

    EXPECT_TRUE(RegDeleteValue(RootKey::LocalMachine, RunKey, "Vellumax"));
    EXPECT_FALSE(QFile::exists(AutostartDesktopPath()));
    EXPECT_FALSE(RegDeleteValue(RootKey::LocalMachine, RunKey, "Vellumax"));
}

}  // namespace

namespace {

const QByteArray kHiveHeader = "Windows Registry Editor Version 5.00\n\n";

// Runs `body` in a child process; its exit status, or -1 when it had not ended after `seconds`.
int RunInChild(const std::function<int()>& body, int seconds) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    if (child < 0) return -2;
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

// ---- a hive that is no regular file ----------------------------------------------------------

struct OddFile {
    const char* name;
    std::function<bool(const QByteArray& path)> make;
    mode_t kind;
};

const OddFile kOddFiles[] = {
    {"Fifo", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600) == 0; }, S_IFIFO},
    {"Socket",
     [](const QByteArray& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         if (fd < 0 || size_t(p.size()) >= sizeof(addr.sun_path)) return false;
         std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
         return ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && ::listen(fd, 1) == 0;
     },
     S_IFSOCK},
    {"CharacterDevice", [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()) == 0; }, S_IFCHR},
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

class OddHiveTest : public RegistryTest, public ::testing::WithParamInterface<OddFile> {};

// A hive in place of which something else lies is a hive that cannot be read: nothing blocks
// (a FIFO without a writer would hang a plain open), nothing reads from it, nothing replaces it.
TEST_P(OddHiveTest, CountsAsUnreadableAndIsNeverReplaced) {
    // A short folder: a socket's path must fit in sockaddr_un.
    QTemporaryDir shortDir(QStringLiteral("/tmp/vmx-XXXXXX"));
    ASSERT_TRUE(shortDir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(shortDir.path()));
    const QString hive = HivePath(RootKey::CurrentUser);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(hive).absolutePath()));
    const QByteArray path = QFile::encodeName(hive);
    ASSERT_TRUE(GetParam().make(path));

    const int status = RunInChild(
        [] {
            int wrong = 0;
            wrong += RegKeyExists(RootKey::CurrentUser, "Software");
            wrong += RegQueryValue(RootKey::CurrentUser, "Software", "V").has_value();
            wrong += RegCreateKey(RootKey::CurrentUser, "Software");
            wrong += RegSetValue(RootKey::CurrentUser, "", "V", "x");
            wrong += RegDeleteValue(RootKey::CurrentUser, "", "V");
            return wrong;
        },
        10);
    EXPECT_EQ(status, 0) << "-1: the hive blocked; more: it was read or written";
    struct stat st;
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, GetParam().kind);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(env.configHome()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddHiveTest, ::testing::ValuesIn(kOddFiles),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return std::string(info.param.name); });

// ---- deep and long key paths -------------------------------------------------------------------

struct DeepKey {
    const char* name;
    int levels;
    QString level;  // the name of each level
    bool accepted;
};

const DeepKey kDeepKeys[] = {
    {"Levels512", 512, "a", true},
    {"Levels513", 513, "a", false},
    {"Levels2000", 2000, "a", false},
    {"Levels8000", 8000, "ab", false},
    {"Bytes65535", 2, QString(32767, 'k'), true},
    {"Bytes65537", 2, QString(32768, 'k'), false},
    {"Bytes65601In32801Characters", 2, QString(16400, QChar(0xE9)), false},
};

void PrintTo(const DeepKey& c, std::ostream* os) { *os << c.name; }

class DeepKeyTest : public RegistryTest, public ::testing::WithParamInterface<DeepKey> {
protected:
    static QString Path() {
        QStringList parts;
        for (int i = 0; i < GetParam().levels; ++i) parts += GetParam().level;
        return parts.join('\\');
    }
};

// A key line deeper than 512 levels or longer than 64 KB is damaged: it names no key and is kept
// as it stands. Reading and writing cost what the file holds, never a line per level.
TEST_P(DeepKeyTest, DeepKeyLinesAreRefusedAndNeverGrowTheHive) {
    const DeepKey& c = GetParam();
    const QString hive = HivePath(RootKey::CurrentUser);
    const QByteArray deepLine = "[HKEY_CURRENT_USER\\" + Path().toUtf8() + "]";
    const QByteArray original = kHiveHeader + deepLine + "\n\"V\"=\"deep\"\n\n[HKEY_CURRENT_USER\\K]\n\"Good\"=\"yes\"\n";
    testenv::WriteFile(hive, original);

    EXPECT_EQ(RegKeyExists(RootKey::CurrentUser, Path()), c.accepted);
    EXPECT_EQ(RegQueryValue(RootKey::CurrentUser, Path(), "V").has_value(), c.accepted);
    EXPECT_EQ(Text(RootKey::CurrentUser, "K", "Good"), "yes");
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "K", "New", "1"));
    const QByteArray rewritten = testenv::ReadFile(hive);
    EXPECT_LE(rewritten.size(), original.size() + 16);
    EXPECT_TRUE(rewritten.contains(deepLine + "\n\"V\"=\"deep\"\n"));
    EXPECT_EQ(Text(RootKey::CurrentUser, "K", "New"), "1");
    EXPECT_EQ(RegKeyExists(RootKey::CurrentUser, Path()), c.accepted);

    // The same path through the interface: created only within the limits, and written as one line.
    testenv::TempXdg fresh;
    EXPECT_EQ(RegCreateKey(RootKey::CurrentUser, Path()), c.accepted);
    EXPECT_EQ(RegKeyExists(RootKey::CurrentUser, Path()), c.accepted);
    EXPECT_LE(testenv::ReadFile(HivePath(RootKey::CurrentUser)).size(), deepLine.size() + 64);
}

INSTANTIATE_TEST_SUITE_P(Paths, DeepKeyTest, ::testing::ValuesIn(kDeepKeys),
                         [](const ::testing::TestParamInfo<DeepKey>& info) { return std::string(info.param.name); });

// ---- encodings and lines the parser does not understand -----------------------------------------

struct Encoding {
    const char* name;
    QByteArray (*encode)(const QString& text);
};

QByteArray Utf16(QStringConverter::Encoding e, const char* bom, const QString& text) {
    return QByteArray(bom, 2) + QStringEncoder(e)(QString(text).replace("\n", "\r\n"));
}

const Encoding kEncodings[] = {
    {"Utf16LittleEndian", [](const QString& t) { return Utf16(QStringConverter::Utf16LE, "\xFF\xFE", t); }},
    {"Utf16BigEndian", [](const QString& t) { return Utf16(QStringConverter::Utf16BE, "\xFE\xFF", t); }},
    {"Utf8WithMark", [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
    {"Utf8", [](const QString& t) { return t.toUtf8(); }},
    {"Windows1252", [](const QString& t) { return *EncodeWindows1252(QString(t).replace(kHiveHeader, "REGEDIT4\n\n")); }},
};

void PrintTo(const Encoding& c, std::ostream* os) { *os << c.name; }

class HiveEncodingTest : public RegistryTest, public ::testing::WithParamInterface<Encoding> {};

const QString kIntern = "Software\\Dovrane\\Vellumax\\bob\\Intern";
const QString kForeignLines =  // what the parser cannot take, in the order of the file
    "; a comment\n"
    "\"Binary\"=hex:01,02,03,\\\n"
    "  04,05\n"
    "\"Expand\"=hex(2):25,00,00,00\n"
    "\"Gone\"=-\n";

TEST_P(HiveEncodingTest, ReadsTheHiveAndKeepsWhatItCannotParse) {
    const QString text = QString::fromUtf8(kHiveHeader) +
                         "; exported by hand\n"
                         "[HKEY_CURRENT_USER\\" + kIntern + "]\n"
                         "\"ClipEntriesMax\"=\"20\"\n" + kForeignLines +
                         "\"Text\"=\"caf\u00e9 \u20ac\"\n"
                         "\"Count\"=dword:0000002a\n\n"
                         "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                         "\"Foreign\"=\"kept\"\n";
    const QString hive = HivePath(RootKey::CurrentUser);
    testenv::WriteFile(hive, GetParam().encode(text));

    EXPECT_EQ(Text(RootKey::CurrentUser, kIntern, "ClipEntriesMax"), "20");
    EXPECT_EQ(Text(RootKey::CurrentUser, kIntern, "Text"), "caf\u00e9 \u20ac");
    ASSERT_TRUE(RegQueryValue(RootKey::CurrentUser, kIntern, "Count").has_value());
    EXPECT_EQ(RegQueryValue(RootKey::CurrentUser, kIntern, "Count")->dword, 42u);
    EXPECT_FALSE(RegQueryValue(RootKey::CurrentUser, kIntern, "Binary").has_value());

    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, kIntern, "ClipEntriesMax", "30"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, kIntern, "Added", "x"));
    const QByteArray rewritten = testenv::ReadFile(hive);
    EXPECT_TRUE(rewritten.startsWith(kHiveHeader + "; exported by hand\n"));
    EXPECT_TRUE(rewritten.contains("[HKEY_CURRENT_USER\\" + kIntern.toUtf8() + "]\n"
                                   "\"ClipEntriesMax\"=\"30\"\n" + kForeignLines.toUtf8() +
                                   "\"Text\"=\"caf\u00e9 \u20ac\"\n"
                                   "\"Count\"=dword:0000002a\n"
                                   "\"Added\"=\"x\"\n\n"))
        << rewritten.toStdString();
    EXPECT_TRUE(rewritten.contains("\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Foreign\"=\"kept\"\n"));

    // What was kept stays kept, and in place, at every later rewrite.
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, kIntern, "Added", "y"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, kIntern, "Added", "x"));
    EXPECT_EQ(testenv::ReadFile(hive), rewritten);
    EXPECT_EQ(Text(RootKey::CurrentUser, kIntern, "Text"), "caf\u00e9 \u20ac");
}

INSTANTIATE_TEST_SUITE_P(Encodings, HiveEncodingTest, ::testing::ValuesIn(kEncodings),
                         [](const ::testing::TestParamInfo<Encoding>& info) { return std::string(info.param.name); });

// A hive written with a line for every level keeps those lines.
TEST_F(RegistryTest, EveryListedLevelKeepsItsLine) {
    const QByteArray listed = kHiveHeader +
                              "[HKEY_CURRENT_USER\\Software]\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Dovrane]\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Dovrane\\Vellumax]\n"
                              "\"V\"=\"1\"\n\n";
    testenv::WriteFile(HivePath(RootKey::CurrentUser), listed);
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax", "V", "2"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax", "V", "1"));
    EXPECT_EQ(testenv::ReadFile(HivePath(RootKey::CurrentUser)), listed);
}

}  // namespace
