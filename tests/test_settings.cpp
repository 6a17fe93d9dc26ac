#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "platform/user.h"
#include "shell/frmtray.h"
#include "shell/regedit.h"
#include "shell/settings.h"
#include "lists/listdatafile.h"
#include "support/shellfixture.h"
#include "support/testenv.h"
#include "support/unreadable.h"

using namespace shell;
using platform::RootKey;

// Readable failure messages for texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString Product = "Software\\Dovrane\\Vellumax";
const QString RunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::OverrideSuperuserRights(true); }
    void TearDown() override { platform::OverrideSuperuserRights(std::nullopt); }

    static QString UserKey() { return Product + "\\" + CurrentUserName(); }
    static QByteArray MachineFiles() {
        return testenv::ReadFile(platform::HivePath(RootKey::LocalMachine)) + "|" +
               testenv::ReadFile(platform::AutostartDesktopPath());
    }

    testenv::TempXdg env;
};

TEST_F(SettingsTest, UserNameIsTheLoginName) {
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(CurrentUserName(), QString::fromLocal8Bit(pw->pw_name));
    EXPECT_EQ(platform::LoginName().value_or(""), CurrentUserName());
    SettingsUserName.clear();
    ReadSetting("Intern", "Anything", "d");
    EXPECT_EQ(SettingsUserName, CurrentUserName());
}

TEST_F(SettingsTest, ProgramPathIsTheRunningExecutable) {
    const QString path = platform::ProgramPath();
    EXPECT_TRUE(path.startsWith('/'));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(platform::ProgramFolder() + "/" + platform::ProgramFileName(), path);
    EXPECT_EQ(platform::ProgramFileName(), "test_settings");
}

TEST_F(SettingsTest, FirstStartCreatesTheKeysUnderBothRoots) {
    EXPECT_EQ(ReadSetting("Intern", "ClicksToShow", "1"), "1");
    InitRegistry();
    EXPECT_EQ(SettingsUserName, CurrentUserName());
    for (const QString& key : {QString("Software\\Dovrane"), Product, UserKey()})
        EXPECT_TRUE(platform::RegKeyExists(RootKey::CurrentUser, key)) << key.toStdString();
    EXPECT_TRUE(platform::RegKeyExists(RootKey::LocalMachine, Product));
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, Product, "LastUserName"), CurrentUserName());
    EXPECT_EQ(QueryValue(RootKey::LocalMachine, Product, "LastUserName"), CurrentUserName());
    EXPECT_EQ(QueryValue(RootKey::LocalMachine, RunKey, "Vellumax"), platform::ProgramPath());

    // Sections appear with their first write; reads before give the defaults and create nothing.
    EXPECT_EQ(ReadSetting("Intern", "ClicksToShow", "1"), "1");
    EXPECT_FALSE(platform::RegKeyExists(RootKey::CurrentUser, UserKey() + "\\Intern"));
    WriteSetting("Intern", "ClicksToShow", "2");
    EXPECT_TRUE(platform::RegKeyExists(RootKey::CurrentUser, UserKey() + "\\Intern"));
    EXPECT_FALSE(platform::RegKeyExists(RootKey::CurrentUser, UserKey() + "\\CalcEntry"));
    EXPECT_EQ(ReadSetting("Intern", "ClicksToShow", "1"), "2");
    EXPECT_EQ(ReadSetting("INTERN", "clickstoshow", "1"), "2");
    EXPECT_EQ(ReadSetting("CalcEntry", "M1", "0"), "0");
}

TEST_F(SettingsTest, SettingsWithoutInitialisationCreateTheirKeys) {
    WriteSetting("MessageEntry", "Text", "line one\r\nline \"two\"\\");
    EXPECT_EQ(ReadSetting("MessageEntry", "Text", ""), "line one\r\nline \"two\"\\");
}

TEST_F(SettingsTest, EmptyOrTooLongValuesReadAsTheDefault) {
    WriteSetting("Intern", "StartHelp", "X");
    WriteSetting("Intern", "StartHelp", "");
    EXPECT_EQ(ReadSetting("Intern", "StartHelp", "default"), "default");

    // The limit counts bytes of the ANSI code page: one per character, whatever its UTF-8 size.
    const QString e = QString::fromUtf8("\u00e9");
    const QString smiley = QString::fromUtf8("\U0001F600");
    const std::pair<QString, bool> cases[] = {
        {QString(1024, 'a'), true},
        {QString(1025, 'a'), false},
        {e.repeated(600), true},
        {e.repeated(1024), true},
        {e.repeated(1025), false},
        {QString::fromUtf8("\u20ac").repeated(1024), true},
        {smiley.repeated(1024), true},
        {smiley.repeated(1025), false},
        {QString(1023, 'a') + QChar(0), true},
        {QString(1024, 'a') + QChar(0), false},
    };
    for (const auto& [text, reads] : cases) {
        WriteSetting("Intern", "Long", text);
        const QString expected = reads ? TrimNullChar(text, int(text.size())) : QString("default");
        EXPECT_EQ(ReadSetting("Intern", "Long", "default"), expected) << text.size();
    }
}

