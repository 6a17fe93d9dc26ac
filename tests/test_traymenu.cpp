// The tray menu's building: the captions of its entry items, which items a rebuild shows, and the
// tray tool tip by its mode.
#include <QAction>
#include <QMenu>

#include "platform/notifyicon.h"
#include "shell/systray.h"
#include "support/trayfixture.h"
#include "traymenu/menucaption.h"
#include "traymenu/traymenu.h"
#include "traymenu/traytip.h"

using namespace trayfixture;

namespace {

std::string CaseName(const char* name) { return name; }

// ---- TextBeautify and the caption rule -------------------------------------------------------------

struct BeautifyCase {
    const char* name;
    QString text;
    QString expected;
};

void PrintTo(const BeautifyCase& c, std::ostream* os) { *os << c.name; }

class Beautify : public ::testing::TestWithParam<BeautifyCase> {};

TEST_P(Beautify, GivesTheMenuFormOfAText) {
    EXPECT_EQ(traymenu::TextBeautify(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TrayMenu, Beautify,
    ::testing::Values(BeautifyCase{"Plain", "abc", "abc"},
                      BeautifyCase{"CrLfIsTwoBars", "a\r\nb", "a||b"},
                      BeautifyCase{"LoneCrAndLoneLf", "a\rb\nc", "a|b|c"},
                      BeautifyCase{"AmpersandDoubled", "a&b&&c", "a&&b&&&&c"},
                      BeautifyCase{"TabIsABlank", "a\tb", "a b"},
                      BeautifyCase{"NulStays", QString("a") + QChar(0) + "b", QString("a") + QChar(0) + "b"},
                      BeautifyCase{"Empty", "", ""}),
    [](const auto& info) { return CaseName(info.param.name); });

struct CaptionCase {
    const char* name;
    QString prefix;
    QString text;
    double L;
    QString expected;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class Caption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, ShowsTheWholeFormUpToLPlusTwoElseLCharactersAndDots) {
    const CaptionCase& c = GetParam();
    EXPECT_EQ(traymenu::EntryCaption(c.prefix, c.text, c.L), c.expected);
}

const QString k32 = QString(32, 'x');
const QString k33 = QString(33, 'x');

INSTANTIATE_TEST_SUITE_P(
    TrayMenu, Caption,
    ::testing::Values(
        CaptionCase{"TwoOverLIsWhole", "&1:  ", k32, 30, "&1:  " + k32},
        CaptionCase{"ThreeOverLIsCut", "&1:  ", k33, 30, "&1:  " + QString(30, 'x') + "..."},
        CaptionCase{"AmpersandCountsTwice", "", "a&b", 2, "a&&b"},
        CaptionCase{"AmpersandPushesPastTheLimit", "", "a&bc", 2, "a&..."},
        CaptionCase{"CutBetweenADoubledAmpersand", "", "abc&defg", 4, "abc&..."},
        CaptionCase{"CrLfAndTabInTheCaption", "2:  ", "a\r\nb\tc", 30, "2:  a||b c"},
        CaptionCase{"LengthOneShowsOneCharacter", "", "abcd", 1, "a..."},
        CaptionCase{"LengthOneKeepsThreeWhole", "", "abc", 1, "abc"},
        CaptionCase{"FractionalComparedUnrounded", "", "abcde", 2.5, "ab..."},
        CaptionCase{"HalfRoundsToEvenUp", "", "abcdefg", 3.5, "abcd..."},
        CaptionCase{"HalfRoundsToEvenDown", "", "abcdefg", 4.5, "abcd..."},
        CaptionCase{"FractionRoundsToNearest", "", "abcdefgh", 3.4, "abc..."},
        CaptionCase{"HugeLengthShowsAll", "", k33, 1e300, k33},
        CaptionCase{"EmptyTextIsThePrefix", "&1:  ", "", 30, "&1:  "}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(TrayMenu, PrefixesCarryAccessKeysOnlyOnTheNormalClipItems) {
    EXPECT_EQ(traymenu::ClipItemPrefix(1), "&1:  ");
    EXPECT_EQ(traymenu::ClipItemPrefix(9), "&9:  ");
    EXPECT_EQ(traymenu::ClipItemPrefix(10), "&0:  ");
    EXPECT_EQ(traymenu::PadItemPrefix(1), "1:  ");
    EXPECT_EQ(traymenu::PadItemPrefix(10), "0:  ");
    EXPECT_EQ(traymenu::SubItemPrefix(1), "  1:  ");
    EXPECT_EQ(traymenu::SubItemPrefix(9), "  9:  ");
    EXPECT_EQ(traymenu::SubItemPrefix(10), "10:  ");
    EXPECT_EQ(traymenu::SubItemPrefix(25), "25:  ");
}

TEST(TrayMenu, ALengthSettingBelowOneOrNoNumberIsOne) {
    for (const char* s : {"0", "-5", "abc", "", "0.5", "1e999"}) EXPECT_EQ(traymenu::CaptionLength(s), 1.0) << s;
    EXPECT_EQ(traymenu::CaptionLength("2.5"), 2.5);
    EXPECT_EQ(traymenu::CaptionLength("1e300"), 1e300);
}

TEST(TrayMenu, OddTextsBuildCaptionsWithoutHarm) {
    const QString amps(32000, '&');
    EXPECT_EQ(traymenu::EntryCaption("", amps, 30), QString(30, '&') + "...");
    const QString crs(100, '\r');
    EXPECT_EQ(traymenu::EntryCaption("", crs, 30), QString(30, '|') + "...");
    const QString rtl = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627");
    EXPECT_EQ(traymenu::EntryCaption("1:  ", rtl, 30), "1:  " + rtl);
    const QString nuls(40, QChar(0));
    EXPECT_EQ(traymenu::EntryCaption("", nuls, 30).size(), 33);
}

// ---- which items a rebuild shows ----------------------------------------------------------------

// The visible items of the menu from the first Clip separator up to the fixed separator above
// "&Always on Top": captions, "-" for a separator, a submenu as its caption and its items in brackets.
QStringList VariablePart(const traymenu::TrayMenu& m) {
    QStringList shown;
    bool inside = false;
    for (QAction* a : m.mnuBase->actions()) {
        if (a == m.mnuTrennlinie3) inside = true;
        if (a == m.mnuTrennlinie4) break;
        if (!inside || !a->isVisible()) continue;
        if (a->isSeparator()) {
            shown << "-";
        } else if (a->menu()) {
            QStringList sub;
            for (QAction* s : a->menu()->actions())
                if (s->isVisible()) sub << s->text();
            shown << a->text() + "[" + sub.join("|") + "]";
        } else {
            shown << a->text();
        }
    }
    return shown;
}

struct PartsCase {
    const char* name;
    QStringList clips;             // Clip entry 0 first
    QStringList pads;              // the Pad entries' names
    QMap<QString, QString> settings;
    QStringList expected;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class MenuParts : public TrayTest, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(MenuParts, ShowTheItemsByTheCountsAndTexts) {
    const PartsCase& c = GetParam();
    std::vector<lists::ListEntry> pads;
    for (const QString& n : c.pads) pads.push_back({n, "text of " + n, false});
    for (auto it = c.settings.begin(); it != c.settings.end(); ++it) shell::WriteSetting("Intern", it.key(), it.value());
    StartWith(c.clips, pads);
    tray->SysTrayMouseEventHandler();
    EXPECT_EQ(VariablePart(*tray->trayMenu), c.expected);
    tray->mnuBase->hide();
}

const QStringList kCBA{"C", "B", "A"};
const QStringList kPads{"p1", "p2"};
const QString kPadsDefault = "Pad Entries[  1:  p1|  2:  p2]";
QStringList Twelve() {
    QStringList l;
    for (int i = 0; i < 12; ++i) l << QString("t%1").arg(i);
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    TrayMenu, MenuParts,
    ::testing::Values(
        PartsCase{"Defaults", kCBA, kPads, {}, {"-", "&1:  C", "&2:  B", "&3:  A", "-", kPadsDefault}},
        PartsCase{"NoClipItems", kCBA, {}, {{"MenuEntriesMax", "0"}}, {}},
        PartsCase{"OnlyCollapsedClipItems", kCBA, {}, {{"MenuEntriesMax", "0"}, {"MenuEntriesSubMax", "3"}},
                  {"-", "Clip Entries[  1:  C|  2:  B|  3:  A]"}},
        PartsCase{"CollapsedBeyondTheEntries", {"C"}, {}, {{"MenuEntriesMax", "0"}, {"MenuEntriesSubMax", "30"}},
                  {"-", "Clip Entries[  1:  C]"}},
        PartsCase{"EmptyClipboardKeepsTheFirstItem", {}, {}, {}, {"-", "&1:  "}},
        PartsCase{"CountAboveTenShowsAllTen", Twelve(), {}, {{"MenuEntriesMax", "12"}},
                  {"-", "&1:  t0", "&2:  t1", "&3:  t2", "&4:  t3", "&5:  t4", "&6:  t5", "&7:  t6", "&8:  t7",
                   "&9:  t8", "&0:  t9"}},
        PartsCase{"EmptySettingIsTheDefault", kCBA, kPads, {{"MenuEntriesMax", ""}, {"MenuEntriesSubMax2", ""}},
                  {"-", "&1:  C", "&2:  B", "&3:  A", "-", kPadsDefault}},
        PartsCase{"NegativeCountShowsNone", kCBA, {}, {{"MenuEntriesMax", "-2"}}, {"-"}},
        PartsCase{"NoNumberCountsAsZero", kCBA, {}, {{"MenuEntriesMax", "abc"}}, {}},
        PartsCase{"HugeCount", kCBA, {}, {{"MenuEntriesMax", "1e300"}}, {"-", "&1:  C", "&2:  B", "&3:  A"}},
        PartsCase{"OutOfRangeCountIsZero", kCBA, {}, {{"MenuEntriesMax", "1e999"}}, {}},
        PartsCase{"FractionalCount", kCBA, {}, {{"MenuEntriesMax", "2.5"}}, {"-", "&1:  C", "&2:  B"}},
        PartsCase{"EmptyPadListHidesItsPart", kCBA, {}, {{"MenuEntriesMax2", "3"}}, {"-", "&1:  C", "&2:  B", "&3:  A"}},
        PartsCase{"NormalPadItemsWithoutAccessKeys", {}, kPads, {{"MenuEntriesMax", "0"}, {"MenuEntriesMax2", "3"}},
                  {"-", "1:  p1", "2:  p2", kPadsDefault}},
        PartsCase{"NoPadItems", {}, kPads, {{"MenuEntriesMax", "0"}, {"MenuEntriesSubMax2", "0"}}, {}},
        PartsCase{"ShortCaptions", {"abcdef"}, {"ghijkl"}, {{"MenuEntriesLen", "-5"}, {"MenuEntriesLen2", "abc"}},
                  {"-", "&1:  a...", "-", "Pad Entries[  1:  g...]"}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(TrayTest, AnEmptyTextInTheMiddleHidesItsItemAndTheOthersKeepTheirNumbers) {
    StartWith({"C", "B", "A"});
    tray->List2->SetList(1, QString());
    tray->ClipTexts[1].clear();
    tray->AktualisiereContextMnu();
    EXPECT_EQ(VariablePart(*tray->trayMenu), (QStringList{"-", "&1:  C", "&3:  A"}));
}

TEST_F(TrayTest, AHiddenItemShownAgainShowsTheNewTextAndEveryPopupRebuilds) {
    StartWith({"C", "B", "A"});
    traymenu::TrayMenu& m = *tray->trayMenu;
    Set("MenuEntriesMax", "1");
    Copy("D");
    Tick();  // the poll rebuilds the Clip part with the new entry
    EXPECT_EQ(VariablePart(m), (QStringList{"-", "&1:  D"}));
    Set("MenuEntriesMax", "3");
    Set("MenuEntriesMax2", "x");
    tray->SysTrayMouseEventHandler();  // a right press rebuilds before the menu shows
    EXPECT_TRUE(tray->mnuBase->isVisible());
    EXPECT_EQ(VariablePart(m), (QStringList{"-", "&1:  D", "&2:  C", "&3:  B"}));
    EXPECT_EQ(m.MenuEntriesMaxCache, "3");
    EXPECT_EQ(m.MenuEntriesMax2Cache, "0");
    tray->mnuBase->hide();
}

TEST_F(TrayTest, AMenuTheDesktopShowsIsRebuiltWhenItIsAboutToShow) {
    StartWith({"C", "B", "A"});
    Set("MenuEntriesMax", "2");
    emit tray->mnuBase->aboutToShow();  // as a StatusNotifierItem host opening the menu
    EXPECT_EQ(VariablePart(*tray->trayMenu), (QStringList{"-", "&1:  C", "&2:  B"}));
}

TEST_F(TrayTest, OddEntriesBuildAMenuThatShows) {
    const QString rtl = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627");
    Set("MenuEntriesSubMax", "25");
    Set("MenuEntriesMax2", "10");
    StartWith({});
    for (const QString& t : {QString(32000, '&'), QString("a") + QChar(0) + "b", QString("x\ry\rz"), rtl})
        tray->AddEntry2(t, 0);
    QString name = QString(32000, '&');
    tray->AddEntry1(name, "t", 0);
    tray->SysTrayMouseEventHandler();
    ASSERT_TRUE(tray->mnuBase->isVisible());
    EXPECT_FALSE(tray->mnuBase->grab().isNull());
    EXPECT_EQ(tray->trayMenu->mnuClip[0]->text(), "&1:  " + rtl);
    EXPECT_EQ(tray->trayMenu->mnuClip[1]->text(), "&2:  x|y|z");
    EXPECT_EQ(tray->trayMenu->mnuClip[3]->text(), "&4:  " + QString(30, '&') + "...");
    EXPECT_EQ(tray->trayMenu->mnuPad[0]->text(), "1:  " + QString(30, '&') + "...");
    tray->mnuBase->hide();
}

TEST_F(TrayTest, TheFixedItemsStandInTheirOrder) {
    StartWith({"C"});
    QStringList fixed;
    for (QAction* a : tray->mnuBase->actions()) {
        if (!a->isVisible()) continue;
        if (a->isSeparator()) fixed << "-";
        else if (!a->objectName().startsWith("mnuClip") && !a->objectName().startsWith("mnuPad")) fixed << a->text();
    }
    EXPECT_EQ(fixed, (QStringList{"Show &Vellumax", "Clear &ClipBoard", "-", "-", "&Always on Top", "&Settings...", "-",
                                  "&Info...", "Start&Help...", "-", "E&xit Vellumax"}));
    EXPECT_TRUE(tray->mnuOnTop->isCheckable());
    EXPECT_EQ(tray->mnuBase->title(), "&Optionen");
}

// ---- the tray tool tip --------------------------------------------------------------------------

struct TipCase {
    const char* name;
    QString mode;  // the TrayTipMode setting; empty: not set
    QString clip;
    QString expected;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class TrayTipModes : public TrayTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TrayTipModes, GiveTheTipOfTheCurrentClip) {
    const TipCase& c = GetParam();
    if (!c.mode.isEmpty()) Set("TrayTipMode", c.mode);
    StartWith({});
    if (!c.clip.isEmpty()) {
        Copy(c.clip);
        Tick();  // the new clip rebuilds the Clip part and the tip
    }
    EXPECT_EQ(tray->TrayTipText, c.expected);
    EXPECT_EQ(shell::TrayNotifyIcon().Tip(), c.expected.left(63)) << "the tray record holds 63 characters";
}

const QString k40 = QString(40, 'a');
const QString k1000 = QString(1000, 'b');

INSTANTIATE_TEST_SUITE_P(
    TrayMenu, TrayTipModes,
    ::testing::Values(
        TipCase{"EmptyClipIsTheCaption", "1", "", "Vellumax"},
        TipCase{"EmptyClipIsTheCaptionInModeThree", "", "", "Vellumax"},
        TipCase{"ModeZeroIsTheCaption", "0", "abc", "Vellumax"},
        TipCase{"NegativeModeIsTheCaption", "-1", "abc", "Vellumax"},
        TipCase{"NoNumberIsTheCaption", "x", "abc", "Vellumax"},
        TipCase{"ModeFourIsEmpty", "4", "abc", ""},
        TipCase{"FractionalModeIsEmpty", "1.5", "abc", ""},
        TipCase{"ModeOneWhole", "1", QString(36, 'a'), "Vellumax - " + QString(36, 'a')},
        TipCase{"ModeOneCut", "1", k40, "Vellumax - " + QString(34, 'a') + "...  (40)"},
        TipCase{"ModeOneLinesOnOneLine", "1", "ab\r\ncd", "Vellumax - ab||cd"},
        TipCase{"ModeOneCountsAfterTheAmpersands", "1", "&" + QString(39, 'a'),
                "Vellumax - &&&" + QString(31, 'a') + "...  (42)"},
        TipCase{"ModeTwoLines", "2", "ab\r\ncd", "Vellumax (L:6)\nab\ncd"},
        TipCase{"ModeTwoLoneCrStays", "2", "ab\rcd", "Vellumax (L:5)\nab\rcd"},
        TipCase{"ModeTwoWhole", "2", QString(48, 'c'), "Vellumax (L:48)\n" + QString(48, 'c')},
        TipCase{"ModeTwoCut", "2", k1000, "Vellumax (L:1000)\n" + QString(43, 'b') + "..."},
        TipCase{"ModeThreeIsModeTwoHere", "", "ab\r\ncd", "Vellumax (L:6)\nab\ncd"},
        TipCase{"OneAmpersandIsThree", "2", "a&b", "Vellumax (L:3)\na&&&b"},
        TipCase{"TwoAmpersandsAreFive", "2", "a&&b", "Vellumax (L:4)\na&&&&&b"},
        TipCase{"ThreeAmpersandsAreEight", "2", "a&&&b", "Vellumax (L:5)\na&&&&&&&&b"},
        TipCase{"TabAndCharacter22AreBlanks", "2", QString("a\tb") + QChar(22) + "c", "Vellumax (L:5)\na b c"}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(TrayMenu, ModeThreeOnAnotherPlatformIsModeOne) {
    EXPECT_EQ(traymenu::TrayTip("ab\r\ncd", 3, 1, "Vellumax"), "Vellumax - ab||cd");
    EXPECT_EQ(traymenu::TrayTip("ab\r\ncd", 3, 2, "Vellumax"), "Vellumax (L:6)\nab\ncd");
}

TEST(TrayMenu, ModeTwoCutIsSixtyFourCharactersWhateverTheLength) {
    for (int n : {49, 99, 100, 999, 32000}) {
        const QString tip = traymenu::TrayTip(QString(n, 'z'), 2, 2, "Vellumax");
        EXPECT_EQ(tip.size(), 64) << n;
        EXPECT_TRUE(tip.endsWith("...")) << n;
    }
}

TEST(TrayMenu, TheShownTipHasOneAmpersandPerAmpersandOfTheTextAndNoMarkup) {
    EXPECT_EQ(platform::DisplayedTrayTip("a&&&b"), "a&b");
    EXPECT_EQ(platform::DisplayedTrayTip("a&&&&&b"), "a&&b");
    EXPECT_EQ(platform::DisplayedTrayTip("a&&&&&&&&b"), "a&&&b");
    EXPECT_EQ(platform::DisplayedTrayTip(QString(30, '&')), QString(12, '&'));
    EXPECT_EQ(platform::DisplayedTrayTip("x&&"), "x&") << "a run cut by the record's limit";
    EXPECT_EQ(platform::DisplayedTrayTip("Vellumax (L:3)\nx&&&y"), "Vellumax (L:3)\nx&y");
    const QString marked = platform::DisplayedTrayTip("Vellumax - <b>bold</b>");
    EXPECT_TRUE(marked.contains("&lt;b&gt;bold&lt;/b&gt;")) << marked.toStdString();
}

TEST_F(TrayTest, ChangingTheModeChangesTheTipAtTheNextPopup) {
    StartWith({"abc"});
    EXPECT_EQ(tray->TrayTipText, "Vellumax (L:3)\nabc");
    Set("TrayTipMode", "1");
    tray->SysTrayMouseEventHandler();
    EXPECT_EQ(tray->TrayTipText, "Vellumax - abc");
    EXPECT_EQ(shell::TrayNotifyIcon().IconKey(), tray->TrayIconHandle.cacheKey()) << "a new tip keeps the icon";
    tray->mnuBase->hide();
}

}  // namespace
