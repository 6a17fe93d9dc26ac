#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolTip>

#include <climits>
#include <functional>
#include <string>

#include "forms/pictures.h"
#include "platform/notifyicon.h"
#include "shell/mltooltip.h"
#include "traymenu/traytip.h"

using shell::InstallToolTips;
using shell::IsToolTipWindow;
using shell::MeasureToolTip;
using shell::ParseToolTipMark;
using shell::PlaceToolTipX;
using shell::RemoveToolTips;
using shell::SetToolTipMaxWidth;
using shell::ToolTipMaxWidth;
using shell::ToolTipWatchSet;
using shell::ToolTipWindow;

namespace {

void Wait(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (t.elapsed() < ms);
}

bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        Wait(10);
    }
    return true;
}

// Qt's tool-tip window, whether taken over or not.
QLabel* TipWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsToolTipWindow(w)) return static_cast<QLabel*>(w);
    return nullptr;
}

// Shows a tip as a hovered control would: the cursor is at `pos` first.
QLabel* ShowTip(QPoint pos, const QString& text) {
    QCursor::setPos(pos);
    Wait(20);
    QToolTip::showText(pos, text);
    Wait(30);
    QLabel* tip = TipWindow();
    EXPECT_TRUE(tip && tip->isVisible()) << "no tip shown for " << text.toStdString();
    return tip;
}

// Hides the tip the ordinary way; Qt deletes the hidden window.
void DropTip() {
    QToolTip::hideText();
    EXPECT_TRUE(WaitFor([] { return TipWindow() == nullptr; }));
}

QSize Measured(const QString& text, int maxWidth = 320) {
    return MeasureToolTip(text, QToolTip::font(), maxWidth);
}

QString LongLine() { return QString("lorem ipsum dolor sit amet ").repeated(12).trimmed(); }

class MLToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveToolTips();
        if (TipWindow()) DropTip();
    }
    void TearDown() override {
        RemoveToolTips();
        if (TipWindow()) DropTip();
    }
    void Install() {
        ASSERT_TRUE(InstallToolTips());
        SetToolTipMaxWidth(320);
    }
};

// --- marks -----------------------------------------------------------------------------------

TEST(ToolTipMark, FirstThreeCharactersInAnyCaseSetTheAlignment) {
    const struct {
        const char* text;
        Qt::Alignment alignment;
        const char* drawn;
    } cases[] = {
        {"<c>centred", Qt::AlignHCenter, "centred"},
        {"<C>centred", Qt::AlignHCenter, "centred"},
        {"<r>right", Qt::AlignRight, "right"},
        {"<R>right", Qt::AlignRight, "right"},
        {"<c>", Qt::AlignHCenter, ""},
        {"<r><c>x", Qt::AlignRight, "<c>x"},
        {" <c>literal", Qt::AlignLeft, " <c>literal"},
        {"<x>other", Qt::AlignLeft, "<x>other"},
        {"<l>left", Qt::AlignLeft, "<l>left"},
        {"c>x", Qt::AlignLeft, "c>x"},
        {"<c", Qt::AlignLeft, "<c"},
        {"<", Qt::AlignLeft, "<"},
        {"", Qt::AlignLeft, ""},
    };
    for (const auto& c : cases) {
        const auto mark = ParseToolTipMark(QString::fromUtf8(c.text));
        EXPECT_EQ(mark.alignment, c.alignment) << c.text;
        EXPECT_EQ(mark.text, QString::fromUtf8(c.drawn)) << c.text;
    }
}

// --- placement -------------------------------------------------------------------------------

