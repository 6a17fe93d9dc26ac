// The main window's readers and writers of the three list files: nothing that stands where a list
// file should be is lost, whatever it is, and a stored list size that is no sound number costs
// no entries.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regularfile.h"
#include "support/trayfixture.h"
#include "support/unreadable.h"

using namespace trayfixture;
using lists::ListKind;

namespace {

QStringList Numbered(int n, const char* prefix = "e") {
    QStringList texts;
    for (int i = 0; i < n; ++i) texts << QString("%1%2").arg(prefix).arg(i);
    return texts;
}

QStringList Hidden(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

struct ListFile {
    const char* listName;  // as the messages name it
    QString (*path)();
    ListKind kind;
};
const ListFile kListFiles[] = {{"Pad-List", PadFile, ListKind::Pad},
                               {"Clip-List", ClipFile, ListKind::Clip},
                               {"ToDo-List", ToDoFile, ListKind::ToDo}};

class DataFilesTest : public TrayTest {
protected:
    // The program starts as an ordinary user would run it, who has no right to read a file of
    // mode 000.
    void StartAsAUser() {
        unreadable::WithoutOverride asAUser;
        Start();
    }
    // All three lists written, as the Minimize button does.
    void WriteAllLists() {
        tray->AktualisiereCle1();
        tray->AktualisiereCle2();
        tray->AktualisiereCle3();
    }
    QByteArray Before() const {
        return lists::EncodeListDataFile(ListKind::Clip, ClipEntriesOf({"old 1", "old 2", "old 3"}));
    }
};

TEST_F(DataFilesTest, AListFileThatCannotBeReadIsKeptBeforeTheFirstWriteOverIt) {
    for (unreadable::Kind what : unreadable::AllKinds()) {
        for (const ListFile& list : kListFiles) {
            SCOPED_TRACE(std::string(unreadable::Name(what)) + " as the " + list.listName + " file");
            Reset();
            QDir(UserFolder()).removeRecursively();
            WriteUserFiles({"A"});
            QFile::remove(list.path());
            ASSERT_TRUE(unreadable::Make(what, list.path(), Before()));
            StartAsAUser();

            const std::vector<Message> shown = TakeMessages();
            ASSERT_EQ(shown.size(), 1u);
            const int error = unreadable::ExpectedError(what, platform::ENOTREGULAR);
            EXPECT_EQ(shown[0].title, "Vellumax Message");
            EXPECT_TRUE(shown[0].text.startsWith(QString("An error (#%1) occured while Vellumax tried to read from the "
                                                         "%2 data file. The error description is: \"%3\".\r\n")
                                                     .arg(error)
                                                     .arg(list.listName, platform::ReadErrorText(error))))
                << shown[0].text.toStdString();
            if (list.kind == ListKind::Clip) {
                EXPECT_EQ(Clips(), QStringList{});
                EXPECT_EQ(Board(), "") << "the user's own file is there: the starting copy stays out";
            }

            // The lists are written: what stood there is kept beside the new file, once.
            WriteAllLists();
            const QString kept = list.path() + ".unreadable";
            EXPECT_EQ(unreadable::Type(kept), unreadable::TypeOf(what));
            if (what == unreadable::Kind::NoPermission) {
                EXPECT_EQ(testenv::ReadFile(kept), Before());
            }
            if (what == unreadable::Kind::Folder) {
                EXPECT_EQ(testenv::ReadFile(kept + "/inside"), Before());
            }
            EXPECT_EQ(unreadable::Type(list.path()), mode_t(S_IFREG));
            EXPECT_TRUE(WrittenByProgram(list.path()));
            WriteAllLists();
            Copy("new");
            Tick();
            EXPECT_FALSE(QFileInfo::exists(kept + ".1")) << "kept once only";
            EXPECT_EQ(ClipFileTexts(), list.kind == ListKind::Clip ? QStringList{"new"} : QStringList({"new", "A"}));
        }
    }
}

TEST_F(DataFilesTest, ADamagedFileIsKeptOnceBeforeItIsReplaced) {
    for (const ListFile& list : kListFiles) {
        SCOPED_TRACE(list.listName);
        Reset();
        QDir(UserFolder()).removeRecursively();
        WriteUserFiles();
        std::vector<lists::ListEntry> entries;
        for (const QString& t : Numbered(4, "a damaged file's entry ")) entries.push_back({"name", t, false});
        const QByteArray whole = lists::EncodeListDataFile(list.kind, entries);
        const QByteArray damaged = whole.left(whole.size() - 60);
        testenv::WriteFile(list.path(), damaged);
        ::chmod(QFile::encodeName(list.path()).constData(), 0644);
        // An earlier damaged copy is never replaced.
        testenv::WriteFile(list.path() + ".damaged", "from an earlier day");
        Start();

        const std::vector<Message> shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, QString("Vellumax %1 file damaged").arg(list.listName));

        WriteAllLists();
        EXPECT_EQ(testenv::ReadFile(list.path() + ".damaged"), "from an earlier day");
        EXPECT_EQ(testenv::ReadFile(list.path() + ".damaged.1"), damaged);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(list.path() + ".damaged.1").constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(lists::ReadListDataFile(list.kind, list.path(), 100).outcome, lists::ReadOutcome::Complete);
        WriteAllLists();
        EXPECT_EQ(Hidden(UserFolder()).filter(".damaged").size(), 2) << "kept once only";

        // The next start finds the file whole and keeps nothing more.
        Reset();
        Start();
        WriteAllLists();
        EXPECT_EQ(Hidden(UserFolder()).filter(".damaged").size(), 2);
    }
}

TEST_F(DataFilesTest, AStoredListSizeThatIsNoSoundNumberCountsAsTheDefault) {
    struct Case {
        const char* stored;
        int entries;  // entries read from a file of 60
        int clips;    // Clip entries after a new clip
    };
    for (const Case& c : {Case{"abc", 50, 50}, Case{"-1", 50, 50}, Case{"1e400", 50, 50}, Case{"1", 50, 50},
                          Case{"", 50, 50}, Case{"9", 10, 10}, Case{"150", 60, 61}}) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        Reset();
        std::vector<lists::ListEntry> pads, todos;
        for (const QString& t : Numbered(60)) {
            pads.push_back({t, t, false});
            todos.push_back({QString(), t, false});
        }
        WriteUserFiles(Numbered(60), pads);
        WriteListFile(ToDoFile(), ListKind::ToDo, todos);
        for (const char* name : {"ClipEntriesMax", "PermEntriesMax", "ToDoEntriesMax"}) Set(name, c.stored);
        Start();
        EXPECT_EQ(tray->List1->ListCount(), c.entries);
        EXPECT_EQ(tray->List2->ListCount(), c.entries);
        EXPECT_EQ(tray->List3->ListCount(), c.entries);

        Copy("new");
        Tick();
        const QStringList clips = Clips();
        EXPECT_EQ(clips.size(), c.clips);
        EXPECT_EQ(clips.value(0), "new");
        EXPECT_EQ(ClipFileTexts(), clips);
    }
}

