#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "lists/entrytext.h"
#include "lists/listdatafile.h"
#include "lists/listmax.h"
#include "platform/ansitext.h"
#include "platform/regularfile.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"
#include "support/unreadable.h"

using lists::DecodeListDataFile;
using lists::EncodeListDataFile;
using lists::ListEntry;
using lists::ListKind;
using lists::ReadListDataFile;
using lists::ReadOutcome;
using lists::WriteListDataFile;

namespace {

const QByteArray kKey = "\xBD\xBD\xBD\xBD\xBD";

const char* KindName(ListKind kind) {
    switch (kind) {
    case ListKind::Pad: return "Pad";
    case ListKind::Clip: return "Clip";
    case ListKind::ToDo: return "ToDo";
    }
    return "?";
}

QList<QByteArray> Lines(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends with CR LF";
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

QByteArray JoinLines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l + "\r\n";
    return out;
}

std::vector<ListEntry> Numbered(ListKind kind, int count) {
    std::vector<ListEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({kind == ListKind::Pad ? QString("name %1").arg(i) : QString(),
                           QString("text of entry %1\r\nsecond line").arg(i), kind == ListKind::ToDo && i % 2 == 0});
    if (kind == ListKind::ToDo)
        for (ListEntry& e : entries) e.text = e.text.section("\r\n", 0, 0);
    return entries;
}

void ExpectSameEntries(const std::vector<ListEntry>& got, const std::vector<ListEntry>& want, size_t count) {
    ASSERT_EQ(got.size(), count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "entry " << i;
        EXPECT_EQ(got[i].text, want[i].text) << "entry " << i;
        EXPECT_EQ(got[i].done, want[i].done) << "entry " << i;
    }
}

std::vector<ListEntry> RoundTrip(ListKind kind, const std::vector<ListEntry>& entries) {
    const lists::ReadResult r = DecodeListDataFile(kind, EncodeListDataFile(kind, entries), 100);
    EXPECT_EQ(r.outcome, ReadOutcome::Complete);
    return r.entries;
}

class ListDataFile : public ::testing::Test {
protected:
    testenv::TempXdg xdg;
    QString Path(const QString& name) const { return xdg.root() + "/" + name; }
};

}  // namespace

TEST(ListDataFileFormat, PadExampleByteForByte) {
    const QByteArray expected = QByteArray::fromHex(
        "BDBDBDBDBD205B50414420454E5452592046494C4520342E33312C20444F204E4F5420454449545D20BDBDBDBDBD0D0A"
        "BDBDBDBDBD205B50414420454E54525920305D20BDBDBDBDBD0D0A"
        "5369670D0A"
        "610D0A620D0A"
        "BDBDBDBDBD205B50414420454E5452592046494C4520454E445D20BDBDBDBDBD0D0A");
    ASSERT_EQ(expected.size(), 120);
    const std::vector<ListEntry> entries = {{"Sig", "a\r\nb", false}};
    EXPECT_EQ(EncodeListDataFile(ListKind::Pad, entries), expected);

    const lists::ReadResult r = DecodeListDataFile(ListKind::Pad, expected, 49);
    EXPECT_EQ(r.outcome, ReadOutcome::Complete);
    ExpectSameEntries(r.entries, entries, 1);
}

TEST(ListDataFileFormat, FixedLinesPerKind) {
    struct Case {
        ListKind kind;
        const char* word;
        int header, marker, end, emptyFile;
    };
    for (const Case& c : {Case{ListKind::Pad, "PAD", 46, 25, 32, 82}, Case{ListKind::Clip, "CLIP", 47, 26, 33, 84},
                          Case{ListKind::ToDo, "TODO", 47, 26, 33, 84}}) {
        SCOPED_TRACE(KindName(c.kind));
        const QByteArray empty = EncodeListDataFile(c.kind, {});
        EXPECT_EQ(empty.size(), c.emptyFile);
        EXPECT_EQ(empty, JoinLines({kKey + " [" + c.word + " ENTRY FILE 4.31, DO NOT EDIT] " + kKey,
                                    kKey + " [" + c.word + " ENTRY FILE END] " + kKey}));
        EXPECT_EQ(DecodeListDataFile(c.kind, empty, 49).outcome, ReadOutcome::Empty);

        const QList<QByteArray> lines = Lines(EncodeListDataFile(c.kind, Numbered(c.kind, 11)));
        EXPECT_EQ(lines.first().size(), c.header);
        EXPECT_EQ(lines[1], kKey + " [" + c.word + " ENTRY 0] " + kKey);
        EXPECT_EQ(lines[1].size(), c.marker);
        EXPECT_EQ(lines.last().size(), c.end);
        EXPECT_TRUE(lines.contains(kKey + " [" + c.word + " ENTRY 10] " + kKey));
        EXPECT_FALSE(lines.contains(kKey + " [" + c.word + " ENTRY 11] " + kKey));
        ExpectSameEntries(RoundTrip(c.kind, Numbered(c.kind, 11)), Numbered(c.kind, 11), 11);
    }
}

