// The Clip-List and Pad-List model: the entry helpers, the status label of the Clip tab, and the
// loader that fills the lists at start.
#include <sys/stat.h>

#include <random>

#include "support/trayfixture.h"

using namespace trayfixture;
using lists::ListEntry;
using lists::ListKind;

namespace {

class ListModelTest : public TrayTest {};

// ---- entry helpers ----

TEST_F(ListModelTest, AddEntry1WithoutANameStoresNoNameAndHandsItBack) {
    StartWith({});
    QString name;
    tray->AddEntry1(name, "text one", 0);
    EXPECT_EQ(name, "[No Name]");
    QString given = "Sig";
    tray->AddEntry1(given, "text two", 1);
    EXPECT_EQ(given, "Sig");
    EXPECT_EQ(PadNames(), (QStringList{"[No Name]", "Sig"}));
    EXPECT_EQ(Pads(), (QStringList{"text one", "text two"}));
}

TEST_F(ListModelTest, AddingAtTheCountAppendsAndMovesNoSlot) {
    StartWith({"A", "B", "C"}, {{"a", "1", false}, {"b", "2", false}});
    tray->AddEntry2("D", 3);
    EXPECT_EQ(Clips(), (QStringList{"A", "B", "C", "D"}));
    QString name = "c";
    tray->AddEntry1(name, "3", 2);
    EXPECT_EQ(PadNames(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Pads(), (QStringList{"1", "2", "3"}));
}

TEST_F(ListModelTest, InsertingAtZeroMovesEverySlotDownByOne) {
    StartWith({"A", "B", "C"}, {{"a", "1", false}, {"b", "2", false}});
    tray->AddEntry2("N", 0);
    EXPECT_EQ(Clips(), (QStringList{"N", "A", "B", "C"}));
    QString name = "n";
    tray->AddEntry1(name, "0", 0);
    EXPECT_EQ(PadNames(), (QStringList{"n", "a", "b"}));
    EXPECT_EQ(Pads(), (QStringList{"0", "1", "2"}));
}

TEST_F(ListModelTest, DeletingTheLastEntryEmptiesItsSlotAndTheOnlyEntryLeavesNothing) {
    StartWith({"A", "B", "C"}, {{"a", "1", false}});
    tray->DeleteEntry2(2);
    EXPECT_EQ(Clips(), (QStringList{"A", "B"}));
    EXPECT_TRUE(tray->ClipTexts[2].isEmpty());
    tray->DeleteEntry2(0);
    EXPECT_EQ(Clips(), (QStringList{"B"}));
    tray->DeleteEntry2(0);
    EXPECT_EQ(Clips(), QStringList());
    tray->DeleteEntry1(0);
    EXPECT_EQ(Pads(), QStringList());
    for (const QString& slot : tray->PadTexts) EXPECT_TRUE(slot.isEmpty());
}

TEST_F(ListModelTest, AnySequenceOfAddsAndDeletesKeepsEverySlotPastTheListEmpty) {
    StartWith({});
    std::mt19937 random(20240611);
    std::vector<QString> clips, pads;
    int serial = 0;
    // First mostly adds (up to the 101 slots), then mostly deletes (down to nothing).
    for (const double addShare : {0.7, 0.3}) {
        for (int step = 0; step < 1500; ++step) {
            for (auto* model : {&clips, &pads}) {
                const bool clip = model == &clips;
                const int n = int(model->size());
                const bool add = n == 0 || (n < shell::ListSlots && std::uniform_real_distribution<>(0, 1)(random) < addShare);
                if (add) {
                    const int pos = std::uniform_int_distribution<>(0, n)(random);
                    const QString text = QString("entry %1").arg(++serial);
                    if (clip) tray->AddEntry2(text, pos);
                    else {
                        QString name = "name of " + text;
                        tray->AddEntry1(name, text, pos);
                    }
                    model->insert(model->begin() + pos, text);
                } else {
                    const int pos = std::uniform_int_distribution<>(0, n - 1)(random);
                    if (clip) tray->DeleteEntry2(pos);
                    else tray->DeleteEntry1(pos);
                    model->erase(model->begin() + pos);
                }
            }
            if (step % 25 == 0 || step == 1499) {
                ASSERT_EQ(Clips(), QStringList(clips.begin(), clips.end())) << "after step " << step;
                ASSERT_EQ(Pads(), QStringList(pads.begin(), pads.end())) << "after step " << step;
                for (int i = 0; i < tray->List1->ListCount(); ++i)
                    ASSERT_EQ(tray->List1->List(i), "name of " + tray->PadTexts[i]);
            }
        }
    }
}

TEST_F(ListModelTest, HelpersChangeNeitherTheClipboardNorTheDataFile) {
    WriteListFile(ClipFile(), ListKind::Clip, ClipEntriesOf({"A", "B"}), "#####");
    WriteListFile(PadFile(), ListKind::Pad, {}, "#####");
    WriteListFile(ToDoFile(), ListKind::ToDo, {});
    Start();
    ASSERT_EQ(Clips(), (QStringList{"A", "B"}));
    const QByteArray before = testenv::ReadFile(ClipFile());
    tray->AddEntry2("N", 0);
    tray->DeleteEntry2(2);
    QString name = "n";
    tray->AddEntry1(name, "t", 0);
    EXPECT_EQ(Board(), "A");
    EXPECT_EQ(testenv::ReadFile(ClipFile()), before);
    EXPECT_FALSE(WrittenByProgram(PadFile()));
}

TEST_F(ListModelTest, ClearListOnAnEmptyListRaisesNoClick) {
    StartWith({});
    int clicks = 0;
    QObject::connect(tray->List2, &forms::ListBox::Click, [&clicks] { ++clicks; });
    QObject::connect(tray->List1, &forms::ListBox::Click, [&clicks] { ++clicks; });
    tray->ClearList2();
    tray->ClearList1();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tray->List2->ListIndex(), -1);
}

TEST_F(ListModelTest, ClearListDeselectsEveryRowAndRaisesOneClick) {
    StartWith({"A", "B", "C", "D"});
    tray->List2->SetSelected(0, true);
    tray->List2->SetSelected(3, true);
    tray->List2->SetListIndex(2);
    int clicks = 0;
    QObject::connect(tray->List2, &forms::ListBox::Click, [&clicks] { ++clicks; });
    tray->ClearList2();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tray->List2->SelCount(), 0);
    EXPECT_EQ(tray->List2->ListIndex(), -1);
    EXPECT_EQ(Clips(), (QStringList{"A", "B", "C", "D"}));
}