// A FIFO in the hive's place (nothing writes to it) must not hold up the start: it is a hive
// that cannot be read, so every setting reads its default (one written in the session stays in
// effect until it ends, and that it is not saved is said once) and the FIFO stays.
TEST_F(SettingsTest, FifoAsTheHiveNeitherBlocksTheStartNorIsReplaced) {
    const QString hive = platform::HivePath(RootKey::CurrentUser);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(hive).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(hive).constData(), 0600), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);  // a blocked open ends the child with SIGALRM
        int boxes = 0;
        platform::SetMessageBoxAnswerer([&](const QString&, int, const QString&) { return ++boxes, int(platform::vbOK); });
        InitRegistry();
        WriteSetting("Intern", "AlwaysOnTop", "2");
        WriteSetting("Intern", "AlwaysOnTop", "3");
        ::_exit(ReadSetting("Intern", "Warning", "1") == "1" && ReadSetting("Intern", "AlwaysOnTop", "1") == "3" &&
                        boxes == 1
                    ? 0
                    : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(hive).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SettingsTest, AutoRunNoKeepsTheEntryAwayOtherTextsDoNot) {
    const std::pair<const char*, bool> cases[] = {
        {"No", false}, {"no", true}, {"NO", true}, {"No ", true}, {"Yes", true}, {"", true},
    };
    for (const auto& [autoRun, written] : cases) {
        testenv::TempXdg fresh;
        ASSERT_TRUE(platform::RegCreateKey(RootKey::LocalMachine, Product));
        ASSERT_TRUE(SetValue(RootKey::LocalMachine, Product, "AutoRun", autoRun));
        InitRegistry();
        EXPECT_EQ(QFile::exists(platform::AutostartDesktopPath()), written) << autoRun;
        EXPECT_EQ(QueryValue(RootKey::LocalMachine, RunKey, "Vellumax"), written ? platform::ProgramPath() : "");
    }
}

TEST_F(SettingsTest, AutoRunNoLeavesAnOldEntryAsItIs) {
    ASSERT_TRUE(SetValue(RootKey::LocalMachine, RunKey, "Vellumax", "/old/place/vellumax"));
    ASSERT_TRUE(platform::RegCreateKey(RootKey::LocalMachine, Product));
    ASSERT_TRUE(SetValue(RootKey::LocalMachine, Product, "AutoRun", "No"));
    InitRegistry();
    EXPECT_EQ(QueryValue(RootKey::LocalMachine, RunKey, "Vellumax"), "/old/place/vellumax");
}

TEST_F(SettingsTest, MovedProgramFolderRewritesTheEntry) {
    ASSERT_TRUE(SetValue(RootKey::LocalMachine, RunKey, "Vellumax", "/old/place/vellumax"));
    InitRegistry();
    EXPECT_EQ(QueryValue(RootKey::LocalMachine, RunKey, "Vellumax"), platform::ProgramPath());
}

TEST_F(SettingsTest, WithoutSuperuserRightsEverythingPerUserWorks) {
    platform::OverrideSuperuserRights(false);
    InitRegistry();
    EXPECT_FALSE(QFile::exists(platform::HivePath(RootKey::LocalMachine)));
    EXPECT_FALSE(QFile::exists(platform::AutostartDesktopPath()));
    EXPECT_FALSE(QFile::exists(env.configDir() + "/Vellumax"));
    EXPECT_TRUE(platform::RegKeyExists(RootKey::CurrentUser, UserKey()));
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, Product, "LastUserName"), CurrentUserName());
    WriteSetting("Intern", "AlwaysOnTop", "1");
    EXPECT_EQ(ReadSetting("Intern", "AlwaysOnTop", "2"), "1");
}

TEST_F(SettingsTest, WithoutSuperuserRightsTheMachineFilesStayUntouched) {
    ASSERT_TRUE(platform::RegCreateKey(RootKey::LocalMachine, Product));
    ASSERT_TRUE(SetValue(RootKey::LocalMachine, Product, "LastUserName", "someone else"));
    ASSERT_TRUE(SetValue(RootKey::LocalMachine, RunKey, "Vellumax", "/old/place/vellumax"));
    const QByteArray before = MachineFiles();
    platform::OverrideSuperuserRights(false);
    InitRegistry();
    EXPECT_EQ(MachineFiles(), before);
    EXPECT_EQ(QueryValue(RootKey::LocalMachine, Product, "LastUserName"), "someone else");
}