TEST(ListDataFileFormat, EntryLinesPerKind) {
    EXPECT_EQ(Lines(EncodeListDataFile(ListKind::Pad, {{"N", "t", false}})).mid(2, 2),
              QList<QByteArray>({"N", "t"}));
    EXPECT_EQ(Lines(EncodeListDataFile(ListKind::Clip, {{"ignored", "t", true}})).mid(2, 1),
              QList<QByteArray>({"t"}));
    EXPECT_EQ(Lines(EncodeListDataFile(ListKind::ToDo, {{"", "a", true}, {"", "b", false}})).mid(2, 5),
              QList<QByteArray>({"True", "a", kKey + " [TODO ENTRY 1] " + kKey, "False", "b"}));
}

TEST(ListDataFileFormat, TextLineBreaksRoundTrip) {
    struct Case {
        const char* what;
        QString text;
        QByteArray written;  // the entry's lines as they stand in the file
        QString readBack;
    };
    const Case cases[] = {
        {"one line", "abc", "abc\r\n", "abc"},
        {"CR LF inside", "a\r\nb", "a\r\nb\r\n", "a\r\nb"},
        {"CR alone", "a\rb", "a\rb\r\n", "a\r\nb"},
        {"LF alone", "a\nb\n", "a\nb\n\r\n", "a\nb\n"},
        {"ends with CR LF", "a\r\n", "a\r\n\r\n", "a\r\n"},
        {"only CR LF", "\r\n", "\r\n\r\n", "\r\n"},
        {"empty", "", "\r\n", ""},
        {"blank lines", "\r\n\r\nx\r\n\r\n", "\r\n\r\nx\r\n\r\n\r\n", "\r\n\r\nx\r\n\r\n"},
    };
    for (const Case& c : cases) {
        for (ListKind kind : {ListKind::Pad, ListKind::Clip}) {
            SCOPED_TRACE(std::string(c.what) + " / " + KindName(kind));
            const std::vector<ListEntry> entries = {{"n", c.text, false}, {"m", "after", false}};
            const QByteArray file = EncodeListDataFile(kind, entries);
            const QByteArray before = kind == ListKind::Pad ? "0] " + kKey + "\r\nn\r\n" : "0] " + kKey + "\r\n";
            EXPECT_TRUE(file.contains(before + c.written + kKey)) << file.toStdString();
            const std::vector<ListEntry> back = RoundTrip(kind, entries);
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(back[0].text, c.readBack);
            EXPECT_EQ(back[1].text, "after");
        }
    }
}

TEST(ListDataFileFormat, EmptyPadNameReadsAsNoName) {
    const std::vector<ListEntry> back = RoundTrip(ListKind::Pad, {{"", "t", false}});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, "[No Name]");
}

