// The tray menu's commands, chosen as a user chooses them from the popped-up menu.
#include <QAction>
#include <QMenu>

#include "platform/notifyicon.h"
#include "shell/systray.h"
#include "support/trayfixture.h"
#include "traymenu/traymenu.h"

using namespace trayfixture;

namespace {

class MenuCommands : public TrayTest {
protected:
    traymenu::TrayMenu& menu() const { return *tray->trayMenu; }
    // A right press on the icon, then a click on the item, in its submenu when it stands in one.
    void Choose(QAction* item) {
        tray->SysTrayMouseEventHandler();
        ASSERT_TRUE(tray->mnuBase->isVisible());
        QMenu* menu = tray->mnuBase;
        for (QMenu* sub : {this->menu().mnuClipsMenu, this->menu().mnuPadsMenu}) {
            if (!sub->actions().contains(item)) continue;
            Click(tray->mnuBase, sub->menuAction());
            ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) << "the submenu did not open";
            menu = sub;
        }
        ASSERT_TRUE(item->isVisible()) << item->objectName().toStdString() << " is not in the menu";
        Click(menu, item);
        Settle();
    }
    static void Click(QMenu* menu, QAction* item) {
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }
    bool Hidden() const { return tray->WindowState() == forms::WindowState::Minimized && !tray->isVisible(); }
};

