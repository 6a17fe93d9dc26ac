#pragma once
// A real main window under the offscreen platform, with fresh XDG folders, a scripted message
// box and helpers to look at the lists, the clipboard and the data files as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMimeData>
#include <QStringList>
#include <QTest>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "forms/listbox.h"
#include "forms/textbox.h"
#include "lists/cliptab.h"
#include "lists/listdatafile.h"
#include "platform/clipboard.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "shell/frmtray.h"
#include "shell/settings.h"
#include "support/testenv.h"

// Short, readable texts in failure messages (entries can be 40000 characters long).
inline void PrintTo(const QString& s, std::ostream* os) {
    QString shown = s.size() > 90 ? s.left(80) + QStringLiteral("...(%1 chars)").arg(s.size()) : s;
    shown.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
    *os << '"' << shown.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}

namespace trayfixture {

struct Message {
    QString text;
    int style = 0;
    QString title;
};

inline QString UserFolder() { return shell::frmTray::UserDataFolder(shell::CurrentUserName()); }
inline QString UserFile(const QString& name) { return UserFolder() + QLatin1Char('/') + name; }
inline QString ClipFile() { return UserFile(QStringLiteral("ClipData.vlm")); }
inline QString PadFile() { return UserFile(QStringLiteral("PadData.vlm")); }
inline QString ToDoFile() { return UserFile(QStringLiteral("ToDoData.vlm")); }

inline std::vector<lists::ListEntry> ClipEntriesOf(const QStringList& texts) {
    std::vector<lists::ListEntry> entries;
    for (const QString& t : texts) entries.push_back({QString(), t, false});
    return entries;
}

// Writes a list file. A `key` other than the usual marker key gives a file that reads the same
// but whose bytes differ from anything the program writes, so a rewrite shows.
inline void WriteListFile(const QString& path, lists::ListKind kind, const std::vector<lists::ListEntry>& entries,
                          const QByteArray& key = QByteArray()) {
    QByteArray bytes = lists::EncodeListDataFile(kind, entries);
    if (!key.isEmpty()) bytes.replace(QByteArray(5, '\xBD'), key);
    testenv::WriteFile(path, bytes);
}

// The texts of a list file as the program reads it (nothing when there is no file).
inline QStringList FileTexts(const QString& path, lists::ListKind kind) {
    QStringList texts;
    for (const lists::ListEntry& e : lists::ReadListDataFile(kind, path, 100).entries) texts << e.text;
    return texts;
}
inline QStringList FileNames(const QString& path) {
    QStringList names;
    for (const lists::ListEntry& e : lists::ReadListDataFile(lists::ListKind::Pad, path, 100).entries) names << e.name;
    return names;
}
inline QStringList ClipFileTexts() { return FileTexts(ClipFile(), lists::ListKind::Clip); }

// A file the program itself wrote starts with its marker key (after a byte-order mark, if any).
inline bool WrittenByProgram(const QString& path) {
    QByteArray bytes = testenv::ReadFile(path);
    if (bytes.startsWith("\xEF\xBB\xBF")) return bytes.mid(3).startsWith("\xC2\xBD");
    return bytes.startsWith(QByteArray(5, '\xBD'));
}

// The starting copies beside the test program, copied from the sources once (several test
// programs may do this at the same moment: the folder appears by one rename).
inline QString EnsureTemplates() {
    const QString target = platform::ProgramFolder() + QStringLiteral("/Templates");
    if (QFileInfo(target).isDir()) return target;
    const QString source = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/Templates");
    const QString staging = target + QStringLiteral(".tmp-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(staging);
    for (const QString& name : QDir(source).entryList(QDir::Files)) QFile::copy(source + '/' + name, staging + '/' + name);
    if (!QDir().rename(staging, target)) QDir(staging).removeRecursively();
    return target;
}

class TrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMessageBoxAnswerer([this](const QString& text, int style, const QString& title) {
            messages.push_back({text, style, title});
            if (onMessage) onMessage(messages.back());
            if (!answers.empty()) {
                const int a = answers.front();
                answers.pop_front();
                return a;
            }
            return (style & 0x0F) == 4 ? int(platform::vbNo) : int(platform::vbOK);
        });
        // Nothing of an earlier test stays on the clipboard.
        platform::Clipboard::Instance().Clear();
    }

