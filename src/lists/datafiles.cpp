// The three lists' data files: writers after each change, readers and the loader at start.
#include <QFileInfo>

#include "forms/listbox.h"
#include "lists/entrytext.h"
#include "lists/listdatafile.h"
#include "platform/clipboard.h"
#include "shell/frmtray.h"
#include "shell/maker.h"
#include "shell/readnumber.h"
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

void WriteList(frmTray& tray, const QString& fileName, ListKind kind, const std::vector<ListEntry>& entries) {
    const QString folder = frmTray::UserDataFolder(CurrentUserName());
    const auto error = lists::WriteListDataFile(folder, fileName, lists::EncodeListDataFile(kind, entries));
    if (!error) return;
    tray.MessageBox(QStringLiteral("An error (%1) occured while Vellumax tried to write to its data files. Try to fix "
                                   "the problem. The error description is: \"%2\".\r\n")
                            .arg(error->number)
                            .arg(error->description) +
                        SupportParagraph(),
                    64, QStringLiteral("Vellumax Message"));
}

// The highest entry index a reader takes, from the list's size setting, kept within the 101 texts.
int MaxIndex(const QString& cache) {
    const double n = ReadNumber(cache);
    if (n < 0) return -1;
    return n >= ListSlots - 1 ? ListSlots - 1 : int(n);
}

// Reads one list file and reports what went wrong; the entries read stay in any case.
std::vector<ListEntry> ReadList(frmTray& tray, ListKind kind, const QString& path, const QString& cache,
                                const QString& listName) {
    lists::ReadResult r = lists::ReadListDataFile(kind, path, MaxIndex(cache));
    if (r.outcome == lists::ReadOutcome::Damaged) {
        tray.MessageBox(QStringLiteral("The %1 data file has been damaged. Vellumax recovered entries as far as possible. "
                                       "The damaged file will be replaced automatically.")
                            .arg(listName),
                        64, QStringLiteral("Vellumax %1 file damaged").arg(listName));
    } else if (r.outcome == lists::ReadOutcome::Failed) {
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
// slots, then empties every slot from the list's count up to the last.
void AppendEntries(forms::ListBox& list, std::array<QString, ListSlots>& texts, const std::vector<ListEntry>& entries,
                   QString ListEntry::*rowText) {
    for (const ListEntry& e : entries) {
        if (list.ListCount() >= ListSlots) break;
        texts[list.ListCount()] = e.text;
        list.AddItem(e.*rowText);
    }
    for (int i = list.ListCount(); i < ListSlots; ++i) texts[i].clear();
}

QString FileOrTemplate(const QString& folder, const QString& fileName, bool* isUserFile = nullptr) {
    const QFileInfo user(folder + QLatin1Char('/') + fileName);
    const bool exists = user.isFile() && !user.isHidden();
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