TEST(ToolTipPlacement, CentredOnTheCursorAndKeptOnTheScreen) {
    const struct {
        int cursorX, width, left, right, x;
    } cases[] = {
        {400, 100, 0, 800, 350},    // centred
        {400, 101, 0, 800, 350},    // odd width: half rounds towards zero
        {20, 100, 0, 800, 0},       // near the left edge: starts at the screen's left
        {790, 100, 0, 800, 700},    // near the right edge: ends at the screen's right
        {1300, 100, 1024, 2048, 1250},  // second screen, centred
        {1030, 100, 1024, 2048, 1024},  // second screen, its left edge
        {2040, 100, 1024, 2048, 1948},  // second screen, its right edge
        {400, 1000, 0, 800, -200},  // wider than the screen: it ends at the right edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceToolTipX(c.cursorX, c.width, c.left, c.right), c.x)
            << c.cursorX << " " << c.width << " " << c.left << ".." << c.right;
}

// --- measuring -------------------------------------------------------------------------------

TEST(ToolTipMeasure, LongLineWrapsWithinTheMaximumWidth) {
    const QSize one = Measured("lorem");
    const QSize wrapped = Measured(LongLine());
    EXPECT_LE(wrapped.width(), 320 + 4);
    EXPECT_GT(wrapped.width(), 200);
    EXPECT_GE(wrapped.height() - 4, 3 * (one.height() - 4));
}

TEST(ToolTipMeasure, LargestWidthDoesNotWrap) {
    const QSize one = Measured("lorem", INT_MAX);
    const QSize line = Measured(LongLine(), INT_MAX);
    EXPECT_GT(line.width(), 320 + 4);
    EXPECT_EQ(line.height(), one.height());
}

TEST(ToolTipMeasure, CrLfAndCrBreakLines) {
    const QSize one = Measured("alpha");
    const QSize crlf = Measured("alpha\r\nbeta\r\ngamma");
    EXPECT_GE(crlf.height() - 4, 3 * (one.height() - 4) - 2);
    EXPECT_LT(crlf.width(), Measured("alpha beta gamma").width());
    EXPECT_EQ(Measured("alpha\rbeta\rgamma"), crlf);
    EXPECT_EQ(Measured("alpha\nbeta\ngamma"), crlf);
}

TEST(ToolTipMeasure, TabIsExpanded) {
    EXPECT_GT(Measured("a\tb").width(), Measured("a b").width() + 20);
}

TEST(ToolTipMeasure, MarkIsNotMeasuredAndDoubleAmpersandIsOne) {
    EXPECT_EQ(Measured("<c>some text"), Measured("some text"));
    EXPECT_EQ(Measured("<R>some text"), Measured("some text"));
    EXPECT_GT(Measured(" <c>some text").width(), Measured("some text").width());
    const QFontMetrics fm(QToolTip::font());
    EXPECT_EQ(Measured("Tom && Jerry").width(),
              fm.boundingRect(QRect(0, 0, 320, 0), Qt::TextWordWrap, "Tom & Jerry").width() + 4);
}

// --- the taken-over tool-tip window ----------------------------------------------------------

TEST_F(MLToolTipTest, InstallingTwiceFailsAndKeepsTheMaximumWidth) {
    Install();
    EXPECT_EQ(ToolTipMaxWidth(), 320);
    EXPECT_FALSE(InstallToolTips());
    EXPECT_EQ(ToolTipMaxWidth(), 320);
    ShowTip({400, 300}, LongLine());
    ASSERT_NE(ToolTipWindow(), nullptr);
    EXPECT_FALSE(InstallToolTips()) << "taken over counts as installed";
    EXPECT_EQ(ToolTipMaxWidth(), 320);
    EXPECT_LE(TipWindow()->width(), 324);
}

TEST_F(MLToolTipTest, InstallSetsTheLargestWidth) {
    SetToolTipMaxWidth(100);
    ASSERT_TRUE(InstallToolTips());
    EXPECT_EQ(ToolTipMaxWidth(), INT_MAX);
}

TEST_F(MLToolTipTest, ExistingTipWindowIsTakenOverAtOnce) {
    QLabel* tip = ShowTip({400, 300}, "before");
    ASSERT_NE(tip, nullptr);
    Install();
    EXPECT_EQ(ToolTipWindow(), tip);
    EXPECT_FALSE(ToolTipWatchSet());
    // The next text of the same window is sized by us.
    const QString text = "first line\r\nsecond";
    QToolTip::showText({400, 300}, text);
    Wait(30);
    EXPECT_EQ(TipWindow(), tip);
    EXPECT_EQ(tip->size(), Measured(text));
}

TEST_F(MLToolTipTest, TipWindowIsTakenOverWhenQtMakesIt) {
    Install();
    EXPECT_TRUE(ToolTipWatchSet());
    EXPECT_EQ(ToolTipWindow(), nullptr);

    const QString text = LongLine() + "\r\n<c>not a mark\tafter a tab";
    QLabel* tip = ShowTip({400, 300}, text);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ToolTipWindow(), tip);
    EXPECT_FALSE(ToolTipWatchSet());
    const QSize size = Measured(text);
    EXPECT_EQ(tip->size(), size);
    EXPECT_EQ(tip->x(), 400 - size.width() / 2);
    EXPECT_GT(tip->y(), 300) << "below the cursor, where Qt put it";
}

