// The clipboard poll: a new clipboard text becomes Clip entry 0, and the tray icon flashes.
#include <sys/stat.h>

#include <algorithm>

#include "platform/notifyicon.h"
#include "shell/systray.h"
#include "support/filesizelimit.h"
#include "support/trayfixture.h"

using namespace trayfixture;
using lists::ListKind;

namespace {

const QByteArray kPng("\x89PNG\r\n\x1A\n picture bytes");

QStringList Numbered(int n) {
    QStringList texts;
    for (int i = 0; i < n; ++i) texts << QString("e%1").arg(i);
    return texts;
}

// The file's identity: every write makes a new file that is renamed over the old one.
ino_t FileId(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class ClipPollTest : public TrayTest {
protected:
    // One tick; says which icon it sent to the tray: "green", "normal" or "none".
    QString TickIcon() {
        shell::TrayIconData.hIcon = QIcon();
        Tick();
        const qint64 sent = shell::TrayIconData.hIcon.cacheKey();
        if (sent == 0) return "none";
        EXPECT_EQ(tray->TrayIconHandle.cacheKey(), sent);
        EXPECT_EQ(shell::TrayIconData.uID, tray->FormIcon.cacheKey()) << "the identifier stays the program icon";
        EXPECT_EQ(shell::TrayIconData.szTip, tray->TrayTipText.left(63));
        EXPECT_EQ(shell::TrayNotifyIcon().IconKey(), sent);
        if (sent == tray->Picture1.cacheKey()) return "green";
        if (sent == tray->FormIcon.cacheKey()) return "normal";
        return "another icon";
    }
};

TEST_F(ClipPollTest, TheSameTextAgainAddsNothingAndStartsNoFlash) {
    WriteUserFiles();
    WriteListFile(ClipFile(), ListKind::Clip, ClipEntriesOf({"A", "B"}), "#####");
    Start();
    ASSERT_EQ(Board(), "A");
    Copy("A");  // another program copies the same text once more
    EXPECT_EQ(TickIcon(), "none");
    EXPECT_EQ(tray->IconFlashState, 0);
    EXPECT_EQ(Clips(), (QStringList{"A", "B"}));
    EXPECT_FALSE(WrittenByProgram(ClipFile())) << "nothing new, nothing saved";
}

TEST_F(ClipPollTest, ATextEqualToEntry5MovesToTheTopAndTheCountStays) {
    StartWith(Numbered(8));
    Copy("e5");
    Tick();
    const QStringList expected{"e5", "e0", "e1", "e2", "e3", "e4", "e6", "e7"};
    EXPECT_EQ(Clips(), expected);
    EXPECT_EQ(ClipFileTexts(), expected);
    EXPECT_EQ(tray->Text0->Text(), "e5");
    EXPECT_EQ(Status(), "L: 2");
}

TEST_F(ClipPollTest, TextsThatDifferInCaseAreTwoEntries) {
    StartWith({});
    Copy("abc");
    Tick();
    Copy("ABC");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"ABC", "abc"}));
}