// A text may hold lines that would read as the list's own marker or end lines (any web page can
// put them on the clipboard). The file then takes another key, and every text reads back whole.
TEST(ListDataFileFormat, ForgedMarkerLinesGetAnotherKey) {
    const QString half = QString(5, QChar(0xBD));
    const auto line = [](const QString& key, const char* middle) { return key + middle + key; };
    const QString secondKey = QStringLiteral(u"\u00BD\u00BD\u00BD\u00BD\u00BC");
    struct Case {
        const char* what;
        ListKind kind;
        std::vector<QString> texts;
        QByteArray key;  // the key the file must take (Windows-1252 bytes)
    };
    const Case cases[] = {
        {"the end line", ListKind::Clip, {"a\r\n" + line(half, " [CLIP ENTRY FILE END] ") + "\r\nb", "next"},
         "\xBD\xBD\xBD\xBD\xBC"},
        {"the next entry's marker", ListKind::Clip, {"a\r\n" + line(half, " [CLIP ENTRY 1] ") + "\r\nb", "next"},
         "\xBD\xBD\xBD\xBD\xBC"},
        {"a far marker", ListKind::Pad, {"a\r\n" + line(half, " [PAD ENTRY 57] "), "next"},
         "\xBD\xBD\xBD\xBD\xBC"},
        {"the first line of a text", ListKind::Clip, {line(half, " [CLIP ENTRY 0] ")}, "\xBD\xBD\xBD\xBD\xBC"},
        {"the usual key and the next one", ListKind::Clip,
         {line(half, " [CLIP ENTRY FILE END] "), "x\r\n" + line(secondKey, " [CLIP ENTRY 1] ") + "\r\n"},
         "\xBD\xBD\xBD\xBD\xBE"},
        {"a UTF-8 file", ListKind::Clip, {"\u4E2D\r\n" + line(half, " [CLIP ENTRY FILE END] ") + "\r\n\u6587"},
         "\xC2\xBD\xC2\xBD\xC2\xBD\xC2\xBD\xC2\xBC"},
        {"a ToDo end line", ListKind::ToDo, {line(half, " [TODO ENTRY FILE END] "), "last"}, "\xBD\xBD\xBD\xBD\xBC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ListEntry> entries;
        for (const QString& t : c.texts) entries.push_back({c.kind == ListKind::Pad ? "name" : "", t, false});
        const QByteArray file = EncodeListDataFile(c.kind, entries);
        const qsizetype bom = file.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        EXPECT_EQ(file.mid(bom, c.key.size()), c.key);
        EXPECT_EQ(file.count(c.key), 2 + 2 * qsizetype(entries.size() + 1)) << "the header, every marker, the end";
        ExpectSameEntries(RoundTrip(c.kind, entries), entries, entries.size());
    }
}

// Lines that only look like markers leave the file as it always was, byte for byte.
TEST(ListDataFileFormat, LinesThatReadAsTextKeepTheUsualKey) {
    const QString half = QString(5, QChar(0xBD));
    const QString texts[] = {
        "inline " + half + " [CLIP ENTRY FILE END] " + half,             // not the whole line
        half + " [CLIP ENTRY FILE END] " + half + "\nrest",              // a line feed belongs to the line
        half + " [PAD ENTRY 1] " + half,                                  // another list's marker
        half + " [CLIP ENTRY 01] " + half,                                // no reader looks for entry "01"
        half + " [CLIP ENTRY 1]" + half,                                  // a blank missing
        "#####" + QString(" [CLIP ENTRY FILE END] ") + half,              // different keys at the ends
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray file = EncodeListDataFile(ListKind::Clip, {{"", text, false}});
        EXPECT_EQ(file, JoinLines({kKey + " [CLIP ENTRY FILE 4.31, DO NOT EDIT] " + kKey, kKey + " [CLIP ENTRY 0] " + kKey,
                                   *platform::EncodeWindows1252(text), kKey + " [CLIP ENTRY FILE END] " + kKey}));
        ExpectSameEntries(RoundTrip(ListKind::Clip, {{"", text, false}}), {{"", text, false}}, 1);
    }
}

TEST(ListDataFileFormat, OtherKeyCharactersInEveryMarker) {
    for (ListKind kind : {ListKind::Pad, ListKind::Clip, ListKind::ToDo}) {
        SCOPED_TRACE(KindName(kind));
        const std::vector<ListEntry> entries = Numbered(kind, 3);
        QByteArray file = EncodeListDataFile(kind, entries);
        file.replace(kKey, "#####");
        const lists::ReadResult r = DecodeListDataFile(kind, file, 49);
        EXPECT_EQ(r.outcome, ReadOutcome::Complete);
        ExpectSameEntries(r.entries, entries, 3);
    }
    // Only the first five characters of the header count: a file whose markers keep "½½½½½"
    // under a changed header no longer finds them, and its text runs on to the end.
    QByteArray file = EncodeListDataFile(ListKind::Clip, Numbered(ListKind::Clip, 2));
    file.replace(0, 5, "#####");
    const lists::ReadResult r = DecodeListDataFile(ListKind::Clip, file, 49);
    EXPECT_EQ(r.outcome, ReadOutcome::Damaged);
    EXPECT_TRUE(r.entries.empty());
}

TEST(ListDataFileFormat, NinetyByteRule) {
    // A key of one character (the whole first line is shorter than five): "K [CLIP ENTRY FILE END] K".
    const auto file = [](int textLength) {
        return QByteArray("K\r\nm\r\n") + QByteArray(textLength, 't') + "\r\nK [CLIP ENTRY FILE END] K\r\n";
    };
    ASSERT_EQ(file(55).size(), 90);
    EXPECT_EQ(DecodeListDataFile(ListKind::Clip, file(55), 49).outcome, ReadOutcome::Empty);
    const lists::ReadResult r = DecodeListDataFile(ListKind::Clip, file(56), 49);
    EXPECT_EQ(r.outcome, ReadOutcome::Complete);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].text, QString(56, 't'));

    // The byte-order mark of a UTF-8 file counts towards the length but is not part of the key.
    const QByteArray bom = "\xEF\xBB\xBF";
    EXPECT_EQ(DecodeListDataFile(ListKind::Clip, bom + file(52), 49).outcome, ReadOutcome::Empty);
    const lists::ReadResult utf8 = DecodeListDataFile(ListKind::Clip, bom + file(53), 49);
    EXPECT_EQ(utf8.outcome, ReadOutcome::Complete);
    ASSERT_EQ(utf8.entries.size(), 1u);
    EXPECT_EQ(utf8.entries[0].text, QString(53, 't'));
}