TEST_F(SettingsTest, CreateKeyTellsWhetherItCreated) {
    EXPECT_TRUE(CreateKey(RootKey::CurrentUser, "Software\\A\\B\\C"));
    for (const char* level : {"Software", "Software\\A", "Software\\A\\B", "Software\\A\\B\\C"})
        EXPECT_TRUE(platform::RegKeyExists(RootKey::CurrentUser, level)) << level;
    const QByteArray before = testenv::ReadFile(platform::HivePath(RootKey::CurrentUser));
    EXPECT_FALSE(CreateKey(RootKey::CurrentUser, "Software\\A\\B\\C"));
    EXPECT_FALSE(CreateKey(RootKey::CurrentUser, "SOFTWARE\\a"));
    EXPECT_EQ(testenv::ReadFile(platform::HivePath(RootKey::CurrentUser)), before);
    // The RunKey key is always there.
    EXPECT_FALSE(CreateKey(RootKey::LocalMachine, RunKey));
}

TEST_F(SettingsTest, SetValueNeedsAnExistingKey) {
    EXPECT_FALSE(SetValue(RootKey::CurrentUser, "Software\\Missing", "V", "x"));
    EXPECT_FALSE(platform::RegKeyExists(RootKey::CurrentUser, "Software\\Missing"));
    EXPECT_FALSE(QFile::exists(platform::HivePath(RootKey::CurrentUser)));
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "Software\\Missing", "V"), "");
}

TEST_F(SettingsTest, SetValueStoresTheWholeTextOrTheGivenLength) {
    ASSERT_TRUE(CreateKey(RootKey::CurrentUser, "K"));
    EXPECT_TRUE(SetValue(RootKey::CurrentUser, "K", "Whole", "abcdef", REG_SZ, WholeText));
    EXPECT_TRUE(SetValue(RootKey::CurrentUser, "K", "Cut", "abcdef", REG_SZ, 3));
    EXPECT_TRUE(SetValue(RootKey::CurrentUser, "K", "Own", "abcdef", REG_SZ, 6));
    EXPECT_TRUE(SetValue(RootKey::CurrentUser, "K", "Long", "abc", REG_SZ, 10));
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Whole"), "abcdef");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Cut"), "abc");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Own"), "abcdef");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Long"), "abc");
    EXPECT_FALSE(SetValue(RootKey::CurrentUser, "K", "Dword", "1", 4));
    EXPECT_FALSE(SetValue(RootKey::CurrentUser, "K", "Negative", "1", REG_SZ, -1));
}

TEST_F(SettingsTest, QueryValueDropsOneFinalNulAndReadsDwordsAsDecimal) {
    ASSERT_TRUE(CreateKey(RootKey::CurrentUser, "K"));
    const QChar nul(0);
    ASSERT_TRUE(SetValue(RootKey::CurrentUser, "K", "One", QString("ab") + nul));
    ASSERT_TRUE(SetValue(RootKey::CurrentUser, "K", "Two", QString("ab") + nul + nul));
    ASSERT_TRUE(SetValue(RootKey::CurrentUser, "K", "Inner", QString("a") + nul + "b"));
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "One"), "ab");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Two"), QString("ab") + nul);
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Inner"), QString("a") + nul + "b");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Missing"), "");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "Missing", "One"), "");

    testenv::TempXdg other;
    testenv::WriteFile(platform::HivePath(RootKey::CurrentUser),
                       "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n"
                       "\"Small\"=dword:0000002a\n\"Big\"=dword:ffffffff\n");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Small"), "42");
    EXPECT_EQ(QueryValue(RootKey::CurrentUser, "K", "Big"), "4294967295");
}

TEST_F(SettingsTest, DeleteValueTellsWhetherItDeleted) {
    ASSERT_TRUE(CreateKey(RootKey::CurrentUser, "K"));
    ASSERT_TRUE(SetValue(RootKey::CurrentUser, "K", "V", "x"));
    EXPECT_TRUE(DeleteValue(RootKey::CurrentUser, "k", "v"));
    EXPECT_FALSE(DeleteValue(RootKey::CurrentUser, "K", "V"));
    EXPECT_FALSE(DeleteValue(RootKey::CurrentUser, "Missing", "V"));
    ASSERT_TRUE(SetValue(RootKey::LocalMachine, RunKey, "Vellumax", "/x"));
    EXPECT_TRUE(DeleteValue(RootKey::LocalMachine, RunKey, "Vellumax"));
    EXPECT_EQ(QueryValue(RootKey::LocalMachine, RunKey, "Vellumax"), "");
}