TEST_F(ClipPollTest, ANewClipMakesRoomByTheseRules) {
    struct Case {
        const char* name;
        QStringList before;
        QString maximum;  // ClipEntriesMax
        QString copied;   // a null text: a picture without text
        QStringList after;
    };
    const Case cases[] = {
        {"full list loses its last entry", {"A", "B", "C", "D"}, "3", "N", {"N", "A", "B", "C"}},
        {"full list with an empty entry 0 loses nothing", {"", "B", "C", "D"}, "3", "N", {"N", "B", "C", "D"}},
        {"an equal entry moves up instead", {"A", "B", "C", "D"}, "3", "C", {"C", "A", "B", "D"}},
        {"of equal entries the last one goes", {"A", "X", "B", "X"}, "49", "X", {"X", "A", "X", "B"}},
        {"a picture records an empty entry", {"A", "B", "C", "D"}, "3", QString(), {"", "A", "B", "C"}},
        {"a list below the maximum grows", {"A", "B"}, "3", "N", {"N", "A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Set("ClipEntriesMax", c.maximum);
        StartWith(c.before);
        if (c.copied.isNull()) CopyMime({{"image/png", kPng}});
        else Copy(c.copied);
        Tick();
        EXPECT_EQ(Clips(), c.after);
        EXPECT_EQ(ClipFileTexts(), c.after);
        EXPECT_EQ(tray->IconFlashState, 1);
    }
}

// A maximum of 100 (or more, held to 100) lets the list fill all 101 slots; a new clip must
// still find its place, once, and the next ticks must leave file and flash alone.
TEST_F(ClipPollTest, WithAMaximumOf100OrMoreAFullListKeepsRecording) {
    for (const char* maximum : {"100", "101", "150"}) {
        for (const bool emptyFirst : {false, true}) {
            SCOPED_TRACE(std::string("ClipEntriesMax ") + maximum + (emptyFirst ? ", empty entry 0" : ""));
            Reset();
            Set("ClipEntriesMax", maximum);
            QStringList before = Numbered(101);
            if (emptyFirst) before[0] = "";
            StartWith(before);
            ASSERT_EQ(Clips(), before);

            Copy("N");
            Tick();
            QStringList expected = QStringList{"N"} + (emptyFirst ? before.mid(1) : before.mid(0, 100));
            EXPECT_EQ(Clips(), expected);
            EXPECT_EQ(ClipFileTexts(), expected);
            EXPECT_EQ(tray->IconFlashState, 1);
            const ino_t written = FileId(ClipFile());
            Tick(2);
            EXPECT_EQ(tray->IconFlashState, 3) << "the flash runs on";
            EXPECT_EQ(FileId(ClipFile()), written) << "nothing new, nothing saved";

            Copy("M");
            Tick();
            expected = QStringList{"M"} + expected.mid(0, 100);
            EXPECT_EQ(Clips(), expected);
            EXPECT_EQ(ClipFileTexts(), expected);
        }
    }
}

// A full disk: every write fails. One box tells it; the poll that opened it does not run again
// inside it, other failing writes under it show nothing, and no old file is touched.
TEST_F(ClipPollTest, WhileAWriteFailureIsShownNoOtherIsAndThePollDoesNotNest) {
    StartWith({"A"}, {{"pad", "a Pad text", false}});
    const QByteArray oldClip = testenv::ReadFile(ClipFile()), oldPad = testenv::ReadFile(PadFile());
    const QString first = "first " + QString(200, 'x');
    auto full = std::make_unique<testenv::FileSizeLimit>(150);  // the files of empty lists still fit

    int open = 0, deepest = 0, boxes = 0;
    QStringList underTheBox;
    onMessage = [&](const Message&) {
        deepest = std::max(deepest, ++open);
        Copy(QString("under box %1").arg(++boxes));
        Tick(3);
        tray->AktualisiereCle1();
        tray->AktualisiereCle2();
        underTheBox = Clips();
        --open;
    };
    Copy(first);
    Tick();
    std::vector<Message> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Vellumax Message");
    EXPECT_TRUE(shown[0].text.startsWith("An error (27) occured while Vellumax tried to write to its data files."))
        << shown[0].text.toStdString();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(underTheBox, (QStringList{first, "A"})) << "no poll ran inside the poll";
    EXPECT_TRUE(tray->Timer1->Enabled());
    EXPECT_EQ(testenv::ReadFile(ClipFile()), oldClip);
    EXPECT_EQ(testenv::ReadFile(PadFile()), oldPad);

    // Once the box is closed, the text copied under it is recorded, and its failing write shows again.
    Tick();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(Clips(), (QStringList{"under box 1", first, "A"}));

    // Under a box of another writer the poll goes on and records; its write fails without a box.
    tray->List3->AddItem(QString(200, 't'));
    tray->AktualisiereCle3();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(underTheBox, (QStringList{"under box 3", "under box 1", first, "A"}));
    EXPECT_EQ(testenv::ReadFile(ClipFile()), oldClip);
    EXPECT_EQ(testenv::ReadFile(PadFile()), oldPad);

    full.reset();
    onMessage = nullptr;
    Copy("disk free again");
    Tick();
    EXPECT_EQ(ClipFileTexts(), Clips());
    EXPECT_EQ(Clips().value(0), "disk free again");
}

TEST_F(ClipPollTest, AClipboardWithoutTextIsRecordedAsEmptyAndTheNextTextDropsIt) {
    StartWith({"A", "B"});
    CopyMime({{"image/png", kPng}});
    EXPECT_EQ(TickIcon(), "green");
    EXPECT_EQ(Clips(), (QStringList{"", "A", "B"}));
    EXPECT_EQ(ClipFileTexts(), (QStringList{"", "A", "B"}));
    EXPECT_EQ(tray->Text0->Text(), "");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"", "A", "B"})) << "still no text: nothing new";
    Copy("T");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"T", "A", "B"}));
    EXPECT_EQ(ClipFileTexts(), (QStringList{"T", "A", "B"}));
}

