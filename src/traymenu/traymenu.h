#pragma once
// The tray icon's context menu: the fixed items, and the Clip and Pad parts between them, which are
// rebuilt from the lists before the menu can be seen. The commands of the items live here too.
#include <QObject>
#include <QString>
#include <array>

class QAction;
class QMenu;

namespace shell { class frmTray; }

namespace traymenu {

constexpr int NormalItems = 10;    // mnuClip1 ... mnuClip10, mnuPad1 ... mnuPad10
constexpr int CollapsedItems = 25; // mnuClipSub1 ... mnuClipSub25, mnuPadSub1 ... mnuPadSub25

class TrayMenu : public QObject {
    Q_OBJECT
public:
    explicit TrayMenu(shell::frmTray* tray);

    // The rebuild of the Clip part (then the tool tip) and of the Pad part.
    void RebuildClipPart();
    void RebuildPadPart();
    // Both parts are rebuilt, then the menu pops up at the cursor.
    void PopUp();

    QMenu* mnuBase;
    QAction* mnuShow;
    QAction* mnuClear;
    QAction* mnuTrennlinie3;
    std::array<QAction*, NormalItems> mnuClip{};
    QMenu* mnuClipsMenu;
    QAction* mnuClips;
    std::array<QAction*, CollapsedItems> mnuClipSub{};
    QAction* mnuTrennlinie5;
    std::array<QAction*, NormalItems> mnuPad{};
    QMenu* mnuPadsMenu;
    QAction* mnuPads;
    std::array<QAction*, CollapsedItems> mnuPadSub{};
    QAction* mnuTrennlinie4;
    QAction* mnuOnTop;
    QAction* mnuSettings;
    QAction* mnuTrennlinie;
    QAction* mnuInfo;
    QAction* mnuStartHelp;
    QAction* mnuTrennlinie2;
    QAction* mnuEnd;

    // The normalised counts of normal items, as last read by each part's rebuild.
    QString MenuEntriesMaxCache;
    QString MenuEntriesMax2Cache;

    // The commands; N is the number at the end of the item's name.
    void mnuShow_Click();
    void mnuClear_Click();
    void mnuClip_Click(int N);
    void mnuPad_Click(int N);
    void mnuOnTop_Click();
    void mnuSettings_Click();
    void mnuInfo_Click();
    void mnuStartHelp_Click();
    void mnuEnd_Click();

private:
    void Build();
    void Connect();
    // Hides the menu and its submenus, so nothing of it stays on the screen while a command runs.
    void CloseMenus();
    void Menu_AboutToShow();
    void ToolTipStep();

    shell::frmTray* m_tray;
    bool m_rebuiltForPopup = false;
};

}  // namespace traymenu