// The data folder is one folder below Vellumax/ whatever the login name: "." ".." and names with
// a "/" are escaped, every other name is the folder's name unchanged.
TEST_F(SettingsTest, DataFolderStaysBelowVellumaxForEveryLoginName) {
    const QString base = env.dataHome() + "/Vellumax";
    const std::pair<QString, QString> cases[] = {
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"/", "%2F"},
        {"a/b", "a%2Fb"},
        {"../../etc", "..%2F..%2Fetc"},
        {"50%/x", "50%25%2Fx"},
        {"bob", "bob"},
        {"bob.smith", "bob.smith"},
        {"...", "..."},
        {".hidden", ".hidden"},
        {"50%", "50%"},
        {"J\u00fcrgen", "J\u00fcrgen"},
        {"UnknownUser", "UnknownUser"},
    };
    QStringList folders;
    for (const auto& [name, folder] : cases) {
        const QString path = frmTray::UserDataFolder(name);
        EXPECT_EQ(path, base + "/" + folder) << name.toStdString();
        const QFileInfo clean(QDir::cleanPath(path));
        EXPECT_EQ(clean.absolutePath(), base) << name.toStdString();
        EXPECT_EQ(clean.fileName(), folder) << name.toStdString();
        folders += path;
    }
    folders.removeDuplicates();
    EXPECT_EQ(folders.size(), qsizetype(std::size(cases)));
}

// A settings file that cannot be written: the values stay in effect for the session, one message names the file
// and the reason, and the lists are written as ever.
struct UnwritableCase {
    const char* name;
    const char* reason;  // in the message
    // Makes the settings unwritable after the start; gives the folder to make writable again afterwards.
    QString (*make)(const testenv::TempXdg& xdg);
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableSettings : public shelltest::ShellTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableSettings, KeepTheValuesAndSaySoOnce) {
    StartHelpOff();
    Load();
    tray->AddEntry2("a clip", 0);
    const QString folder = GetParam().make(xdg);
    const QString hive = platform::HivePath(RootKey::CurrentUser);
    const QByteArray hiveBefore = testenv::ReadFile(hive);
    {
        unreadable::WithoutOverride asAUser;
        WriteSetting("Intern", "ClicksToShow", "2");
        WriteSetting("MessageEntry", "MessageEntry", "tea is ready");
        WriteSetting("Intern", "ClicksToShow", "1");
        EXPECT_EQ(ReadSetting("intern", "clickstoshow", "?"), "1") << "names are case-insensitive";
        EXPECT_EQ(ReadSetting("MessageEntry", "MessageEntry", "?"), "tea is ready");
        tray->MinimizeAndSave();  // writes the three lists
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Vellumax Message");
    EXPECT_EQ(boxes[0].style, 48);
    EXPECT_TRUE(boxes[0].text.contains("\"" + hive + "\"")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(GetParam().reason)) << boxes[0].text.toStdString();
    EXPECT_EQ(testenv::ReadFile(hive), hiveBefore) << "the file is as it was";
    const auto clips = lists::ReadListDataFile(lists::ListKind::Clip, UserDataDir() + "/ClipData.vlm", 99);
    ASSERT_EQ(clips.outcome, lists::ReadOutcome::Complete);
    ASSERT_FALSE(clips.entries.empty());
    EXPECT_EQ(clips.entries[0].text, "a clip");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnwritableSettings,
    ::testing::Values(UnwritableCase{"ReadOnlySettingsFolder", "Permission denied",
                                     [](const testenv::TempXdg& xdg) {
                                         const QString folder = xdg.configHome() + "/Vellumax";
                                         ::chmod(QFile::encodeName(folder).constData(), 0500);
                                         return folder;
                                     }},
                      UnwritableCase{"NoSettingsFolderCanBeMade", "cannot be made: Permission denied",
                                     [](const testenv::TempXdg& xdg) {
                                         const QString folder = xdg.root() + "/read-only";
                                         QDir().mkpath(folder);
                                         ::chmod(QFile::encodeName(folder).constData(), 0500);
                                         qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + "/config"));
                                         return folder;
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrimNullChar, FirstCharactersWithoutAFinalNul) {
    const QChar nul(0);
    const struct {
        QString text;
        int length;
        QString expected;
    } cases[] = {
        {QString("ab") + nul, 3, "ab"},
        {"abc", 3, "abc"},
        {"abcdef", 3, "abc"},
        {QString("ab") + nul + "cd", 3, "ab"},
        {QString("ab") + nul + nul, 4, QString("ab") + nul},
        {"ab", 10, "ab"},
        {"ab", 0, ""},
        {"ab", -1, ""},
        {QString(nul), 1, ""},
        {"", 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimNullChar(c.text, c.length), c.expected) << c.length;
}

}  // namespace