// ---- the status label ----

TEST_F(ListModelTest, StatusLabelStartsHiddenWithItsToolTipUntilItsFirstChange) {
    StartWith({});
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(tray->clipTab->Label7->toolTip(), "Length of Clip-List entry");
    Copy("A");
    Tick();
    EXPECT_EQ(Status(), "L: 1");
    EXPECT_FALSE(StatusShown()) << "a length written by the poll does not show the label";
    EXPECT_EQ(tray->clipTab->Label7->toolTip(), "") << "no current entry, so no tip";
}

TEST_F(ListModelTest, AKeptStatusWordSurvivesOneFocusGainOnly) {
    StartWith({"A", "BB", "CCC", "DDDD"});
    ShowWindow();
    Focus(tray->List2);
    tray->List2->SetSelected(2, true);
    tray->clipTab->Command003->click();
    ASSERT_EQ(Status(), "Deleted");
    tray->KeepStatusWordFlag = "X";

    Focus(tray->Text0);
    EXPECT_EQ(Status(), "Deleted");
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(tray->KeepStatusWordFlag, "");

    Focus(tray->clipTab->Command001);
    EXPECT_FALSE(StatusShown());
    Focus(tray->Text0);
    EXPECT_EQ(Status(), "L: 1");
    EXPECT_TRUE(StatusShown());
}

TEST_F(ListModelTest, AnEmptyFieldThatGainsTheFocusShowsLengthZero) {
    StartWith({});
    ShowWindow();
    Focus(tray->List2);
    Focus(tray->Text0);
    EXPECT_EQ(Status(), "L: 0");
    EXPECT_TRUE(StatusShown());
}

TEST_F(ListModelTest, LeavingTheFieldOrTheListHidesTheLabel) {
    StartWith({"A", "BB"});
    ShowWindow();
    Focus(tray->Text0);
    ASSERT_TRUE(StatusShown());
    Focus(tray->clipTab->Command001);
    EXPECT_FALSE(StatusShown()) << "Text0 lost the focus";

    tray->List2->SetListIndex(1);
    Focus(tray->List2);
    EXPECT_EQ(Status(), "L: 2");
    EXPECT_TRUE(StatusShown());
    Focus(tray->clipTab->Command000);
    EXPECT_FALSE(StatusShown()) << "List2 lost the focus";
}

// ---- the loader ----