TEST(ListDataFileFormat, DamagedFilesKeepWhatEndedProperly) {
    // Long first lines, so that every cut leaves more than 90 bytes.
    const QString longLine(60, 'x');
    const std::vector<ListEntry> pad = {{"n0", longLine + "\r\nb0", false}, {"n1", "a1", false}, {"n2", "a2", false}};
    const std::vector<ListEntry> clip = {{"", longLine + "\r\nb0", false}, {"", "a1", false}, {"", "a2", false}};
    const std::vector<ListEntry> todo = {{"", longLine, true}, {"", "a1", false}, {"", "a2", true}};
    struct Case {
        const char* what;
        ListKind kind;
        int keptLines;      // whole lines left of the file
        QByteArray rest;    // then a broken-off line
        ReadOutcome outcome;
        size_t entries;
    };
    // Pad lines: header, marker 0, n0, x.., b0, marker 1, n1, a1, marker 2, n2, a2, end.
    // Clip lines: header, marker 0, x.., b0, marker 1, a1, marker 2, a2, end.
    // ToDo lines: header, marker 0, True, x.., marker 1, False, a1, marker 2, True, a2, end.
    const Case cases[] = {
        {"Pad header only", ListKind::Pad, 1, "", ReadOutcome::Empty, 0},
        {"Pad mid text of entry 0", ListKind::Pad, 4, "", ReadOutcome::Damaged, 0},
        {"Pad after marker 1", ListKind::Pad, 6, "", ReadOutcome::Damaged, 1},
        {"Pad after name 1", ListKind::Pad, 7, "", ReadOutcome::Damaged, 1},
        {"Pad mid marker 2", ListKind::Pad, 8, kKey + " [PAD EN", ReadOutcome::Damaged, 1},
        {"Pad after marker 2", ListKind::Pad, 9, "", ReadOutcome::Damaged, 2},
        {"Pad end line missing", ListKind::Pad, 11, "", ReadOutcome::Damaged, 2},
        {"Pad end line cut", ListKind::Pad, 11, kKey + " [PAD ENTRY FILE END] ", ReadOutcome::Damaged, 2},
        {"Pad whole", ListKind::Pad, 12, "", ReadOutcome::Complete, 3},
        {"Pad end line without CR LF", ListKind::Pad, 11, kKey + " [PAD ENTRY FILE END] " + kKey,
         ReadOutcome::Complete, 3},
        {"Clip header and marker", ListKind::Clip, 2, "", ReadOutcome::Empty, 0},
        {"Clip mid text of entry 0", ListKind::Clip, 3, "", ReadOutcome::Damaged, 0},
        {"Clip after marker 1", ListKind::Clip, 5, "", ReadOutcome::Damaged, 1},
        {"Clip mid text of entry 1", ListKind::Clip, 5, "a", ReadOutcome::Damaged, 1},
        {"Clip end line missing", ListKind::Clip, 8, "", ReadOutcome::Damaged, 2},
        {"Clip whole", ListKind::Clip, 9, "", ReadOutcome::Complete, 3},
        {"ToDo after marker 0", ListKind::ToDo, 2, "", ReadOutcome::Empty, 0},
        {"ToDo after flag 0 (83 bytes)", ListKind::ToDo, 3, "", ReadOutcome::Empty, 0},
        {"ToDo after text 0", ListKind::ToDo, 4, "", ReadOutcome::Damaged, 1},
        {"ToDo after marker 1", ListKind::ToDo, 5, "", ReadOutcome::Damaged, 1},
        {"ToDo after flag 1", ListKind::ToDo, 6, "", ReadOutcome::Damaged, 1},
        {"ToDo mid text 1", ListKind::ToDo, 6, "a", ReadOutcome::Damaged, 2},
        {"ToDo end line missing", ListKind::ToDo, 10, "", ReadOutcome::Damaged, 3},
        {"ToDo whole", ListKind::ToDo, 11, "", ReadOutcome::Complete, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ListEntry>& entries = c.kind == ListKind::Pad ? pad : c.kind == ListKind::Clip ? clip : todo;
        const QList<QByteArray> lines = Lines(EncodeListDataFile(c.kind, entries));
        const QByteArray file = JoinLines(lines.mid(0, c.keptLines)) + c.rest;
        const lists::ReadResult r = DecodeListDataFile(c.kind, file, 49);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.kind == ListKind::ToDo && c.entries == 2 && !c.rest.isEmpty()) {
            // The broken-off text line is what there is of that text.
            ASSERT_EQ(r.entries.size(), 2u);
            EXPECT_EQ(r.entries[1].text, "a");
            EXPECT_FALSE(r.entries[1].done);
            continue;
        }
        ExpectSameEntries(r.entries, entries, c.entries);
    }
}

TEST(ListDataFileFormat, EntryCountLimits) {
    struct Case {
        int count, maxIndex;
        size_t read;
    };
    for (const Case& c : {Case{60, 49, 50}, Case{3, 49, 3}, Case{3, 2, 3}, Case{3, 1, 2}, Case{3, 0, 1},
                          Case{3, -1, 0}, Case{120, 100, 101}, Case{120, 5000, 101}}) {
        for (ListKind kind : {ListKind::Pad, ListKind::Clip, ListKind::ToDo}) {
            SCOPED_TRACE(testing::Message() << KindName(kind) << " " << c.count << " entries, max " << c.maxIndex);
            const std::vector<ListEntry> entries = Numbered(kind, c.count);
            const lists::ReadResult r = DecodeListDataFile(kind, EncodeListDataFile(kind, entries), c.maxIndex);
            EXPECT_EQ(r.outcome, ReadOutcome::Complete);
            ExpectSameEntries(r.entries, entries, c.read);
        }
    }
}

TEST(ListDataFileFormat, ToDoFlagMustBeExactlyTrue) {
    struct Case {
        QByteArray flag;
        bool done;
    };
    for (const Case& c : {Case{"True", true}, Case{"true", false}, Case{"TRUE", false}, Case{"True ", false},
                          Case{"False", false}, Case{"", false}, Case{"1", false}}) {
        SCOPED_TRACE(c.flag.toStdString());
        QList<QByteArray> lines = Lines(EncodeListDataFile(ListKind::ToDo, {{"", "a long enough entry text", true}}));
        lines[2] = c.flag;
        const lists::ReadResult r = DecodeListDataFile(ListKind::ToDo, JoinLines(lines), 49);
        ASSERT_EQ(r.entries.size(), 1u);
        EXPECT_EQ(r.entries[0].done, c.done);
    }
}