    void TearDown() override {
        for (const Message& m : messages)
            ADD_FAILURE() << "message nobody looked at: " << m.title.toStdString() << ": " << m.text.toStdString();
        tray.reset();
        platform::SetMessageBoxAnswerer({});
        platform::Clipboard::Instance().Clear();
    }

    // The lists a user starts with: empty files of all three lists in the user's folder, and the
    // Clip-List's and Pad-List's entries when given.
    void WriteUserFiles(const QStringList& clips = {}, const std::vector<lists::ListEntry>& pads = {}) {
        WriteListFile(ClipFile(), lists::ListKind::Clip, ClipEntriesOf(clips));
        WriteListFile(PadFile(), lists::ListKind::Pad, pads);
        WriteListFile(ToDoFile(), lists::ListKind::ToDo, {});
    }

    // Ends the running window and empties the clipboard, for the next case of a table; the
    // folders and settings stay.
    void Reset() {
        tray.reset();
        platform::Clipboard::Instance().Clear();
    }

    shell::frmTray& Start() {
        tray = std::make_unique<shell::frmTray>();
        EXPECT_TRUE(tray->Form_Load());
        return *tray;
    }
    // A user with these Clip entries (and Pad entries) starts the program.
    shell::frmTray& StartWith(const QStringList& clips, const std::vector<lists::ListEntry>& pads = {}) {
        WriteUserFiles(clips, pads);
        return Start();
    }

    // The main window on the screen, active, so that focus moves and keys work as for a user.
    void ShowWindow() {
        tray->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tray.get()));
    }
    static void Focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        Settle();
    }
    // Lets focus moves requested by handlers take effect.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    static void Set(const char* name, const QString& value) { shell::WriteSetting("Intern", name, value); }

    // Another program copies a text, or other data.
    static void Copy(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static void CopyMime(const QMap<QString, QByteArray>& formats) {
        auto* data = new QMimeData;
        for (auto it = formats.begin(); it != formats.end(); ++it) data->setData(it.key(), it.value());
        QGuiApplication::clipboard()->setMimeData(data);
    }
    static QString Board() { return QGuiApplication::clipboard()->text(); }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) tray->TimerAktion();
    }

    // The Clip-List's texts; fails when a row and its slot differ or a slot past the list is not empty.
    QStringList Clips() const { return Texts(tray->List2, tray->ClipTexts, true); }
    // The Pad-List's texts (its rows show the names); fails when a slot past the list is not empty.
    QStringList Pads() const { return Texts(tray->List1, tray->PadTexts, false); }
    QStringList PadNames() const {
        QStringList names;
        for (int i = 0; i < tray->List1->ListCount(); ++i) names << tray->List1->List(i);
        return names;
    }
    QString Status() const { return tray->clipTab->Label7->Caption(); }
    bool StatusShown() const {
        const auto* t = tray->clipTab;
        const bool shown = !t->Label7->isHidden();
        EXPECT_EQ(!t->Line4->isHidden(), shown) << "Line4 goes with Label7";
        EXPECT_EQ(!t->Line5->isHidden(), shown) << "Line5 goes with Label7";
        return shown;
    }

    void UseEntry(int k) {
        tray->List2->SetListIndex(k);
        tray->clipTab->UseClipEntry();
    }

    std::vector<Message> TakeMessages() { return std::exchange(messages, {}); }

    testenv::TempXdg env;
    std::unique_ptr<shell::frmTray> tray;
    std::vector<Message> messages;
    std::deque<int> answers;                      // answers for the next boxes, in order
    std::function<void(const Message&)> onMessage;  // runs while a box is open

private:
    QStringList Texts(const forms::ListBox* list, const std::array<QString, shell::ListSlots>& store,
                      bool rowsShowTexts) const {
        QStringList texts;
        const int n = list->ListCount();
        for (int i = 0; i < n && i < shell::ListSlots; ++i) {
            texts << store[i];
            if (rowsShowTexts && list->List(i) != store[i]) ADD_FAILURE() << "row " << i << " shows something else than its slot";
        }
        for (int i = n; i < shell::ListSlots; ++i)
            if (!store[i].isEmpty()) ADD_FAILURE() << "slot " << i << " past the list's " << n << " entries is not empty";
        return texts;
    }
};

}  // namespace trayfixture