TEST_F(ClipPollTest, TheFirstClipIntoAnEmptyListIsSavedAndFlashed) {
    StartWith({});
    Copy("first");
    EXPECT_EQ(TickIcon(), "green");
    EXPECT_EQ(Clips(), (QStringList{"first"}));
    EXPECT_EQ(ClipFileTexts(), (QStringList{"first"}));
    EXPECT_EQ(tray->Text0->Text(), "first");
    EXPECT_EQ(Board(), "first");
}

TEST_F(ClipPollTest, AListLongerThanTheMaximumLosesTheEntryAtTheMaximumAndKeepsItsLength) {
    StartWith(Numbered(8));
    Set("ClipEntriesMax", "3");  // lowered by other means while the program runs
    Copy("N");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"N", "e0", "e1", "e2", "e4", "e5", "e6", "e7"}));
    Copy("M");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"M", "N", "e0", "e1", "e4", "e5", "e6", "e7"}));
}

TEST_F(ClipPollTest, ATextOver32000CharactersIsKeptCutAndReportedOnlyWhenAsked) {
    QString big;
    while (big.size() < 40000) big += QString("line %1 of a long text\r\n").arg(big.size());
    big.truncate(40000);
    const QString message =
        "The current clipboard entry is larger than 32 KB. To save disk space, Vellumax does not save entries that "
        "large - it will be truncated to 32 KB when it is stored. Of course, this doesn't affect the current "
        "clipboard entry itself.\n\r(You can turn this message off in the \"Settings\" Menu.)";
    for (const QString warning : {"1", "2", ""}) {
        SCOPED_TRACE("Warning = \"" + warning.toStdString() + "\"");
        Reset();
        Set("Warning", warning);
        StartWith({"A"});
        bool pollOnDuringBox = false;
        onMessage = [&](const Message&) { pollOnDuringBox = tray->Timer1->Enabled(); };
        Copy(big);
        Tick();
        EXPECT_EQ(Clips(), (QStringList{big.left(32000), "A"}));
        EXPECT_EQ(tray->Text0->Text(), big.left(32000));
        EXPECT_EQ(Board(), big) << "the clipboard itself keeps the whole text";
        EXPECT_EQ(ClipFileTexts(), (QStringList{big.left(32000), "A"}));
        Tick(3);
        EXPECT_EQ(Clips().size(), 2) << "the cut text counts as unchanged";
        const auto shown = TakeMessages();
        if (warning == "1") {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, message);
            EXPECT_EQ(shown[0].style, 64);
            EXPECT_EQ(shown[0].title, "Vellumax: Entry larger than 32KB");
            EXPECT_TRUE(pollOnDuringBox) << "polls go on under the warning";
        } else {
            EXPECT_EQ(shown.size(), 0u);
        }
        onMessage = nullptr;
    }
}

TEST_F(ClipPollTest, TheCutAt32000NeverSplitsASurrogatePair) {
    const QString smile = QString::fromUtf8("😀");
    struct Case {
        int before;  // characters in front of the pair
        int kept;
    };
    for (const Case c : {Case{31999, 31999}, Case{31998, 32000}}) {
        SCOPED_TRACE(c.before);
        Reset();
        StartWith({});
        const QString text = QString(c.before, 'a') + smile + QString(100, 'b');
        Copy(text);
        Tick();
        ASSERT_EQ(Clips().size(), 1);
        EXPECT_EQ(tray->ClipTexts[0], text.left(c.kept));
        EXPECT_EQ(tray->Text0->Text(), text.left(c.kept));
        EXPECT_EQ(ClipFileTexts(), (QStringList{text.left(c.kept)}));
        Tick();
        EXPECT_EQ(Clips().size(), 1) << "the cut text counts as unchanged";
    }
}

