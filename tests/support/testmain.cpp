// Shared main of the in-process tests: Qt's offscreen platform, and a temporary XDG
// environment for the whole run so that nothing reaches the real user's folders. The offscreen
// platform has no tray; the tests run as on a desktop with one (those of the program without a tray
// say so).
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/notifyicon.h"
#include "testenv.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testenv::TempXdg processWide;
    QApplication app(argc, argv);
    platform::NotifyIcon::OverrideTrayAvailable(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
