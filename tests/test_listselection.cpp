// The rows a list draws selected, the rows it reports selected to assistive technology and the
// rows its handlers act on are the same rows, whatever handler ran last: a user who clicked a row,
// then updated, deleted, refreshed or used an entry never sees a row highlighted that the next
// "Delete Entry" would not delete.
#include <QAccessible>
#include <QImage>

#include <algorithm>

#include "lists/padtab.h"
#include "support/trayfixture.h"
#include "tools/todotab.h"
#include "traymenu/traymenu.h"

using namespace trayfixture;

namespace {

enum class Which { Clip, Pad, ToDo };

using Rows = std::vector<int>;

class ListSelectionTest;

struct SelectionCase {
    const char* name;
    Which list;
    void (*act)(ListSelectionTest&);
    Rows want;  // the rows selected afterwards, in every sense
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class ListSelectionTest : public TrayTest, public ::testing::WithParamInterface<SelectionCase> {
public:
    using TrayTest::tray;

    // Clip "zero" ... "three", Pad entries "a" ... "d", ToDo "A" ... "D" with "B" marked completed.
    void StartOnTab(Which which) {
        WriteUserFiles({"zero", "one", "two", "three"},
                       {{"a", "text a", false}, {"b", "text b", false}, {"c", "text c", false}, {"d", "text d", false}});
        WriteListFile(ToDoFile(), lists::ListKind::ToDo,
                      {{QString(), "A", false}, {QString(), "B", true}, {QString(), "C", false}, {QString(), "D", false}});
        Start();
        ShowWindow();
        tray->SSTab1->setCurrentWidget(which == Which::Clip  ? static_cast<QWidget*>(tray->clipTab)
                                       : which == Which::Pad ? static_cast<QWidget*>(tray->padTab)
                                                             : static_cast<QWidget*>(tray->todoTab));
        Settle();
    }

    forms::ListBox* List(Which which) const {
        return which == Which::Clip ? tray->List2 : which == Which::Pad ? tray->List1 : tray->List3;
    }

    // A click with the mouse on the middle of a row.
    void ClickRow(Which which, int row) {
        forms::ListBox* list = List(which);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        Settle();
    }

    void Click(QAbstractButton* button) {
        button->click();
        Settle();
    }

    void TypeInto(forms::TextBox* field, const QString& text) {
        Focus(field);
        field->SetText(text);
    }

    void Enter(QWidget* w) {
        QTest::keyClick(w, Qt::Key_Return);
        Settle();
    }

    void OtherProgramCopies(const QString& text) {
        Copy(text);
        Tick();
    }
};

// What "Delete Entry" acts on: the selected rows of the Clip-List and the Pad-List, the current
// row of the ToDo-List.
Rows HandlersSelection(Which which, const forms::ListBox* list) {
    Rows rows;
    if (which == Which::ToDo) {
        if (list->ListIndex() >= 0) rows.push_back(list->ListIndex());
        return rows;
    }
    for (int r = 0; r < list->ListCount(); ++r)
        if (list->Selected(r)) rows.push_back(r);
    return rows;
}

Rows ModelSelection(const forms::ListBox* list) {
    Rows rows;
    for (const QModelIndex& i : list->selectionModel()->selectedIndexes()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows that a screen reader is told are selected.
Rows AccessibleSelection(forms::ListBox* list) {
    Rows rows;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
    if (!table) {
        ADD_FAILURE() << "the list offers no table interface";
        return rows;
    }
    for (int r = 0; r < list->ListCount(); ++r)
        if (QAccessibleInterface* cell = table->cellAt(r, 0); cell && cell->state().selected) rows.push_back(r);
    return rows;
}

// The rows drawn with the selection's highlight: most of the row's pixels in the highlight colour.
Rows DrawnSelection(forms::ListBox* list) {
    const QImage image = list->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor highlights[] = {list->palette().color(QPalette::Active, QPalette::Highlight),
                                 list->palette().color(QPalette::Inactive, QPalette::Highlight)};
    const auto nearHighlight = [&](QRgb pixel) {
        for (const QColor& h : highlights)
            if (std::abs(qRed(pixel) - h.red()) + std::abs(qGreen(pixel) - h.green()) +
                    std::abs(qBlue(pixel) - h.blue()) < 60)
                return true;
        return false;
    };
    Rows rows;
    for (int r = 0; r < list->ListCount(); ++r) {
        const QRect rect = list->visualItemRect(list->item(r)).intersected(list->viewport()->rect());
        if (rect.isEmpty()) continue;
        int lit = 0, all = 0;
        for (int y = int(rect.top() * ratio); y < int((rect.bottom() + 1) * ratio); ++y)
            for (int x = int(rect.left() * ratio); x < int((rect.right() + 1) * ratio); ++x, ++all)
                if (nearHighlight(image.pixel(x, y))) ++lit;
        if (lit * 3 > all) rows.push_back(r);
    }
    return rows;
}

TEST_P(ListSelectionTest, RowsDrawnReportedAndActedOnAgree) {
    const SelectionCase& c = GetParam();
    StartOnTab(c.list);
    ClickRow(c.list, 1);
    c.act(*this);
    forms::ListBox* list = List(c.list);
    EXPECT_EQ(HandlersSelection(c.list, list), c.want) << "what the handlers act on";
    EXPECT_EQ(ModelSelection(list), c.want) << "the list's selection";
    EXPECT_EQ(AccessibleSelection(list), c.want) << "what assistive technology is told";
    EXPECT_EQ(DrawnSelection(list), c.want) << "what is drawn highlighted";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListSelectionTest,
    ::testing::Values(
        // The clicked row itself: the four views agree on it (and the render finds a highlight).
        SelectionCase{"ClipClickedRow", Which::Clip, [](ListSelectionTest&) {}, {1}},
        SelectionCase{"PadClickedRow", Which::Pad, [](ListSelectionTest&) {}, {1}},
        SelectionCase{"ToDoClickedRow", Which::ToDo, [](ListSelectionTest&) {}, {1}},

        SelectionCase{"ToDoUpdate", Which::ToDo,
                      [](ListSelectionTest& t) {
                          t.TypeInto(t.tray->todoTab->Text1, "B changed");
                          t.Enter(t.tray->todoTab->Text1);
                      },
                      {}},
        SelectionCase{"ToDoDelete", Which::ToDo,
                      [](ListSelectionTest& t) { t.Click(t.tray->todoTab->Command3); }, {}},
        // The clicked entry is the completed one: Refresh removes it.
        SelectionCase{"ToDoRefresh", Which::ToDo,
                      [](ListSelectionTest& t) { t.Click(t.tray->todoTab->Command5); }, {}},
        SelectionCase{"ToDoNewEntry", Which::ToDo,
                      [](ListSelectionTest& t) { t.Click(t.tray->todoTab->Command4); }, {}},
        SelectionCase{"ToDoAddOfAnExistingText", Which::ToDo,
                      [](ListSelectionTest& t) {
                          t.Click(t.tray->todoTab->Command4);
                          t.TypeInto(t.tray->todoTab->Text1, "C");
                          t.Click(t.tray->todoTab->Command2);
                      },
                      {}},

        SelectionCase{"ClipDelete", Which::Clip,
                      [](ListSelectionTest& t) { t.Click(t.tray->clipTab->Command003); }, {}},
        SelectionCase{"ClipClearBoard", Which::Clip,
                      [](ListSelectionTest& t) { t.Click(t.tray->clipTab->Command000); }, {}},
        // A new clip goes on top: the selection stays with its entry.
        SelectionCase{"ClipPollInsert", Which::Clip,
                      [](ListSelectionTest& t) { t.OtherProgramCopies("new"); }, {2}},
        // The selected entry copied again moves to the top, without its selection.
        SelectionCase{"ClipPollInsertOfTheSelectedText", Which::Clip,
                      [](ListSelectionTest& t) { t.OtherProgramCopies("one"); }, {}},
        SelectionCase{"ClipDeleteThenPollInsert", Which::Clip,
                      [](ListSelectionTest& t) {
                          t.Click(t.tray->clipTab->Command003);
                          t.OtherProgramCopies("new");
                      },
                      {}},
        SelectionCase{"ClipTrayMenuUse", Which::Clip,
                      [](ListSelectionTest& t) { t.tray->trayMenu->mnuClip_Click(3); }, {0}},

        SelectionCase{"PadUpdate", Which::Pad,
                      [](ListSelectionTest& t) {
                          t.TypeInto(t.tray->padTab->Text101, "text b changed");
                          t.Click(t.tray->padTab->Command101);
                      },
                      {}},
        SelectionCase{"PadDelete", Which::Pad,
                      [](ListSelectionTest& t) { t.Click(t.tray->padTab->Command105); }, {}},
        SelectionCase{"PadClear", Which::Pad,
                      [](ListSelectionTest& t) { t.Click(t.tray->padTab->Command104); }, {}},
        SelectionCase{"PadTrayMenuUse", Which::Pad,
                      [](ListSelectionTest& t) { t.tray->trayMenu->mnuPad_Click(3); }, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
