// Feeds arbitrary bytes to the list data file reader for all three kinds. The first byte
// chooses the highest entry index (0 to 100); the reader must never return more entries than
// that allows, nor crash. The UTF-8 codec under it must agree with Qt's on valid input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QStringDecoder>

#include "lists/listdatafile.h"
#include "platform/ansitext.h"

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
    return 0;
}
