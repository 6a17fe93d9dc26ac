// Feeds arbitrary bytes to the list data file reader for all three kinds, and arbitrary texts
// through the writer and back.
//
// Reader: the first byte chooses the highest entry index (0 to 100); the reader must never return
// more entries than that allows, nor crash. The UTF-8 codec under it must agree with Qt's on
// valid input.
//
// Writer: the same bytes, read as UTF-16 code units, make up to 101 entries (U+001F between
// entries, U+001E between a Pad name and its text; U+0001 stands for the marker key "½½½½½",
// U+0002 for " [<KIND> ENTRY FILE END] ", U+0003 for " [<KIND> ENTRY 1] ", so that forged
// marker lines come easily). Written and read back, they must give the same list, but for what
// the format cannot hold: a CR without an LF reads back as CR LF, half a surrogate pair as
// U+FFFD, an empty Pad name as "[No Name]"; names and ToDo texts are one line in the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QStringDecoder>

#include "lists/entrytext.h"
#include "lists/listdatafile.h"
#include "platform/ansitext.h"

namespace {

using lists::ListEntry;
using lists::ListKind;

QString KindWord(ListKind kind) {
    return kind == ListKind::Pad ? QStringLiteral("PAD") : kind == ListKind::Clip ? QStringLiteral("CLIP")
                                                                                   : QStringLiteral("TODO");
}

QString Expand(QString text, ListKind kind) {
    text.replace(QChar(1), QString(5, QChar(0xBD)));
    text.replace(QChar(2), " [" + KindWord(kind) + " ENTRY FILE END] ");
    text.replace(QChar(3), " [" + KindWord(kind) + " ENTRY 1] ");
    return text;
}

// What the format keeps of a text: every CR ends a line, and a lone surrogate is no character.
QString AsReadBack(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate()) {
            out += QChar(0xFFFD);
        } else {
            out += c;
            if (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) out += u'\n';
        }
    }
    return out;
}

QString OneLine(QString text) { return text.remove(u'\r'); }

void WriteAndReadBack(const uint8_t* data, size_t size) {
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2) units[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));
    for (ListKind kind : {ListKind::Pad, ListKind::Clip, ListKind::ToDo}) {
        std::vector<ListEntry> entries, want;
        const QStringList parts = Expand(units, kind).split(QChar(0x1F));
        for (qsizetype i = 0; i < parts.size() && i < 101; ++i) {
            ListEntry e;
            QString text = parts[i];
            if (kind == ListKind::Pad) {
                e.name = OneLine(text.section(QChar(0x1E), 0, 0));
                text = text.section(QChar(0x1E), 1);
            }
            e.text = kind == ListKind::ToDo ? OneLine(text) : lists::CutEntryText(text);
            e.done = kind == ListKind::ToDo && (i % 3 == 1);
            entries.push_back(e);
            if (kind == ListKind::Pad && e.name.isEmpty()) e.name = QStringLiteral("[No Name]");
            e.name = AsReadBack(e.name);
            e.text = AsReadBack(e.text);
            want.push_back(e);
        }
        const QByteArray file = lists::EncodeListDataFile(kind, entries);
        const lists::ReadResult r = lists::DecodeListDataFile(kind, file, 100);
        // A file of 90 bytes or less reads as an empty list, whatever it holds.
        if (file.size() <= 90) {
            if (r.outcome != lists::ReadOutcome::Empty) std::abort();
            continue;
        }
        if (r.outcome != lists::ReadOutcome::Complete || r.entries.size() != want.size()) std::abort();
        for (size_t i = 0; i < want.size(); ++i) {
            if (kind == ListKind::Pad && r.entries[i].name != want[i].name) std::abort();
            if (r.entries[i].text != want[i].text || r.entries[i].done != want[i].done) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int maxIndex = data[0] % 101;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    for (lists::ListKind kind : {lists::ListKind::Pad, lists::ListKind::Clip, lists::ListKind::ToDo}) {
        const lists::ReadResult r = lists::DecodeListDataFile(kind, bytes, maxIndex);
        if (r.entries.size() > size_t(maxIndex) + 1) std::abort();
        if (r.outcome == lists::ReadOutcome::Empty && !r.entries.empty()) std::abort();
        if (r.outcome == lists::ReadOutcome::Failed) std::abort();  // decoding bytes cannot fail
    }

    const QString text = platform::DecodeUtf8(bytes);
    if (QByteArrayView(bytes).isValidUtf8()) {
        QStringDecoder qt(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        if (text != QString(qt.decode(bytes))) std::abort();
        QByteArray back;
        platform::AppendUtf8(back, text);
        if (back != bytes) std::abort();
    }
    if (platform::DecodeWindows1252(bytes).size() != bytes.size()) std::abort();

    WriteAndReadBack(data + 1, size - 1);
    return 0;
}
