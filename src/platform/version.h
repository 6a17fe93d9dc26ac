#pragma once
#include <QString>

namespace platform {
// The version record of the running system: the kernel release (major.minor.build) from uname,
// platform id 2, no service-pack text.
struct VersionRecord {
    quint32 size = 148;
    quint32 major = 0;
    quint32 minor = 0;
    quint32 build = 0;
    quint32 platformId = 0;
    QString servicePack;
};
// False (and zeros) when the record cannot be had.
bool GetVersionRecord(VersionRecord& record);
}  // namespace platform
