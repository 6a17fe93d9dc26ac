#pragma once
// The list data file format shared by the Pad, Clip and ToDo lists: marker lines around each
// entry, CR LF line ends, Windows-1252 text (or UTF-8 after a byte-order mark when a list holds
// a character Windows-1252 cannot hold).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lists {

enum class ListKind { Pad, Clip, ToDo };

struct ListEntry {
    QString name;       // Pad only
    QString text;
    bool done = false;  // ToDo only: the check box
};

// The whole file for `entries`. Pad and Clip texts must already be cut to the entry limit.
// The marker key is "½½½½½", unless a line of a text equals one of the list's marker or end lines
// under it: then it is another five characters that no such line matches, so the file reads back
// as written (the reader takes the key from the header).
QByteArray EncodeListDataFile(ListKind kind, const std::vector<ListEntry>& entries);

enum class ReadOutcome {
    Empty,     // no file, a hidden file, or 90 bytes or less: the list stays empty
    Complete,  // read up to the end line or up to maxIndex + 1 entries
    Damaged,   // the file ended before its end line; `entries` holds what was recovered
    Failed     // the file is there but could not be read (no permission, an I/O error, not a
               // regular file); `entries` holds what was read before
};

struct ReadResult {
    std::vector<ListEntry> entries;
    ReadOutcome outcome = ReadOutcome::Empty;
    int errorNumber = 0;          // Failed: errno-style number
    QString errorDescription;     // Failed: its description
};

// Decodes the bytes of a file. At most maxIndex + 1 entries are read; maxIndex < 0 reads none,
// and never more than 101. Like a file, 90 bytes or less give Empty.
ReadResult DecodeListDataFile(ListKind kind, const QByteArray& bytes, int maxIndex);
// Reads the file at `path` (existence, regular file, the 90-byte rule) and decodes it.
ReadResult ReadListDataFile(ListKind kind, const QString& path, int maxIndex);

struct WriteError {
    int number = 0;
    QString description;
};

// Writes `bytes` as `folder`/`fileName`: the folder is created 0700 when missing, the file is
// written 0600 to a temporary file ".<fileName>.XXXXXX" in the same folder and renamed over the
// old one. With `keepOldAs` (".damaged", ".unreadable") whatever stood at the file's place is kept
// first as `fileName` + `keepOldAs` (numbered .1, .2, ... when that name is taken; a regular file
// made 0600); when it cannot be kept, nothing is written and that is the error.
std::optional<WriteError> WriteListDataFile(const QString& folder, const QString& fileName, const QByteArray& bytes,
                                            const QString& keepOldAs = QString());

// Removes the temporary files that interrupted writes of `fileNames` left in `folder` (our own
// regular files only). Only while no other copy of the program can be writing there.
void RemoveStaleTemporaries(const QString& folder, const QStringList& fileNames);

}  // namespace lists