TEST(ListDataFileFormat, ToDoLineAfterTextIsTakenAsMarker) {
    QList<QByteArray> lines = Lines(EncodeListDataFile(ListKind::ToDo, Numbered(ListKind::ToDo, 3)));
    lines[4] = "anything";  // the marker of entry 1
    const lists::ReadResult r = DecodeListDataFile(ListKind::ToDo, JoinLines(lines), 49);
    EXPECT_EQ(r.outcome, ReadOutcome::Complete);
    ExpectSameEntries(r.entries, Numbered(ListKind::ToDo, 3), 3);
}

TEST(AnsiText, EveryWindows1252ByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = platform::DecodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(platform::EncodeWindows1252(text), all);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0xBD), QChar(0xBD));
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text.at(b), QChar(b));
    QStringDecoder icu("windows-1252");
    if (icu.isValid()) {
        EXPECT_EQ(QString(icu.decode(all)), text) << "agrees with ICU";
    }

    EXPECT_EQ(platform::EncodeWindows1252(u"\u20AC\u00BD\u00E9\u0178"), QByteArray("\x80\xBD\xE9\x9F"));
    for (char16_t c : {u'\u0080', u'\u0100', u'\u03A9', u'\u4E2D', u'\uFFFD'})
        EXPECT_FALSE(platform::EncodeWindows1252(QString(QChar(c)))) << int(c);
}

TEST_F(ListDataFile, Windows1252ListRoundTripsThroughAFile) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') all.append(char(b));
    const QString text = platform::DecodeWindows1252(all);
    const std::vector<ListEntry> entries = {{text, text, false}, {"\u00BD", "\u20AC", false}};
    const QByteArray file = EncodeListDataFile(ListKind::Pad, entries);
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(file.contains("\r\n" + all + "\r\n" + all + "\r\n"));
    ASSERT_EQ(WriteListDataFile(xdg.root(), "PadData.vlm", file), std::nullopt);
    const lists::ReadResult r = ReadListDataFile(ListKind::Pad, Path("PadData.vlm"), 49);
    EXPECT_EQ(r.outcome, ReadOutcome::Complete);
    ExpectSameEntries(r.entries, entries, 2);
}

TEST_F(ListDataFile, NonLatinListIsWrittenAsUtf8) {
    const std::vector<ListEntry> entries = {{"caf\u00E9", "plain \u00BD", false},
                                            {"\u041F\u0440\u0438\u0432\u0435\u0442", "\u4E2D\u6587\r\n\U0001F600!", false},
                                            {"", "\U0001F44D", false},
                                            {"\uFEFFbom", "\uFEFFstarts with U+FEFF\rlone CR", false}};
    for (ListKind kind : {ListKind::Pad, ListKind::Clip, ListKind::ToDo}) {
        SCOPED_TRACE(KindName(kind));
        std::vector<ListEntry> want = entries;
        for (ListEntry& e : want) {
            if (kind != ListKind::Pad) e.name.clear();
            if (kind == ListKind::Pad && e.name.isEmpty()) e.name = "[No Name]";
            if (kind == ListKind::ToDo) e.text.replace("\r\n", " ").replace("\r", " ");
        }
        const QByteArray file = EncodeListDataFile(kind, want);
        EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF\xC2\xBD\xC2\xBD"));
        EXPECT_TRUE(file.contains("plain \xC2\xBD\r\n")) << "the whole file is UTF-8";
        ASSERT_EQ(WriteListDataFile(xdg.root(), "Data.vlm", file), std::nullopt);
        const lists::ReadResult r = ReadListDataFile(kind, Path("Data.vlm"), 49);
        EXPECT_EQ(r.outcome, ReadOutcome::Complete);
        if (kind != ListKind::ToDo) want[3].text.replace("\r", "\r\n");
        ExpectSameEntries(r.entries, want, 4);
    }
}

