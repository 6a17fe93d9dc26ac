#pragma once
// A fixture that runs the real main window's start-up in fresh XDG folders, with a scripted
// message box, and takes the window down after each test.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "lists/listdatafile.h"
#include "platform/clipboard.h"
#include "platform/messagebox.h"
#include "platform/notifyicon.h"
#include "shell/frmtray.h"
#include "shell/settings.h"
#include "shell/systray.h"
#include "support/testenv.h"

namespace shelltest {

struct ShownBox {
    QString text;
    int style = 0;
    QString title;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMessageBoxAnswerer([this](const QString& text, int style, const QString& title) {
            boxes.push_back({text, style, title});
            return answer ? answer(boxes.back()) : int(platform::vbOK);
        });
        // Empty lists of the user's own, so the starting copies beside the program stay out of it,
        // and an empty clipboard that no earlier test's text is put back on.
        for (const auto& [kind, file] : {std::pair{lists::ListKind::Pad, "PadData.vlm"},
                                         std::pair{lists::ListKind::Clip, "ClipData.vlm"},
                                         std::pair{lists::ListKind::ToDo, "ToDoData.vlm"}})
            lists::WriteListDataFile(UserDataDir(), QString::fromLatin1(file), lists::EncodeListDataFile(kind, {}));
        platform::Clipboard::Instance().Clear();
    }

    void TearDown() override {
        if (tray && tray->mnuBase) tray->mnuBase->hide();
        tray.reset();
        platform::SetMessageBoxAnswerer({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Builds the main window and runs its start-up, as the program does when it starts.
    shell::frmTray& Load() {
        tray = std::make_unique<shell::frmTray>();
        EXPECT_TRUE(tray->Form_Load());
        return *tray;
    }

    // A user who has run this version before and switched the start-up help off: nothing but the
    // main window opens at start.
    static void StartHelpOff() {
        Set("Extern", "VellumaxVMajor", "4");
        Set("Extern", "VellumaxVMinor", "31");
        Set("Intern", "StartHelp", "No");
    }

    static void Set(const QString& section, const QString& name, const QString& value) {
        shell::WriteSetting(section, name, value);
    }
    static QString Get(const QString& section, const QString& name) {
        return shell::ReadSetting(section, name, QString());
    }

    static bool IsTopmost(const QWidget& w) {
        const bool widgetSays = w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (const QWindow* h = w.windowHandle()) return widgetSays && h->flags().testFlag(Qt::WindowStaysOnTopHint);
        return widgetSays;
    }

    // Twips per pixel by the screen's logical DPI (15 at 96 DPI).
    static double TwipsPerPixelX() { return 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX(); }
    static double TwipsPerPixelY() { return 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY(); }
    static QPoint PixelsOf(int leftTwips, int topTwips) {
        return {int(std::lround(leftTwips / TwipsPerPixelX())), int(std::lround(topTwips / TwipsPerPixelY()))};
    }

    // The user's data folder, where the three list files live.
    QString UserDataDir() const {
        const passwd* pw = ::getpwuid(::geteuid());
        const QString user = pw && pw->pw_name && *pw->pw_name ? QString::fromLocal8Bit(pw->pw_name)
                                                                : QStringLiteral("UnknownUser");
        return xdg.dataHome() + QStringLiteral("/Vellumax/") + user;
    }

    // The Qt tray icon behind the program's icon (null while there is none).
    static QSystemTrayIcon* QtTrayIcon() { return shell::TrayNotifyIcon().findChild<QSystemTrayIcon*>(); }
    // A click on the tray icon, as the platform reports it.
    static void Activate(QSystemTrayIcon::ActivationReason reason) {
        QSystemTrayIcon* icon = QtTrayIcon();
        ASSERT_NE(icon, nullptr) << "no tray icon to click";
        emit icon->activated(reason);
    }

    void ShowAndWait() {
        tray->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tray.get()));
    }

    testenv::TempXdg xdg;
    std::unique_ptr<shell::frmTray> tray;
    std::vector<ShownBox> boxes;
    std::function<int(const ShownBox&)> answer;  // the scripted answer; OK when unset
};

}  // namespace shelltest