TEST_F(DataFilesTest, TemporariesOfAnInterruptedWriteGoAtStart) {
    WriteUserFiles({"A"});
    const QStringList stale{".ClipData.vlm.Qw3rt9", ".PadData.vlm.aaaaaa", ".ToDoData.vlm.Z0Z0Z0"};
    for (const QString& n : stale) testenv::WriteFile(UserFile(n), "a copied secret");
    testenv::WriteFile(UserFile("notes.txt"), "the user's");
    Start();
    EXPECT_EQ(Hidden(UserFolder()), (QStringList{"ClipData.vlm", "PadData.vlm", "ToDoData.vlm", "notes.txt"}));
    EXPECT_EQ(Clips(), QStringList{"A"});
}

// The starting copies: files of the program's own format (every line of the file ends with CR LF)
// whose entries break their lines with a line feed alone, as texts do on this desktop, so that a
// new user's entries reach the clipboard and a terminal without carriage returns.
TEST_F(DataFilesTest, TheStartingCopiesBreakTheirTextsWithLineFeedsOnly) {
    const QString templates = EnsureTemplates();
    for (const ListFile& list : kListFiles) {
        const QString path = templates + '/' + QFileInfo(list.path()).fileName();
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = testenv::ReadFile(path);
        const lists::ReadResult read = lists::ReadListDataFile(list.kind, path, 100);
        ASSERT_EQ(read.outcome, lists::ReadOutcome::Complete);
        ASSERT_FALSE(read.entries.empty());
        for (const lists::ListEntry& e : read.entries) {
            EXPECT_FALSE(e.text.contains(u'\r')) << e.text.toStdString();
            EXPECT_FALSE(e.name.contains(u'\r')) << e.name.toStdString();
        }
        EXPECT_EQ(lists::EncodeListDataFile(list.kind, read.entries), bytes) << "the program writes it byte for byte";
    }
}

// A user's own file keeps its texts' line breaks as they are, CR LF or LF: read and written again,
// it holds the same bytes.
TEST_F(DataFilesTest, AUserFileKeepsTheLineBreaksOfItsTexts) {
    const QStringList texts{"Windows\r\nline breaks\r\n", "line\nfeeds\nonly", "both\r\nkinds\nmixed"};
    std::vector<lists::ListEntry> pads;
    for (const QString& t : texts) pads.push_back({"name", t, false});
    WriteUserFiles(texts, pads);
    const QByteArray clipBytes = testenv::ReadFile(ClipFile());
    const QByteArray padBytes = testenv::ReadFile(PadFile());
    Start();
    EXPECT_EQ(Clips(), texts);
    EXPECT_EQ(Pads(), texts);
    WriteAllLists();
    EXPECT_EQ(testenv::ReadFile(ClipFile()), clipBytes);
    EXPECT_EQ(testenv::ReadFile(PadFile()), padBytes);
}

}  // namespace