TEST_F(MLToolTipTest, TipIsKeptOnTheScreen) {
    Install();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QLabel* tip = ShowTip({screen.right() - 5, 200}, "a tip near the right edge");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->x() + tip->width(), screen.left() + screen.width());
    DropTip();
    tip = ShowTip({screen.left() + 5, 200}, "a tip near the left edge");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->x(), screen.left());
}

TEST_F(MLToolTipTest, EachNewTipWindowIsTakenOver) {
    Install();
    QLabel* first = ShowTip({300, 200}, "first");
    ASSERT_EQ(ToolTipWindow(), first);
    DropTip();  // Qt deletes the hidden window and makes a new one for the next tip
    EXPECT_EQ(ToolTipWindow(), nullptr);
    EXPECT_TRUE(ToolTipWatchSet());
    const QString text = LongLine();
    QLabel* second = ShowTip({300, 200}, text);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ToolTipWindow(), second);
    EXPECT_EQ(second->size(), Measured(text));
}

TEST_F(MLToolTipTest, FontChangeIsFollowed) {
    Install();
    const QFont old = QApplication::font();
    const QSize before = Measured("short text");
    QLabel* tip = ShowTip({400, 300}, "short");
    ASSERT_NE(tip, nullptr);
    QFont big = old;
    big.setPixelSize(40);
    QApplication::setFont(big);  // as a desktop font change does
    Wait(30);
    QToolTip::showText({400, 300}, "short text");
    Wait(30);
    const QSize size = tip->size();
    QApplication::setFont(old);
    Wait(30);
    EXPECT_EQ(size, MeasureToolTip("short text", big, 320));
    EXPECT_GT(size.height(), before.height());
}

// Columns that hold text pixels in the first text line (inside the frame).
std::pair<int, int> InkColumns(const QImage& image, int lineHeight, QRgb background) {
    int left = INT_MAX, right = -1;
    for (int y = 2; y < 2 + lineHeight && y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_F(MLToolTipTest, PaintsFrameMarkAlignmentAndLines) {
    Install();
    const QString wide = "WWWWWWWWWWWWWWWWWWWW";
    const int lineHeight = QFontMetrics(QToolTip::font()).height();
    const struct {
        const char* mark;
        int alignment;  // -1 left, 0 centre, 1 right
    } cases[] = {{"", -1}, {"<c>", 0}, {"<C>", 0}, {"<r>", 1}, {"<R>", 1}};
    for (const auto& c : cases) {
        const QString text = QString(c.mark) + "ii\r\n" + wide;
        QToolTip::showText({400, 300}, text);
        Wait(30);
        QLabel* tip = TipWindow();
        ASSERT_NE(tip, nullptr);
        ASSERT_EQ(ToolTipWindow(), tip);
        ASSERT_EQ(tip->size(), Measured(text));
        const QImage image = tip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), tip->size());
        const QPalette pal = tip->palette();
        const QRgb base = pal.color(QPalette::ToolTipBase).rgb();
        EXPECT_EQ(image.pixel(0, 0), pal.color(QPalette::ToolTipText).rgb()) << c.mark;
        EXPECT_EQ(image.pixel(1, 1), base) << c.mark;
        const auto [left, right] = InkColumns(image, lineHeight, base);
        ASSERT_LE(left, right) << "first line drawn, " << c.mark;
        EXPECT_LT(right - left, image.width() / 4) << "only \"ii\" on the first line, " << c.mark;
        const int middle = (left + right) / 2, width = image.width();
        if (c.alignment < 0) {
            EXPECT_LT(middle, width / 4) << c.mark;
        } else if (c.alignment == 0) {
            EXPECT_NEAR(middle, width / 2, 4) << c.mark;
        } else {
            EXPECT_GT(middle, width * 3 / 4) << c.mark;
        }
    }
}

