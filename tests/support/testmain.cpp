// Shared main of the in-process tests: Qt's offscreen platform, and a temporary XDG
// environment for the whole run so that nothing reaches the real user's folders.
#include <gtest/gtest.h>

#include <QApplication>

#include "testenv.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testenv::TempXdg processWide;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
