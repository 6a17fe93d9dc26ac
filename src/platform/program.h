#pragma once
#include <QString>

namespace platform {
QString ProgramPath();      // the running program's full path (/proc/self/exe)
QString ProgramFolder();    // its folder, without a trailing "/"
QString ProgramFileName();  // its file name (there is no extension to drop on this platform)
}
