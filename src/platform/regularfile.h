#pragma once
// Reading a whole file that must be an ordinary file. The open never blocks (a FIFO or a device in
// the file's place would hang a plain open or read), and anything but a regular file is refused.
#include <sys/stat.h>

#include <QByteArray>
#include <QString>

namespace platform {

// Not an errno value of the system: the path names something other than a regular file.
constexpr int ENOTREGULAR = 10001;

// The whole file into `bytes`; 0, or an errno value (ENOENT: missing; ENOTREGULAR: not a regular
// file). `info`, when given, receives the file's status as it was opened.
int ReadRegularFile(const QString& path, QByteArray& bytes, struct stat* info = nullptr);

// The description of a value ReadRegularFile returned.
QString ReadErrorText(int error);

}  // namespace platform
