#pragma once
// The shared main of the benchmarks: Qt's offscreen platform, fresh XDG folders, message boxes
// answered OK without a window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/messagebox.h"

inline int BenchMain(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS"})
        qputenv(v, (dir.path() + "/" + v).toUtf8());
    QApplication app(argc, argv);
    platform::SetMessageBoxAnswerer([](const QString&, int, const QString&) { return platform::vbOK; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