TEST_F(MLToolTipTest, RemoveGivesPaintingAndSizingBackToQt) {
    Install();
    const QString text = "<r>ii " + LongLine();
    QLabel* tip = ShowTip({400, 300}, text);
    ASSERT_NE(tip, nullptr);
    ASSERT_LE(tip->width(), 324);
    RemoveToolTips();
    EXPECT_EQ(ToolTipWindow(), nullptr);
    EXPECT_FALSE(ToolTipWatchSet());

    // Qt paints the text with its mark, from the left.
    const QImage image = tip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = tip->palette().color(QPalette::ToolTipBase).rgb();
    const auto [left, right] = InkColumns(image, QFontMetrics(QToolTip::font()).height(), base);
    EXPECT_LT(left, 10);
    // And sizes the next text itself: one long line.
    QToolTip::showText({400, 300}, LongLine());
    Wait(30);
    EXPECT_GT(tip->width(), 324);

    // A new window is not taken over either.
    DropTip();
    tip = ShowTip({400, 300}, LongLine() + " again");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ToolTipWindow(), nullptr);
    EXPECT_GT(tip->width(), 324);
}

// --- who asked for the tip ------------------------------------------------------------------

// The tip as it must look: `shown` drawn plainly (no access-key marks) inside the frame, where the
// window draws its text.
QImage PlainlyDrawn(const QLabel* tip, const QString& shown) {
    const QPalette pal = tip->palette();
    QImage image(tip->size(), QImage::Format_RGB32);
    image.fill(pal.color(QPalette::ToolTipBase));
    QPainter p(&image);
    p.setFont(QToolTip::font());
    p.setPen(pal.color(QPalette::ToolTipText));
    p.drawText(image.rect().adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    return image;
}

// The pixels inside the frame.
QImage Inside(const QImage& image) {
    return image.copy(image.rect().adjusted(1, 1, -1, -1)).convertToFormat(QImage::Format_RGB32);
}

// The tip window shows `shown`, drawn plainly, and is sized for it.
void ExpectShows(const QString& shown) {
    QLabel* tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(ToolTipWindow(), tip);
    const QFontMetrics fm(QToolTip::font());
    const QRect text = fm.boundingRect(QRect(0, 0, 320, 0), Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    EXPECT_EQ(tip->size(), text.size() + QSize(4, 4)) << shown.toStdString();
    EXPECT_EQ(Inside(tip->grab().toImage()), Inside(PlainlyDrawn(tip, shown))) << shown.toStdString();
}

// An XEmbed tray icon passes the hover's request on to its QSystemTrayIcon, then shows the
// icon's tip in Qt's tool-tip window.
void TrayAsks(QSystemTrayIcon* icon, QPoint pos) {
    QCursor::setPos(pos);
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), pos);
    QCoreApplication::sendEvent(icon, &request);
    QToolTip::showText(pos, icon->toolTip());
    Wait(30);
}

// A control of a window shows its own tip on the request.
void ControlAsks(QWidget* control, QPoint pos) {
    QCursor::setPos(pos);
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), pos);
    QCoreApplication::sendEvent(control, &request);
    Wait(30);
}

struct TrayTipCase {
    const char* name;
    const char* clip;
    double mode;
    const char* shown;
};

