// The pictures of the main window's buttons and tabs, drawn by the program itself: every one the
// window shows is there on a desktop without an icon theme, and each keeps its look.
#include <QAbstractButton>
#include <QAccessible>
#include <QCryptographicHash>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "lists/cliptab.h"
#include "lists/padtab.h"
#include "support/trayfixture.h"
#include "tools/calctab.h"
#include "tools/todotab.h"

using namespace trayfixture;

namespace {

// The pixels of every picture the icon holds, its sizes in order.
std::string Fingerprint(const QIcon& icon) {
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](QSize a, QSize b) { return std::pair(a.width(), a.height()) < std::pair(b.width(), b.height()); });
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QSize size : sizes) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        hash.addData(QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()));
        hash.addData(QByteArrayView(image.constBits(), image.sizeInBytes()));
    }
    return hash.result().toHex().left(16).toStdString();
}

// A picture of the window as it shows it; a button's second picture is the one it shows while
// pressed.
struct Shown {
    const char* name;
    std::function<QIcon(shell::frmTray&)> picture;
    const char* fingerprint;
};

void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

QIcon WhilePressed(QAbstractButton* button) {
    emit button->pressed();
    const QIcon icon = button->icon();
    emit button->released();
    return icon;
}

class PictureTest : public TrayTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(PictureTest, DrawsAsBefore) {
    StartWith({});
    EXPECT_EQ(Fingerprint(GetParam().picture(*tray)), GetParam().fingerprint);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(
        Shown{"ProgramIcon", [](shell::frmTray& t) { return t.FormIcon; }, "c1da4056da4684d5"},
        Shown{"FlashIcon", [](shell::frmTray& t) { return t.Picture1; }, "eb0f08b191cab9d2"},
        Shown{"PadAdd", [](shell::frmTray& t) { return t.padTab->Command101->icon(); }, "f1f0fc21bc4a2ebf"},
        Shown{"PadInsert", [](shell::frmTray& t) { return t.padTab->Image3; }, "8b667a73199042cf"},
        Shown{"PadScript", [](shell::frmTray& t) { return t.padTab->Image4; }, "1b0c9038cf546a8e"},
        Shown{"PadGet", [](shell::frmTray& t) { return t.padTab->Command103->icon(); }, "172dc94af130519a"},
        Shown{"PadClear", [](shell::frmTray& t) { return t.padTab->Command104->icon(); }, "a5dd125b6b4d8408"},
        Shown{"PadDelete", [](shell::frmTray& t) { return t.padTab->Command105->icon(); }, "dd64db322cf2c673"},
        Shown{"PadDeletePressed", [](shell::frmTray& t) { return WhilePressed(t.padTab->Command105); }, "98d14bd69040f5dc"},
        Shown{"CalcBackspace", [](shell::frmTray& t) { return t.calcTab->Command22->icon(); }, "c769147ee362e8d6"},
        Shown{"ToDoAdd", [](shell::frmTray& t) { return t.todoTab->Command2->icon(); }, "9dc57af65b4023fd"},
        Shown{"ToDoDelete", [](shell::frmTray& t) { return t.todoTab->Command3->icon(); }, "6bff594e458efc1e"},
        Shown{"ToDoDeletePressed", [](shell::frmTray& t) { return WhilePressed(t.todoTab->Command3); }, "33c06a3b18bfa069"},
        Shown{"ToDoNew", [](shell::frmTray& t) { return t.todoTab->Command4->icon(); }, "28c5994a6cbcd376"},
        Shown{"ToDoRefresh", [](shell::frmTray& t) { return t.todoTab->Command5->icon(); }, "8899fc34e2a64bd6"}),
    [](const auto& info) { return std::string(info.param.name); });

// Some pixels of the picture at 16 by 16 are drawn.
int Inked(const QIcon& icon) {
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

// A desktop without any icon theme.
class NoIconTheme : public TrayTest {
protected:
    void SetUp() override {
        TrayTest::SetUp();
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QString());
        QIcon::setFallbackThemeName(QString());
        StartWith({});
    }
};

