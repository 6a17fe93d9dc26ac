// The three lists' data files: writers after each change, readers and the loader at start.
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "forms/listbox.h"
#include "lists/entrytext.h"
#include "lists/listdatafile.h"
#include "lists/listmax.h"
#include "platform/clipboard.h"
#include "shell/failuremessage.h"
#include "shell/frmtray.h"
#include "shell/maker.h"
#include "shell/settings.h"

namespace shell {

QString SupportAddress() { return ReadSetting("Intern", "SupportAddress", DefaultSupportAddress); }

namespace {
using lists::ListEntry;
using lists::ListKind;

const QString kPadFile = QStringLiteral("PadData.vlm");
const QString kClipFile = QStringLiteral("ClipData.vlm");
const QString kToDoFile = QStringLiteral("ToDoData.vlm");

QString SupportParagraph() {
    return QStringLiteral("If the error appears again, contact Dovrane (") + SupportAddress() +
           QStringLiteral(") and report it.");
}

// Files that a reader could not take whole, by path, with the name ending under which the writer
// keeps the old file before it first replaces it: nothing of a file that could not be read, and
// nothing that the recovery from a damaged file dropped, is lost by the next write.
QHash<QString, QString>& KeepBeforeWrite() {
    static QHash<QString, QString> paths;
    return paths;
}

QString PathKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

FailureMessage writeFailure;

void WriteList(frmTray& tray, const QString& fileName, ListKind kind, const std::vector<ListEntry>& entries) {
    const QString folder = frmTray::UserDataFolder(CurrentUserName());
    const QString key = PathKey(folder + QLatin1Char('/') + fileName);
    const auto error = lists::WriteListDataFile(folder, fileName, lists::EncodeListDataFile(kind, entries),
                                                KeepBeforeWrite().value(key));
    if (!error) {
        KeepBeforeWrite().remove(key);
        return;
    }
    writeFailure.Show(&tray,
                      QStringLiteral("An error (%1) occured while Vellumax tried to write to its data files. Try to "
                                     "fix the problem. The error description is: \"%2\".\r\n")
                              .arg(error->number)
                              .arg(error->description) +
                          SupportParagraph(),
                      64, QStringLiteral("Vellumax Message"));
}

// Reads one list file and reports what went wrong; the entries read stay in any case.
std::vector<ListEntry> ReadList(frmTray& tray, ListKind kind, const QString& path, const QString& cache,
                                const QString& listName) {
    lists::ReadResult r = lists::ReadListDataFile(kind, path, lists::ListMaxIndex(cache));
    // Marked before the message shows: a writer may run under it (the poll goes on).
    KeepBeforeWrite().remove(PathKey(path));
    if (r.outcome == lists::ReadOutcome::Damaged) {
        KeepBeforeWrite().insert(PathKey(path), QStringLiteral(".damaged"));
        tray.MessageBox(QStringLiteral("The %1 data file has been damaged. Vellumax recovered entries as far as possible. "
                                       "The damaged file will be replaced automatically.")
                            .arg(listName),
                        64, QStringLiteral("Vellumax %1 file damaged").arg(listName));
    } else if (r.outcome == lists::ReadOutcome::Failed) {
        KeepBeforeWrite().insert(PathKey(path), QStringLiteral(".unreadable"));
        tray.MessageBox(QStringLiteral("An error (#%1) occured while Vellumax tried to read from the %2 data file. The "
                                       "error description is: \"%3\".\r\n")
                                .arg(r.errorNumber)
                                .arg(listName, r.errorDescription) +
                            SupportParagraph(),
                        64, QStringLiteral("Vellumax Message"));
    }
    return std::move(r.entries);
}

// Appends what a reader found to the list (each row showing `rowText` of its entry) and its text
// slots, then empties every slot from the list's count up to the last. A text longer than a list
// keeps (in a file written elsewhere or edited by hand) is cut here, once: Clip entry 0 goes on the
// clipboard at start as the poll would record it.
void AppendEntries(forms::ListBox& list, std::array<QString, ListSlots>& texts, const std::vector<ListEntry>& entries,
                   QString ListEntry::*rowText) {
    for (ListEntry e : entries) {
        if (list.ListCount() >= ListSlots) break;
        e.text = lists::CutEntryText(e.text);
        texts[list.ListCount()] = e.text;
        list.AddItem(e.*rowText);
    }
    for (int i = list.ListCount(); i < ListSlots; ++i) texts[i].clear();
}

// The user's file when there is one, else the starting copy. Whatever stands at the user file's
// place counts (a FIFO, a folder, a file without read permission): its reader reports that it
// cannot be read, and it is kept before the first write over it.
QString FileOrTemplate(const QString& folder, const QString& fileName, bool* isUserFile = nullptr) {
    const QFileInfo user(folder + QLatin1Char('/') + fileName);
    const bool exists = user.exists() && !user.isHidden();
    if (isUserFile) *isUserFile = exists;
    return exists ? user.filePath() : frmTray::TemplatesFolder() + QLatin1Char('/') + fileName;
}
}  // namespace

void frmTray::AktualisiereCle1() {
    AktualisiereContextMnu2();
    std::vector<ListEntry> entries;
    for (int i = 0; i < List1->ListCount() && i < ListSlots; ++i) {
        PadTexts[i] = lists::CutEntryText(PadTexts[i]);
        entries.push_back({List1->List(i), PadTexts[i], false});
    }
    WriteList(*this, kPadFile, ListKind::Pad, entries);
}

void frmTray::AktualisiereCle2() {
    AktualisiereContextMnu();
    std::vector<ListEntry> entries;
    for (int i = 0; i < List2->ListCount() && i < ListSlots; ++i) {
        ClipTexts[i] = lists::CutEntryText(ClipTexts[i]);
        entries.push_back({QString(), ClipTexts[i], false});
    }
    WriteList(*this, kClipFile, ListKind::Clip, entries);
}

void frmTray::AktualisiereCle3() {
    std::vector<ListEntry> entries;
    for (int i = 0; i < List3->ListCount(); ++i) entries.push_back({QString(), List3->List(i), List3->Checked(i)});
    WriteList(*this, kToDoFile, ListKind::ToDo, entries);
}

void frmTray::ReadPadFile(const QString& PadFile) {
    PermEntriesMaxCache = ReadSetting("Intern", "PermEntriesMax", "49");
    const auto entries = ReadList(*this, ListKind::Pad, PadFile, PermEntriesMaxCache, QStringLiteral("Pad-List"));
    AppendEntries(*List1, PadTexts, entries, &ListEntry::name);
}

void frmTray::ReadClipFile(const QString& ClipFile) {
    ClipEntriesMaxCache = ReadSetting("Intern", "ClipEntriesMax", "49");
    const auto entries = ReadList(*this, ListKind::Clip, ClipFile, ClipEntriesMaxCache, QStringLiteral("Clip-List"));
    AppendEntries(*List2, ClipTexts, entries, &ListEntry::text);
}

void frmTray::ReadToDoFile(const QString& ToDoFile) {
    ToDoEntriesMaxCache = ReadSetting("Intern", "ToDoEntriesMax", "49");
    const auto entries = ReadList(*this, ListKind::ToDo, ToDoFile, ToDoEntriesMaxCache, QStringLiteral("ToDo-List"));
    for (const ListEntry& e : entries) {
        List3->AddItem(e.text);
        List3->SetChecked(List3->ListCount() - 1, e.done);
    }
}

void frmTray::GetClesAndLists() {
    const QString folder = UserDataFolder(CurrentUserName());
    // This copy holds the single-instance lock: temporary files of a write that was cut off (the
    // program killed in the middle) are nobody's now.
    lists::RemoveStaleTemporaries(folder, {kPadFile, kClipFile, kToDoFile});
    ReadPadFile(FileOrTemplate(folder, kPadFile));
    bool userClipFile = false;
    const QString clipFile = FileOrTemplate(folder, kClipFile, &userClipFile);
    if (!userClipFile) platform::Clipboard::Instance().Clear();
    ReadClipFile(clipFile);
    ReadToDoFile(FileOrTemplate(folder, kToDoFile));
    List1->SetListIndex(-1);
    List2->SetListIndex(-1);
    List3->SetListIndex(-1);
}

}  // namespace shell