TEST(ListDataFileFormat, Utf8FilesAreReadByTheirCharacters) {
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray half = "\xC2\xBD";  // U+00BD
    const QByteArray key = half + half + half + half + half;
    const auto clipFile = [&](const QByteArray& headerKey, const QByteArray& markerKey, const QByteArray& text) {
        return bom + headerKey + " [CLIP ENTRY FILE 4.31, DO NOT EDIT] " + headerKey + "\r\n" + markerKey +
               " [CLIP ENTRY 0] " + markerKey + "\r\n" + text + "\r\n" + markerKey + " [CLIP ENTRY 1] " +
               markerKey + "\r\nsecond\r\n" + markerKey + " [CLIP ENTRY FILE END] " + markerKey + "\r\n";
    };
    struct Case {
        const char* what;
        QByteArray file;
        ReadOutcome outcome;
        std::vector<QString> texts;
    };
    const Case cases[] = {
        {"invalid bytes in a text", clipFile(key, key, "a\xFF\xC2z"), ReadOutcome::Complete,
         {"a\uFFFD\uFFFDz", "second"}},
        {"encoded surrogate in a text", clipFile(key, key, "\xED\xA0\x80"), ReadOutcome::Complete,
         {"\uFFFD\uFFFD\uFFFD", "second"}},
        // Both keys read as U+FFFD and four letters, so the markers match.
        {"invalid bytes in the key", clipFile("\xFF" "abcd", "\xFE" "abcd", "t"), ReadOutcome::Complete,
         {"t", "second"}},
        // The fifth character is half of an emoji: no marker line can match.
        {"key ends inside a surrogate pair", clipFile("abcd\xF0\x9F\x98\x80", "abcd\xF0\x9F\x98\x80", "t"),
         ReadOutcome::Damaged, {}},
        {"key of four characters and an emoji", clipFile("abc\xF0\x9F\x98\x80", "abc\xF0\x9F\x98\x80", "t"),
         ReadOutcome::Complete, {"t", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const lists::ReadResult r = DecodeListDataFile(ListKind::Clip, c.file, 49);
        EXPECT_EQ(r.outcome, c.outcome);
        ASSERT_EQ(r.entries.size(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(r.entries[i].text, c.texts[i]) << i;
    }
}

TEST_F(ListDataFile, ReadTreatsOddPathsAsMissing) {
    const QByteArray file = EncodeListDataFile(ListKind::Clip, Numbered(ListKind::Clip, 2));
    testenv::WriteFile(Path("ok/ClipData.vlm"), file);
    testenv::WriteFile(Path("hidden/.ClipData.vlm"), file);
    testenv::WriteFile(Path("small/ClipData.vlm"), file.left(90));
    testenv::WriteFile(Path("afile"), "x");
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(Path("dangling.vlm")).constData()), 0);

    EXPECT_EQ(ReadListDataFile(ListKind::Clip, Path("ok/ClipData.vlm"), 49).entries.size(), 2u);
    for (const char* name : {"missing/ClipData.vlm", "hidden/.ClipData.vlm", "small/ClipData.vlm", "afile/ClipData.vlm",
                             "dangling.vlm"}) {
        SCOPED_TRACE(name);
        const lists::ReadResult r = ReadListDataFile(ListKind::Clip, Path(name), 49);
        EXPECT_EQ(r.outcome, ReadOutcome::Empty);
        EXPECT_TRUE(r.entries.empty());
    }
}

TEST_F(ListDataFile, ReadErrorIsReported) {
    // The tests run as root, who may open any ordinary file; a sysfs file without a read
    // operation still refuses.
    const QString unreadable = "/sys/bus/pci/rescan";
    if (!QFileInfo(unreadable).isFile() || QFile(unreadable).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no unreadable file at hand";
    const lists::ReadResult r = ReadListDataFile(ListKind::Pad, unreadable, 49);
    EXPECT_EQ(r.outcome, ReadOutcome::Failed);
    EXPECT_EQ(r.errorNumber, EACCES);
    EXPECT_EQ(r.errorDescription, "Permission denied");
    EXPECT_TRUE(r.entries.empty());
}

TEST_F(ListDataFile, WriteCreatesPrivateFolderAndFile) {
    const QString folder = Path("new/Vellumax/user");
    const QByteArray first = EncodeListDataFile(ListKind::Clip, Numbered(ListKind::Clip, 3));
    ASSERT_EQ(WriteListDataFile(folder, "ClipData.vlm", first), std::nullopt);
    EXPECT_EQ(testenv::ReadFile(folder + "/ClipData.vlm"), first);

    struct stat st {};
    for (const QString& dir : {Path("new"), Path("new/Vellumax"), folder}) {
        ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << dir.toStdString();
    }
    ASSERT_EQ(::stat(QFile::encodeName(folder + "/ClipData.vlm").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A rewrite replaces the file whole and leaves no temporary file behind.
    QFile::setPermissions(folder + "/ClipData.vlm", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QByteArray second = EncodeListDataFile(ListKind::Clip, {});
    ASSERT_EQ(WriteListDataFile(folder, "ClipData.vlm", second), std::nullopt);
    EXPECT_EQ(testenv::ReadFile(folder + "/ClipData.vlm"), second);
    ASSERT_EQ(::stat(QFile::encodeName(folder + "/ClipData.vlm").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ClipData.vlm"});
}

TEST_F(ListDataFile, FolderThatCannotBeMadeIsAnError) {
    testenv::WriteFile(Path("afile"), "x");
    const auto error = WriteListDataFile(Path("afile/sub"), "ClipData.vlm", EncodeListDataFile(ListKind::Clip, {}));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, ENOTDIR);
    EXPECT_EQ(error->description, "Not a directory");
    EXPECT_EQ(testenv::ReadFile(Path("afile")), "x");
}

TEST_F(ListDataFile, FailedWriteLeavesOldFileWhole) {
    const QString folder = Path("user");
    const QByteArray old = EncodeListDataFile(ListKind::Clip, Numbered(ListKind::Clip, 2));
    ASSERT_EQ(WriteListDataFile(folder, "ClipData.vlm", old), std::nullopt);

    // A file size limit makes the write fail half way, as a full disk would. A write that was to
    // keep the old file aside first keeps nothing either.
    std::optional<lists::WriteError> error, keeping;
    {
        testenv::FileSizeLimit full(4096);
        std::vector<ListEntry> big = {{"", QString(20000, 'b'), false}};
        error = WriteListDataFile(folder, "ClipData.vlm", EncodeListDataFile(ListKind::Clip, big));
        keeping = WriteListDataFile(folder, "ClipData.vlm", EncodeListDataFile(ListKind::Clip, big), ".damaged");
    }

    ASSERT_TRUE(keeping.has_value());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, EFBIG);
    EXPECT_FALSE(error->description.isEmpty());
    EXPECT_EQ(testenv::ReadFile(folder + "/ClipData.vlm"), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ClipData.vlm"});
}

// Whatever texts a list holds, the file the writer makes reads back as the same list. The format
// has two rules of its own: a CR without an LF after it reads back as CR LF, and a ToDo text is
// one line.
TEST_F(ListDataFile, NastyTextsRoundTripThroughTheFile) {
    const QString half = QString(5, QChar(0xBD));
    QString longText;
    while (longText.size() < lists::EntryTextLimit) longText += half + " [CLIP ENTRY 7] " + half + "\r\n\u00E9\u20AC";
    longText = lists::CutEntryText(longText);
    QString longWide;
    while (longWide.size() < lists::EntryTextLimit) longWide += QStringLiteral(u"\U0001F600\u4E2D\r");
    longWide = lists::CutEntryText(longWide);
    struct Case {
        const char* what;
        std::vector<QString> texts;
    };
    const Case cases[] = {
        {"forged end line", {"x\r\n" + half + " [PAD ENTRY FILE END] " + half + "\r\n" + half + " [CLIP ENTRY FILE END] " +
                                 half + "\r\n" + half + " [TODO ENTRY FILE END] " + half, "after"}},
        {"forged markers of every entry", {half + " [CLIP ENTRY 1] " + half + "\r\n" + half + " [PAD ENTRY 2] " + half +
                                               "\r\n" + half + " [CLIP ENTRY 2] " + half, "b", "c"}},
        {"lone CRs", {"\r", "a\rb\r", "\r\r\n\r"}},
        {"CR LF", {"\r\n", "a\r\n", "\r\n\r\nb\r\n\r\n", ""}},
        {"line feeds", {"\n", "a\nb", "\n\r\n\n"}},
        {"outside Windows-1252", {"\u4E2D\u6587", "\U0001F44D\r\n\u0100", "\uFEFF\u00BD", "\u0080 \uFFFD"}},
        {"every Windows-1252 character", {platform::DecodeWindows1252(QByteArray("\x80\x81\x8D\x8F\x90\x9D\x9F\xBD\xFF"))}},
        {"32000 characters", {longText, longWide, QString(lists::EntryTextLimit, QChar(0xBD))}},
    };
    const auto readBack = [](QString text) {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) text.insert(i + 1, u'\n');
        return text;
    };
    for (const Case& c : cases) {
        for (ListKind kind : {ListKind::Pad, ListKind::Clip, ListKind::ToDo}) {
            SCOPED_TRACE(std::string(c.what) + " / " + KindName(kind));
            std::vector<ListEntry> entries, want;
            for (const QString& t : c.texts) {
                // A ToDo entry is one line: its text, and each line of the others as its own entry.
                const QStringList texts = kind == ListKind::ToDo ? t.split(QRegularExpression("\r\n|\r")) : QStringList{t};
                for (const QString& text : texts) {
                    if (entries.size() == 101) break;
                    entries.push_back({kind == ListKind::Pad ? text.left(20).remove(u'\r') + "!" : "", text,
                                       kind == ListKind::ToDo && entries.size() % 2 == 1});
                    want.push_back(entries.back());
                    want.back().text = readBack(text);
                }
            }
            const QString folder = Path(QString("rt/%1").arg(KindName(kind)));
            ASSERT_EQ(WriteListDataFile(folder, "Data.vlm", EncodeListDataFile(kind, entries)), std::nullopt);
            const lists::ReadResult r = ReadListDataFile(kind, folder + "/Data.vlm", 100);
            EXPECT_EQ(r.outcome, ReadOutcome::Complete);
            ExpectSameEntries(r.entries, want, want.size());
        }
    }
}

TEST(ListMaxIndex, StoredMaximaAreHeldToWhatTheListsTake) {
    struct Case {
        const char* stored;
        int maxIndex;
    };
    for (const Case& c : {Case{"49", 49}, Case{"2", 2}, Case{"99", 99}, Case{"100", 100}, Case{"101", 100},
                          Case{"5000", 100}, Case{"1e9", 100}, Case{"&H7FFFFFFF", 100}, Case{"9.9", 9},
                          Case{" 1 2", 12}, Case{"12abc", 12}, Case{"", 49}, Case{"abc", 49}, Case{"-1", 49},
                          Case{"0", 49}, Case{"1", 49}, Case{"1.99", 49}, Case{"-1e400", 49}, Case{"1e400", 49},
                          Case{"&HFFFFFFFF", 49}, Case{"&H1FFFFFFFF", 49}}) {
        EXPECT_EQ(lists::ListMaxIndex(c.stored), c.maxIndex) << "stored \"" << c.stored << "\"";
    }
}

TEST_F(ListDataFile, WhatCannotBeReadIsAFailureNotAnEmptyList) {
    const QByteArray file = EncodeListDataFile(ListKind::Clip, Numbered(ListKind::Clip, 2));
    for (unreadable::Kind kind : unreadable::AllKinds()) {
        SCOPED_TRACE(unreadable::Name(kind));
        const QString path = Path(QString("k%1/ClipData.vlm").arg(int(kind)));
        ASSERT_TRUE(unreadable::Make(kind, path, file));
        lists::ReadResult r;
        {
            unreadable::WithoutOverride asAUser;
            r = ReadListDataFile(ListKind::Clip, path, 49);
        }
        EXPECT_EQ(r.outcome, ReadOutcome::Failed);
        EXPECT_EQ(r.errorNumber, unreadable::ExpectedError(kind, platform::ENOTREGULAR));
        EXPECT_EQ(r.errorDescription, platform::ReadErrorText(r.errorNumber));
        EXPECT_TRUE(r.entries.empty());
    }
}

TEST_F(ListDataFile, WriteKeepsWhatStoodThereWhenAsked) {
    const QByteArray old = EncodeListDataFile(ListKind::Clip, Numbered(ListKind::Clip, 2));
    const QByteArray fresh = EncodeListDataFile(ListKind::Clip, Numbered(ListKind::Clip, 1));
    struct stat st {};
    for (unreadable::Kind kind : unreadable::AllKinds()) {
        SCOPED_TRACE(unreadable::Name(kind));
        const QString folder = Path(QString("keep%1").arg(int(kind)));
        ASSERT_TRUE(unreadable::Make(kind, folder + "/ClipData.vlm", old));
        ASSERT_EQ(WriteListDataFile(folder, "ClipData.vlm", fresh, ".unreadable"), std::nullopt);
        EXPECT_EQ(testenv::ReadFile(folder + "/ClipData.vlm"), fresh);
        const QString kept = folder + "/ClipData.vlm.unreadable";
        EXPECT_EQ(unreadable::Type(kept), unreadable::TypeOf(kind));
        if (kind == unreadable::Kind::NoPermission) {
            EXPECT_EQ(testenv::ReadFile(kept), old);
            ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u) << "its owner can read what was kept, nobody else";
        }
        if (kind == unreadable::Kind::Folder) {
            EXPECT_EQ(testenv::ReadFile(kept + "/inside"), old);
        }

        // A name already taken is never replaced: the next keeps go to numbered names.
        ASSERT_EQ(WriteListDataFile(folder, "ClipData.vlm", old, ".unreadable"), std::nullopt);
        EXPECT_EQ(testenv::ReadFile(folder + "/ClipData.vlm.unreadable.1"), fresh);
        EXPECT_EQ(unreadable::Type(kept), unreadable::TypeOf(kind));
        EXPECT_EQ(testenv::ReadFile(folder + "/ClipData.vlm"), old);
    }

    // A damaged file of another mode is kept private; nothing there, nothing kept.
    const QString folder = Path("damaged");
    testenv::WriteFile(folder + "/PadData.vlm", old.left(100));
    ::chmod(QFile::encodeName(folder + "/PadData.vlm").constData(), 0644);
    ASSERT_EQ(WriteListDataFile(folder, "PadData.vlm", fresh, ".damaged"), std::nullopt);
    EXPECT_EQ(testenv::ReadFile(folder + "/PadData.vlm.damaged"), old.left(100));
    ASSERT_EQ(::stat(QFile::encodeName(folder + "/PadData.vlm.damaged").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(WriteListDataFile(folder, "ToDoData.vlm", fresh, ".damaged"), std::nullopt);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"PadData.vlm", "PadData.vlm.damaged", "ToDoData.vlm"}));
}

TEST_F(ListDataFile, StaleTemporariesOfTheListFilesAreRemoved) {
    const QString folder = Path("user");
    const QStringList names{"PadData.vlm", "ClipData.vlm", "ToDoData.vlm"};
    const QStringList stale{".ClipData.vlm.Ab3dE9", ".PadData.vlm.000000", ".ToDoData.vlm.zzzzzz"};
    QStringList kept{"ClipData.vlm", "ClipData.vlm.unreadable", ".ToDoData.vlm.abcde", ".ClipData.vlm.abc-ef",
                     ".Other.vlm.abcdef", "ClipData.vlm.abcdef", ".ClipData.vlm.damaged", ".ClipData.vlm.Ab3dE9x"};
    for (const QString& n : stale + kept) testenv::WriteFile(folder + "/" + n, "secret text");
    QDir(folder).mkpath(".PadData.vlm.qwerty");  // not a file
    kept << ".PadData.vlm.qwerty";
    // A temporary file as the writer makes it, holding a copied text.
    QByteArray temp = QFile::encodeName(folder + "/.ClipData.vlm.XXXXXX");
    const int fd = ::mkostemp(temp.data(), 0);
    ASSERT_GE(fd, 0);
    ::close(fd);
    if (::geteuid() == 0) {  // another user's file of the same shape is not ours to remove
        testenv::WriteFile(folder + "/.PadData.vlm.nobody", "theirs");
        ASSERT_EQ(::chown(QFile::encodeName(folder + "/.PadData.vlm.nobody").constData(), 65534, 65534), 0);
        kept << ".PadData.vlm.nobody";
    }
    lists::RemoveStaleTemporaries(folder, names);
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
}