struct ButtonCase {
    const char* name;
    std::function<QAbstractButton*(shell::frmTray&)> button;
    const char* accessibleName;  // the caption, or the name of a button without one
    bool pressedPicture;         // it shows a second picture while pressed
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonPicture : public NoIconTheme, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonPicture, IsDrawnAndKeepsTheCaptionAsName) {
    const ButtonCase& c = GetParam();
    QAbstractButton* button = c.button(*tray);
    const QIcon picture = button->icon();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(Inked(picture), 12);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.accessibleName));
    if (!c.pressedPicture) return;
    const QIcon pressed = WhilePressed(button);
    EXPECT_GT(Inked(pressed), 12);
    EXPECT_NE(Fingerprint(pressed), Fingerprint(picture));
    EXPECT_EQ(Fingerprint(button->icon()), Fingerprint(picture)) << "the first picture is back on release";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ButtonPicture,
    ::testing::Values(
        ButtonCase{"MinimizeVellumax", [](shell::frmTray& t) { return t.Command6; }, "Minimize Vellumax", false},
        ButtonCase{"Info", [](shell::frmTray& t) { return t.Command48; }, "Info...", false},
        ButtonCase{"Settings", [](shell::frmTray& t) { return t.Command47; }, "Settings...", false},
        ButtonCase{"ClipClearBoard", [](shell::frmTray& t) { return t.clipTab->Command000; }, "Clear Board ", false},
        ButtonCase{"ClipAddToPad", [](shell::frmTray& t) { return t.clipTab->Command001; }, "Add to Pad", false},
        ButtonCase{"ClipDeleteEntry", [](shell::frmTray& t) { return t.clipTab->Command003; }, "Delete Entry", true},
        ButtonCase{"PadAdd", [](shell::frmTray& t) { return t.padTab->Command101; }, "Add", false},
        ButtonCase{"PadInsert", [](shell::frmTray& t) { return t.padTab->Command102; }, "Insert", false},
        ButtonCase{"PadGet", [](shell::frmTray& t) { return t.padTab->Command103; }, "Get", false},
        ButtonCase{"PadClear", [](shell::frmTray& t) { return t.padTab->Command104; }, "Clear", false},
        ButtonCase{"PadDelete", [](shell::frmTray& t) { return t.padTab->Command105; }, "Delete", true},
        ButtonCase{"CalcBackspace", [](shell::frmTray& t) { return t.calcTab->Command22; }, "Backspace", false},
        ButtonCase{"ToDoAddEntry", [](shell::frmTray& t) { return t.todoTab->Command2; }, "Add Entry", false},
        ButtonCase{"ToDoDeleteEntry", [](shell::frmTray& t) { return t.todoTab->Command3; }, "Delete Entry", true},
        ButtonCase{"ToDoNewEntry", [](shell::frmTray& t) { return t.todoTab->Command4; }, "New Entry", false},
        ButtonCase{"ToDoRefresh", [](shell::frmTray& t) { return t.todoTab->Command5; }, "Refresh", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoIconTheme, TheFiveTabsWithTheirPicturesFitInOneRow) {
    ShowWindow();
    const QTabBar* bar = tray->SSTab1->tabBar();
    ASSERT_EQ(bar->count(), 5);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        EXPECT_GE(tab.left(), 0) << bar->tabText(i).toStdString();
        EXPECT_LE(tab.right(), bar->width() - 1) << bar->tabText(i).toStdString() << " is out of the row";
    }
    EXPECT_LE(bar->sizeHint().width(), tray->SSTab1->width()) << "the row needs scrolling";
}

TEST_F(NoIconTheme, EveryTabHasItsOwnPicture) {
    const char* const captions[] = {"Clip", "Pad", "Calc", "Timer", "ToDo"};
    ASSERT_EQ(tray->SSTab1->count(), 5);
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tray->SSTab1->tabText(i), captions[i]);
        const QIcon picture = tray->SSTab1->tabIcon(i);
        ASSERT_FALSE(picture.isNull()) << captions[i];
        EXPECT_GT(Inked(picture), 12) << captions[i];
        EXPECT_TRUE(seen.insert(Fingerprint(picture)).second) << captions[i] << " looks like another tab";
    }
}

}  // namespace
