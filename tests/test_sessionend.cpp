// The clipboard at the start and at the session's end: what a finished read of another program's clipboard
// means (take it over, record it, or keep what was known), how long a read may take, which clipboard the start
// puts the last clip back on, the session manager's save request, and messages sent to stderr when nobody can
// answer a box.
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include "forms/listbox.h"
#include "lists/listdatafile.h"
#include "platform/x11clipboardreader.h"
#include "shell/sessionend.h"
#include "support/shellfixture.h"

namespace {

using platform::ClipboardReadResult;
using platform::ReadVerdict;
using shelltest::ShellTest;

// ---- the verdict on a finished read ---------------------------------------------------------------

struct ReadCase {
    const char* name;
    ClipboardReadResult read;
    platform::ClipboardBefore before;
    ReadVerdict want;
};

ClipboardReadResult Failed() {
    ClipboardReadResult r;
    r.failed = true;
    return r;
}
ClipboardReadResult NobodyOwns(bool ownerGone) {
    ClipboardReadResult r;
    r.ownerNone = true;
    r.ownerGone = ownerGone;
    return r;
}
ClipboardReadResult Offers(const char* text) {
    ClipboardReadResult r;
    r.anyFormat = r.hasText = true;
    r.text = QString::fromUtf8(text);
    return r;
}
platform::ClipboardBefore Held(const char* text, bool whole = true, bool secret = false, bool clearedByUs = false) {
    return {{QString::fromUtf8(text), secret}, whole, clearedByUs};
}

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadVerdicts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadVerdicts, TakeOverOnlyATextReadWholeFromAnOwnerThatWentAway) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(platform::JudgeRead(c.read, c.before), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, ReadVerdicts,
    ::testing::Values(
        ReadCase{"OwnerWentAway", NobodyOwns(true), Held("copied"), ReadVerdict::TakeOver},
        ReadCase{"LiveOwnerSetNoOwner", NobodyOwns(false), Held("copied"), ReadVerdict::Record},
        ReadCase{"OwnerWentAwayWithACutText", NobodyOwns(true), Held("first 64 MiB", false), ReadVerdict::Record},
        ReadCase{"OwnerWentAwayWithASecret", NobodyOwns(true), Held("", true, true), ReadVerdict::Record},
        ReadCase{"OwnerWentAwayAfterWeCleared", NobodyOwns(true), Held("copied", true, false, true),
                 ReadVerdict::Record},
        ReadCase{"OwnerWentAwayWithNothingKnown", NobodyOwns(true), Held(""), ReadVerdict::Record},
        ReadCase{"OwnerDidNotAnswer", Failed(), Held("copied"), ReadVerdict::Keep},
        ReadCase{"NewText", Offers("new"), Held("copied"), ReadVerdict::Record}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the time a read may take ---------------------------------------------------------------------

struct BudgetCase {
    const char* name;
    qsizetype received;
    int atLeastMs;
    int atMostMs;
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class ReadBudgets : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(ReadBudgets, ATrickleGetsTheBaseAFlowingTextMoreUpToTheCap) {
    const BudgetCase& c = GetParam();
    const int allowed = platform::ReadBudget::AllowedMs(c.received);
    EXPECT_GE(allowed, c.atLeastMs);
    EXPECT_LE(allowed, c.atMostMs);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, ReadBudgets,
                         ::testing::Values(BudgetCase{"NothingYet", 0, 2000, 2000},
                                           // 1 byte every 1.5 s: 7 bytes in 10 s, given up after about 2 s
                                           BudgetCase{"ATrickleOf7Bytes", 7, 2000, 2000},
                                           BudgetCase{"OneMiB", qsizetype(1) << 20, 2900, 3100},
                                           BudgetCase{"FiftyMiB", qsizetype(50) << 20, 10000, 10000},
                                           BudgetCase{"TheReadCap", platform::X11ClipboardReader::kMaxBytes, 10000,
                                                      10000}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the last clip back on the clipboard at the start ---------------------------------------------

enum class BoardAtStart { Empty, Text, Secret, Picture };

std::string BoardAtStartName(BoardAtStart b) {
    switch (b) {
    case BoardAtStart::Empty: return "Empty";
    case BoardAtStart::Text: return "HoldsAText";
    case BoardAtStart::Secret: return "HoldsASecret";
    case BoardAtStart::Picture: return "HoldsOnlyAPicture";
    }
    return std::string();
}

void PrintTo(BoardAtStart b, std::ostream* os) { *os << BoardAtStartName(b); }

class ClipboardAtStart : public ShellTest, public ::testing::WithParamInterface<BoardAtStart> {};

TEST_P(ClipboardAtStart, EntryZeroGoesBackOnlyOnAClipboardWithoutText) {
    const std::vector<lists::ListEntry> saved = {{QString(), QStringLiteral("saved clip"), false}};
    ASSERT_FALSE(lists::WriteListDataFile(UserDataDir(), QStringLiteral("ClipData.vlm"),
                                          lists::EncodeListDataFile(lists::ListKind::Clip, saved)));
    auto* data = new QMimeData;
    switch (GetParam()) {
    case BoardAtStart::Empty: break;
    case BoardAtStart::Text: data->setText(QStringLiteral("copied by another program")); break;
    case BoardAtStart::Secret:
        data->setText(QStringLiteral("hunter2"));
        data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
        break;
    case BoardAtStart::Picture: data->setData(QStringLiteral("image/png"), "\x89PNG"); break;
    }
    QGuiApplication::clipboard()->setMimeData(data);
    platform::Clipboard::Instance().Read();  // what the clipboard held before the start

    Load();

    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    switch (GetParam()) {
    case BoardAtStart::Empty:
    case BoardAtStart::Picture: EXPECT_EQ(now->text(), "saved clip"); break;
    case BoardAtStart::Text: EXPECT_EQ(now->text(), "copied by another program"); break;
    case BoardAtStart::Secret:
        EXPECT_EQ(now->text(), "hunter2");
        EXPECT_TRUE(platform::IsSecretMimeData(now)) << "the secret was overwritten";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, ClipboardAtStart,
                         ::testing::Values(BoardAtStart::Empty, BoardAtStart::Text, BoardAtStart::Secret,
                                           BoardAtStart::Picture),
                         [](const auto& info) { return BoardAtStartName(info.param); });

// ---- the session's end ----------------------------------------------------------------------------

TEST_F(ShellTest, TheSessionManagersSaveRequestWritesTheListsAndTheProgramGoesOn) {
    shell::frmTray& w = Load();
    shell::SessionEnd session(w);
    w.AddEntry2(QStringLiteral("a clip"), 0);
    QString name = QStringLiteral("greeting");
    w.AddEntry1(name, QStringLiteral("Hello there"), 0);
    w.List3->AddItem(QStringLiteral("buy milk"));

    session.CommitData();

    for (const auto& [kind, file, text] : {std::tuple{lists::ListKind::Clip, "ClipData.vlm", "a clip"},
                                           std::tuple{lists::ListKind::Pad, "PadData.vlm", "Hello there"},
                                           std::tuple{lists::ListKind::ToDo, "ToDoData.vlm", "buy milk"}}) {
        const auto entries = lists::ReadListDataFile(kind, UserDataDir() + '/' + file, 100).entries;
        ASSERT_EQ(entries.size(), 1u) << file;
        EXPECT_EQ(entries[0].text, text) << file;
    }

    // A logout that another program cancels leaves the program as it was: loaded, in the tray, polling.
    EXPECT_FALSE(w.IsUnloaded());
    EXPECT_TRUE(shell::TrayNotifyIcon().IsShown());
    EXPECT_TRUE(w.Timer1->Enabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("copied after the save"));
    w.TimerAktion();
    EXPECT_EQ(w.ClipTexts[0], "copied after the save");
}

TEST_F(ShellTest, WhileMessagesGoToStderrNoBoxIsShownAndEachIsAnsweredSafely) {
    platform::SetMessagesToStderr(true);
    testing::internal::CaptureStderr();
    const int ok = platform::ShowMessageBox(QStringLiteral("An error (28) occured.\r\nTry again."), 64,
                                            QStringLiteral("Vellumax Message"));
    const int yesNo = platform::ShowMessageBox(QStringLiteral("Delete all entries?"), 36, QStringLiteral("Vellumax"));
    const std::string err = testing::internal::GetCapturedStderr();
    platform::SetMessagesToStderr(false);

    EXPECT_EQ(ok, platform::vbOK);
    EXPECT_EQ(yesNo, platform::vbNo) << "a question nobody answered must not be taken for a Yes";
    EXPECT_TRUE(boxes.empty()) << "a box was shown";
    EXPECT_EQ(err, "vellumax: Vellumax Message: An error (28) occured. Try again.\n"
                   "vellumax: Vellumax: Delete all entries?\n");
}

}  // namespace
