// The pictures of the main window's buttons and tabs, drawn by the program itself: every one the
// window shows is there on a desktop without an icon theme, and the pictures it always drew look
// as they did.
#include <QAbstractButton>
#include <QAccessible>
#include <QCryptographicHash>
#include <QTabWidget>
#include <algorithm>
#include <functional>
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

}  // namespace
