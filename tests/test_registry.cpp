#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/registry.h"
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

TEST_F(RegistryTest, WritesTheExportFormWithPrivateModes) {
    ASSERT_TRUE(RegCreateKey(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax"));
    ASSERT_TRUE(RegSetValue(RootKey::CurrentUser, "Software\\Dovrane\\Vellumax", "Name", "a\"b\\c\r\nd"));
    const QString hive = HivePath(RootKey::CurrentUser);
    EXPECT_EQ(testenv::ReadFile(hive),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Software]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Dovrane]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Dovrane\\Vellumax]\n"
              "\"Name\"=\"a\\\"b\\\\c\\r\\nd\"\n\n");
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
        EXPECT_EQ(v->byteSize, text.toUtf8().size()) << name.toStdString();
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
