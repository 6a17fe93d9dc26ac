// Feeds arbitrary bytes to the list data file reader for all three kinds. The first byte
// chooses the highest entry index (0 to 100); the reader must never return more entries
// than that allows, nor crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lists/listdatafile.h"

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
    return 0;
}