TEST_F(ListModelTest, ANewUserGetsTheStartingCopies) {
    const QString templates = EnsureTemplates();
    const QStringList clips = FileTexts(templates + "/ClipData.vlm", ListKind::Clip);
    const QStringList pads = FileTexts(templates + "/PadData.vlm", ListKind::Pad);
    const QStringList padNames = FileNames(templates + "/PadData.vlm");
    const QStringList todos = FileTexts(templates + "/ToDoData.vlm", ListKind::ToDo);
    ASSERT_FALSE(clips.isEmpty()) << "the starting copies hold entries";
    ASSERT_FALSE(clips[0].isEmpty());

    Copy("left over from before");
    Start();
    EXPECT_EQ(Clips(), clips);
    EXPECT_EQ(Pads(), pads);
    EXPECT_EQ(PadNames(), padNames);
    QStringList todoRows;
    for (int i = 0; i < tray->List3->ListCount(); ++i) todoRows << tray->List3->List(i);
    EXPECT_EQ(todoRows, todos);
    // Without a Clip file of their own the clipboard was emptied, so entry 0 went onto it.
    EXPECT_EQ(Board(), clips[0]);
    Tick();
    EXPECT_EQ(Clips(), clips);
    EXPECT_EQ(tray->Text0->Text(), clips[0]);
    EXPECT_FALSE(QFileInfo::exists(UserFolder())) << "only a writer creates the data folder";
}

TEST_F(ListModelTest, AUserClipFileLeavesTheClipboardAlone) {
    WriteUserFiles({"A", "B"});
    Copy("copied before the start");
    Start();
    EXPECT_EQ(Board(), "copied before the start");
    Tick();
    EXPECT_EQ(Clips(), (QStringList{"copied before the start", "A", "B"}));
}

TEST_F(ListModelTest, StartLeavesNoCurrentEntryInAnyList) {
    StartWith({"A", "B"}, {{"a", "1", false}});
    EXPECT_EQ(tray->List1->ListIndex(), -1);
    EXPECT_EQ(tray->List2->ListIndex(), -1);
    EXPECT_EQ(tray->List3->ListIndex(), -1);
    EXPECT_FALSE(StatusShown());
}

TEST_F(ListModelTest, ADamagedClipFileShowsTheMessageAndKeepsTheEntriesRead) {
    WriteUserFiles();
    QByteArray bytes = lists::EncodeListDataFile(ListKind::Clip, ClipEntriesOf({"zero", "one", "two"}));
    bytes.chop(bytes.size() - bytes.lastIndexOf(QByteArray(5, '\xBD') + " [CLIP ENTRY FILE END]"));
    testenv::WriteFile(ClipFile(), bytes);
    Start();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Vellumax Clip-List file damaged");
    EXPECT_EQ(shown[0].style, 64);
    EXPECT_EQ(shown[0].text,
              "The Clip-List data file has been damaged. Vellumax recovered entries as far as possible. The damaged "
              "file will be replaced automatically.");
    EXPECT_EQ(Clips(), (QStringList{"zero", "one"}));
    EXPECT_EQ(testenv::ReadFile(ClipFile()), bytes) << "the damaged file stays until the next write";
}

TEST_F(ListModelTest, TheLoaderReadsAtMostTheMaximumPlusOneEntries) {
    QStringList many;
    for (int i = 0; i < 15; ++i) many << QString("clip %1").arg(i);
    Set("ClipEntriesMax", "9");
    StartWith(many);
    EXPECT_EQ(Clips(), many.mid(0, 10));
}

TEST_F(ListModelTest, ARestartBringsTheListsBackWhateverTheyHold) {
    StartWith({});
    const QString latin = QString::fromUtf8("½ € é");
    const QString emoji = QString::fromUtf8("smile 😀 ok");
    Copy("plain\r\ntwo lines");
    Tick();
    Copy(latin);
    Tick();
    tray->List2->SetListIndex(0);
    tray->clipTab->Command001->click();
    EXPECT_FALSE(testenv::ReadFile(ClipFile()).startsWith("\xEF\xBB\xBF")) << "Windows-1252 holds these";
    EXPECT_TRUE(testenv::ReadFile(ClipFile()).contains("\xBD \x80 \xE9"));

    tray.reset();
    Start();
    EXPECT_EQ(Clips(), (QStringList{latin, "plain\r\ntwo lines"}));
    EXPECT_EQ(Pads(), (QStringList{latin}));
    EXPECT_EQ(PadNames(), (QStringList{"[No Name]"}));

    Copy(emoji);
    Tick();
    EXPECT_TRUE(testenv::ReadFile(ClipFile()).startsWith("\xEF\xBB\xBF")) << "UTF-8 after a byte-order mark";
    tray.reset();
    Start();
    EXPECT_EQ(Clips(), (QStringList{emoji, latin, "plain\r\ntwo lines"}));
    EXPECT_EQ(tray->Text0->Text(), emoji);
}

TEST_F(ListModelTest, TheFirstWriteCreatesAPrivateDataFolder) {
    EnsureTemplates();
    Start();
    ASSERT_FALSE(QFileInfo::exists(UserFolder()));
    Copy("first clip");
    Tick();
    struct stat folder {}, file {};
    ASSERT_EQ(::stat(QFile::encodeName(UserFolder()).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(ClipFile()).constData(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(ClipFileTexts().value(0), "first clip");
}

}  // namespace