void PrintTo(const TrayTipCase& c, std::ostream* os) { *os << c.name; }

class TrayTipShown : public MLToolTipTest, public ::testing::WithParamInterface<TrayTipCase> {};

TEST_P(TrayTipShown, AsTheTextIs) {
    const TrayTipCase& c = GetParam();
    Install();
    platform::NotifyIcon tray;
    tray.Add(forms::ProgramIcon(), traymenu::TrayTip(QString::fromUtf8(c.clip), c.mode, 2, "Vellumax"));
    auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    TrayAsks(icon, {400, 300});
    ExpectShows(QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    MLToolTip, TrayTipShown,
    ::testing::Values(TrayTipCase{"OneLineTomAndJerry", "Tom & Jerry", 1, "Vellumax - Tom & Jerry"},
                      TrayTipCase{"LinesTomAndJerry", "Tom & Jerry", 2, "Vellumax (L:11)\nTom & Jerry"},
                      TrayTipCase{"OneLineTwoAmpersands", "&&", 1, "Vellumax - &&"},
                      TrayTipCase{"LinesTwoAmpersands", "&&", 2, "Vellumax (L:2)\n&&"},
                      TrayTipCase{"OneLineAmpersandAtTheEnd", "a&", 1, "Vellumax - a&"},
                      TrayTipCase{"LinesAmpersandAtTheEnd", "a&", 2, "Vellumax (L:2)\na&"},
                      TrayTipCase{"OneLineLoneAmpersand", "&", 1, "Vellumax - &"},
                      TrayTipCase{"LinesLoneAmpersand", "&", 2, "Vellumax (L:1)\n&"},
                      TrayTipCase{"OneLineOfTwoLines", "Tom & Jerry\r\nb&&c", 1, "Vellumax - Tom & Jerry||b&&c"},
                      TrayTipCase{"LinesOfTwoLines", "Tom & Jerry\r\nb&&c", 2, "Vellumax (L:17)\nTom & Jerry\nb&&c"},
                      TrayTipCase{"OneLineMarkup", "<b>bold</b> & x", 1, "Vellumax - <b>bold</b> & x"},
                      TrayTipCase{"LinesMarkup", "<b>bold</b> & x", 2, "Vellumax (L:15)\n<b>bold</b> & x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MLToolTipTest, TheShownTipIsDrawnAsWhoeverAskedLastWants) {
    Install();
    QWidget control;
    control.setToolTip("Tom && Jerry");
    platform::NotifyIcon tray;
    tray.Add(forms::ProgramIcon(), traymenu::TrayTip("Tom & Jerry", 1, 2, "Vellumax"));
    auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);

    ControlAsks(&control, {400, 300});
    ExpectShows("Tom & Jerry");
    // The window on show is used again for the next tip.
    QLabel* shown = TipWindow();
    TrayAsks(icon, {400, 300});
    EXPECT_EQ(TipWindow(), shown);
    ExpectShows("Vellumax - Tom & Jerry");
    ControlAsks(&control, {400, 300});
    EXPECT_EQ(TipWindow(), shown);
    ExpectShows("Tom & Jerry");
    // A tip no one asked for, after the last one was hidden, is a control's.
    DropTip();
    TrayAsks(icon, {400, 300});
    DropTip();
    ShowTip({400, 300}, "a&&b");
    ExpectShows("a&b");
}

TEST_F(MLToolTipTest, RemoveWhileWaitingDropsTheWatch) {
    Install();
    ASSERT_TRUE(ToolTipWatchSet());
    RemoveToolTips();
    EXPECT_FALSE(ToolTipWatchSet());
    QLabel* tip = ShowTip({400, 300}, LongLine());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ToolTipWindow(), nullptr);
    EXPECT_GT(tip->width(), 324);
    // Installed again, it works again.
    DropTip();
    Install();
    tip = ShowTip({400, 300}, LongLine());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ToolTipWindow(), tip);
    EXPECT_LE(tip->width(), 324);
}

}  // namespace