TEST_F(ClipPollTest, WithCutUrl2ANewAddressIsCutOnTheClipboardButSavedWhole) {
    Set("CutURL", "2");
    StartWith({});
    const QString copied = "http://x/r?u=http://y/p&z=1";
    Copy(copied);
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"http://y/p"}));
    EXPECT_EQ(Board(), "http://y/p");
    EXPECT_EQ(tray->Text0->Text(), "http://y/p");
    EXPECT_EQ(ClipFileTexts(), (QStringList{copied})) << "the poll saved before the cut";
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"http://y/p"}));
}

TEST_F(ClipPollTest, WithCutUrl1ThePollLeavesAddressesWhole) {
    Set("CutURL", "1");
    StartWith({});
    Copy("http://x/r?u=http://y/p&z=1");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"http://x/r?u=http://y/p&z=1"}));
    EXPECT_EQ(Board(), "http://x/r?u=http://y/p&z=1");
}

TEST_F(ClipPollTest, ANewClipFlashesThreeTimesInSixTicks) {
    StartWith({});
    Copy("A");
    QStringList icons;
    QList<int> states;
    for (int i = 0; i < 7; ++i) {
        icons << TickIcon();
        states << tray->IconFlashState;
    }
    EXPECT_EQ(icons, (QStringList{"green", "normal", "green", "normal", "green", "normal", "none"}));
    EXPECT_EQ(states, (QList<int>{1, 2, 3, 4, 5, 0, 0}));
    EXPECT_EQ(tray->TrayIconHandle.cacheKey(), tray->FormIcon.cacheKey()) << "it rests on the program icon";
}

TEST_F(ClipPollTest, ANewClipDuringAFlashStartsItAgain) {
    StartWith({});
    Copy("A");
    Tick(3);
    ASSERT_EQ(tray->IconFlashState, 3);
    Copy("B");
    EXPECT_EQ(TickIcon(), "green");
    EXPECT_EQ(tray->IconFlashState, 1);
}

TEST_F(ClipPollTest, AfterClearBoardTheIconFlashesOnceMoreInFull) {
    StartWith({"A", "B"});
    Tick(7);
    tray->clipTab->Command000->click();
    EXPECT_EQ(tray->IconFlashState, -1);
    QStringList icons;
    for (int i = 0; i < 7; ++i) icons << TickIcon();
    EXPECT_EQ(icons, (QStringList{"green", "normal", "green", "normal", "green", "normal", "none"}));
    EXPECT_EQ(Clips(), (QStringList{"", "B"})) << "the empty clipboard equals the empty entry 0";
}

TEST_F(ClipPollTest, AClipboardMarkedSecretIsNeverRecorded) {
    StartWith({"A"});
    const QMap<QString, QByteArray> secret{{"text/plain", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}};
    CopyMime(secret);
    EXPECT_EQ(TickIcon(), "none");
    EXPECT_EQ(Clips(), (QStringList{"A"}));
    EXPECT_EQ(tray->Text0->Text(), "A");
    EXPECT_FALSE(testenv::ReadFile(ClipFile()).contains("hunter2"));

    // It counts as no change: a running flash goes on by one step.
    Copy("B");
    Tick();
    CopyMime(secret);
    EXPECT_EQ(TickIcon(), "normal");
    EXPECT_EQ(tray->IconFlashState, 2);
    EXPECT_EQ(Clips(), (QStringList{"B", "A"}));

    Copy("visible");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"visible", "B", "A"}));
}

TEST_F(ClipPollTest, APollAlwaysEndsWithTheTimerOn) {
    StartWith({"A"});
    tray->Timer1->SetEnabled(false);
    Tick();
    EXPECT_TRUE(tray->Timer1->Enabled());
    tray->Timer1->SetEnabled(false);
    Copy("B");
    Tick();
    EXPECT_TRUE(tray->Timer1->Enabled());
    EXPECT_EQ(Clips(), (QStringList{"B", "A"}));
}

TEST_F(ClipPollTest, TheTimerPollsOnItsOwnAfterStart) {
    StartWith({});
    EXPECT_TRUE(tray->Timer1->Enabled());
    Copy("arrives by itself");
    EXPECT_TRUE(QTest::qWaitFor([this] { return tray->List2->ListCount() == 1; }, 3000));
    EXPECT_EQ(Clips(), (QStringList{"arrives by itself"}));
}

}  // namespace