TEST_F(MenuCommands, AClipItemUsesItsEntryAndTheMenuCloses) {
    StartWith({"C", "B", "A"});
    Choose(menu().mnuClip[2]);
    EXPECT_FALSE(tray->mnuBase->isVisible());
    EXPECT_EQ(Clips(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(Board(), "A");
    EXPECT_EQ(ClipFileTexts(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(tray->List2->ListIndex(), 0);
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"A", "C", "B"})) << "the poll adds nothing after a use";
}

TEST_F(MenuCommands, ACollapsedClipItemUsesTheSameEntryAsTheNormalOne) {
    Set("MenuEntriesSubMax", "5");
    StartWith({"C", "B", "A"});
    Choose(menu().mnuClipSub[1]);
    EXPECT_EQ(Clips(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(Board(), "B");
}

TEST_F(MenuCommands, TheFirstClipItemsAndItemsBeyondTheListChangeNothing) {
    Set("MenuEntriesSubMax", "25");
    Set("MenuEntriesSubMax2", "25");
    Set("MenuEntriesMax2", "10");
    StartWith({"C", "B", "A"}, {{"n1", "t1", false}, {"n2", "t2", false}});
    const QByteArray clipFile = testenv::ReadFile(ClipFile());
    // The items beyond the lists are hidden; their commands run only when a list shrinks under an open menu.
    for (QAction* item : {menu().mnuClip[0], menu().mnuClipSub[0], menu().mnuClip[3], menu().mnuClip[9],
                          menu().mnuClipSub[24], menu().mnuPad[2], menu().mnuPadSub[24]}) {
        if (item->isVisible()) Choose(item);
        else item->trigger();
        EXPECT_EQ(Clips(), (QStringList{"C", "B", "A"})) << item->objectName().toStdString();
        EXPECT_EQ(Board(), "C") << item->objectName().toStdString();
        EXPECT_EQ(tray->List1->ListIndex(), -1) << item->objectName().toStdString();
        tray->mnuBase->hide();
    }
    EXPECT_EQ(testenv::ReadFile(ClipFile()), clipFile) << "nothing was written";
}

TEST_F(MenuCommands, APadItemMakesItsEntryCurrentWithTheMenuClosedAndUsesIt) {
    Set("MenuEntriesMax2", "3");
    StartWith({"C"}, {{"n1", "t1", false}, {"n2", "t2", false}});
    bool menuShownWhileUsed = true;
    int indexWhileUsed = -2;
    // The Pad entry's use runs after the menu has gone: a script's keys must reach the window below.
    QObject::connect(tray->List1, &forms::ListBox::Click, tray.get(), [&] {
        menuShownWhileUsed = tray->mnuBase->isVisible() || menu().mnuPadsMenu->isVisible();
        indexWhileUsed = tray->List1->ListIndex();
    });
    Choose(menu().mnuPadSub[1]);
    EXPECT_EQ(indexWhileUsed, 1);
    EXPECT_FALSE(menuShownWhileUsed);
    EXPECT_EQ(tray->List1->ListIndex(), 1);
    Choose(menu().mnuPad[0]);
    EXPECT_EQ(tray->List1->ListIndex(), 0);
}

TEST_F(MenuCommands, ClearClipBoardOnAnEmptyListLeavesOneEmptyRow) {
    StartWith({});
    Choose(menu().mnuClear);
    EXPECT_EQ(Clips(), (QStringList{""}));
    EXPECT_EQ(Board(), "");
    EXPECT_EQ(Status(), "Cleared");
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(ClipFileTexts(), (QStringList{""}));
    EXPECT_EQ(tray->TrayTipText, "Vellumax");
}

TEST_F(MenuCommands, ClearClipBoardEmptiesEntry0AloneAndTheNextPollAddsNothingButFlashes) {
    StartWith({"C", "B", "A"});
    tray->List2->SetListIndex(2);
    Choose(menu().mnuClear);
    EXPECT_EQ(Clips(), (QStringList{"", "B", "A"}));
    EXPECT_EQ(Board(), "");
    EXPECT_EQ(tray->Text0->Text(), "");
    EXPECT_EQ(ClipFileTexts(), (QStringList{"", "B", "A"}));
    EXPECT_EQ(tray->List2->ListIndex(), 2) << "the selection stays as it was";
    EXPECT_EQ(tray->TrayTipText, "Vellumax");
    EXPECT_TRUE(Hidden()) << "Minimize is off, and the hidden window stays hidden";
    EXPECT_EQ(tray->IconFlashState, -1);

    Tick();
    EXPECT_EQ(Clips(), (QStringList{"", "B", "A"}));
    EXPECT_EQ(tray->TrayIconHandle.cacheKey(), tray->Picture1.cacheKey()) << "the icon flashes";
    EXPECT_EQ(shell::TrayNotifyIcon().IconKey(), tray->Picture1.cacheKey());
}

TEST_F(MenuCommands, ClearClipBoardHidesTheShownWindowOnlyWhenAsked) {
    StartWith({"C"});
    ShowWindow();
    Choose(menu().mnuClear);
    EXPECT_TRUE(tray->isVisible()) << "Minimize is off";
    Set("Minimize", "1");
    Choose(menu().mnuClear);
    EXPECT_TRUE(Hidden());
}

TEST_F(MenuCommands, AlwaysOnTopTwiceRestoresTheMarkAndTheSetting) {
    StartWith({"C"});
    ASSERT_TRUE(tray->mnuOnTop->isChecked());
    std::remove(ClipFile().toLocal8Bit().constData());
    Choose(tray->mnuOnTop);
    EXPECT_FALSE(tray->mnuOnTop->isChecked());
    EXPECT_EQ(shell::ReadSetting("Intern", "AlwaysOnTop", ""), "2");
    EXPECT_FALSE(tray->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Hidden()) << "a hidden window stays hidden";
    EXPECT_EQ(ClipFileTexts(), (QStringList{"C"})) << "the hidden window's switch saves the lists";
    Choose(tray->mnuOnTop);
    EXPECT_TRUE(tray->mnuOnTop->isChecked());
    EXPECT_EQ(shell::ReadSetting("Intern", "AlwaysOnTop", ""), "1");
    EXPECT_TRUE(tray->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Hidden());
}

TEST_F(MenuCommands, AlwaysOnTopOnAShownWindowKeepsItShownWhereItIs) {
    Set("AlwaysOnTop", "2");
    StartWith({"C"});
    ASSERT_FALSE(tray->mnuOnTop->isChecked());
    ShowWindow();
    tray->move(30, 40);
    Choose(tray->mnuOnTop);
    EXPECT_TRUE(tray->mnuOnTop->isChecked());
    EXPECT_EQ(shell::ReadSetting("Intern", "AlwaysOnTop", ""), "1");
    EXPECT_TRUE(tray->isVisible());
    EXPECT_EQ(tray->WindowState(), forms::WindowState::Normal);
    EXPECT_EQ(tray->pos(), QPoint(30, 40));
}

TEST_F(MenuCommands, ShowVellumaxShowsTheWindow) {
    StartWith({"C"});
    Choose(menu().mnuShow);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(tray.get()));
    EXPECT_EQ(tray->WindowState(), forms::WindowState::Normal);
}

TEST_F(MenuCommands, ExitWritesTheThreeFilesAndTakesTheIconAway) {
    StartWith({"C", "B"}, {{"n1", "t1", false}});
    for (const QString& f : {ClipFile(), PadFile(), ToDoFile()}) std::remove(f.toLocal8Bit().constData());
    Copy("D");  // copied just before the exit, not yet polled
    Choose(menu().mnuEnd);
    EXPECT_TRUE(tray->IsUnloaded());
    EXPECT_FALSE(tray->mnuBase->isVisible());
    EXPECT_FALSE(shell::TrayNotifyIcon().IsShown());
    EXPECT_FALSE(shell::IsWindowHooked());
    EXPECT_EQ(ClipFileTexts(), (QStringList{"C", "B"}));
    EXPECT_EQ(FileNames(PadFile()), (QStringList{"n1"}));
    EXPECT_TRUE(QFileInfo::exists(ToDoFile()));
}

TEST_F(MenuCommands, AChoiceActsOnTheListAsItIsWhenTheMenuIsOpen) {
    Set("MenuEntriesMax", "5");
    StartWith({"E", "D", "C", "B", "A"});
    tray->SysTrayMouseEventHandler();
    Copy("F");
    Tick();  // a copy arrives while the menu is open: the captions follow at once
    EXPECT_EQ(menu().mnuClip[2]->text(), "&3:  D");
    menu().mnuClip[2]->trigger();
    EXPECT_EQ(Board(), "D");
    EXPECT_EQ(Clips(), (QStringList{"D", "F", "E", "C", "B", "A"}));

    tray->SysTrayMouseEventHandler();
    for (int i = 0; i < 4; ++i) tray->DeleteEntry2(tray->List2->ListCount() - 1);  // the list shrinks under it
    ASSERT_EQ(tray->List2->ListCount(), 2);
    menu().mnuClip[4]->trigger();
    EXPECT_EQ(Clips(), (QStringList{"D", "F"}));
    EXPECT_EQ(Board(), "D");
    tray->mnuBase->hide();
}

TEST_F(MenuCommands, TheDialogItemsCallTheirOpenersAndLeaveTheMenuClosed) {
    StartWith({"C"});
    for (QAction* item : {menu().mnuSettings, menu().mnuInfo, menu().mnuStartHelp}) {
        Choose(item);
        EXPECT_FALSE(tray->mnuBase->isVisible()) << item->objectName().toStdString();
        EXPECT_TRUE(Hidden());
    }
}

}  // namespace
