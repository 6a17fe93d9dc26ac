#include "forms/listbox.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>

#include "forms/focus.h"
#include "forms/keys.h"
#include "forms/scrollbarlook.h"

namespace forms {

namespace {
constexpr int FullTextRole = Qt::UserRole + 1;
constexpr int RowTextLimit = 400;  // characters drawn of a row; the row cuts the rest at its width
}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UseClearThumbs(this);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    // Qt moves the current row and the selection on its own (a removed current row hands both to
    // a neighbour, and writing ListIndex leaves the selection alone): in single selection the two
    // are brought together again at every change of either.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ListBox::KeepSelectionOnCurrent);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::KeepSelectionOnCurrent);
}

void ListBox::KeepSelectionOnCurrent() {
    if (selectionMode() != QAbstractItemView::SingleSelection) return;
    QItemSelectionModel* selection = selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (!current.isValid()) {
        if (selection->hasSelection()) selection->clearSelection();
    } else if (selection->selectedIndexes() != QModelIndexList{current}) {
        selection->select(current, QItemSelectionModel::ClearAndSelect);
    }
}

QString ListBox::RowText(const QString& text) {
    QString s = text.left(RowTextLimit);
    s.replace(QLatin1String("\r\n"), QString(QChar(0x21B5)));
    s.replace(QLatin1Char('\n'), QChar(0x21B5));
    s.replace(QLatin1Char('\r'), QChar(0x21B5));
    s.replace(QLatin1Char('\t'), QChar(0x2192));
    return s;
}

QListWidgetItem* ListBox::NewItem(const QString& text) const {
    auto* it = new QListWidgetItem(RowText(text));
    it->setData(FullTextRole, text);
    if (m_checkStyle) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    return it;
}

QString ListBox::List(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(FullTextRole).toString() : QString();
}

void ListBox::SetList(int row, const QString& text) {
    if (QListWidgetItem* it = item(row)) {
        it->setText(RowText(text));
        it->setData(FullTextRole, text);
    }
}

void ListBox::AddItem(const QString& text, int row) {
    const QSignalBlocker block(this);
    if (row < 0 || row > count()) row = count();
    insertItem(row, NewItem(text));
}

void ListBox::RemoveItem(int row) {
    const QSignalBlocker block(this);
    delete takeItem(row);
}

void ListBox::Clear() {
    const QSignalBlocker block(this);
    clear();
}

int ListBox::ListIndex() const {
    const QModelIndex idx = selectionModel()->currentIndex();
    return idx.isValid() ? idx.row() : -1;
}

void ListBox::SetListIndex(int row) {
    {
        const QSignalBlocker block(this);
        if (row < 0 || row >= count()) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        else selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    }
    emit Click();
}

bool ListBox::Selected(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->isSelected();
}

void ListBox::SetSelected(int row, bool selected) {
    const QSignalBlocker block(this);
    if (QListWidgetItem* it = item(row)) it->setSelected(selected);
}

int ListBox::SelCount() const { return int(selectedItems().size()); }

int ListBox::TopIndex() const {
    if (count() == 0) return -1;
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) return verticalScrollBar()->value();
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListBox::SetTopIndex(int row) {
    if (row < 0 || row >= count()) return;
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) verticalScrollBar()->setValue(row);
    else scrollToItem(item(row), QAbstractItemView::PositionAtTop);
}

bool ListBox::Checked(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->checkState() == Qt::Checked;
}

void ListBox::SetChecked(int row, bool checked) {
    const QSignalBlocker block(this);
    if (QListWidgetItem* it = item(row)) it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    QListWidget::mousePressEvent(e);
    // A press on a row's check box ticks it and, as in a check-box list of the desktop, makes the row
    // current too (Qt's view leaves the current row where it was).
    if (!m_checkStyle || e->button() != Qt::LeftButton) return;
    const QModelIndex pressed = indexAt(e->position().toPoint());
    if (pressed.isValid() && pressed != currentIndex()) setCurrentIndex(pressed);
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    QListWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit DblClick();
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    if (const int code = KeyCodeOf(e)) emit KeyDown(code, ShiftOf(e));
    const int before = ListIndex();
    const auto selectedBefore = selectionModel()->selectedIndexes();
    QListWidget::keyPressEvent(e);
    if (ListIndex() != before || selectionModel()->selectedIndexes() != selectedBefore) emit Click();
}

void ListBox::keyReleaseEvent(QKeyEvent* e) {
    if (const int code = KeyCodeOf(e); code && !e->isAutoRepeat()) emit KeyUp(code, ShiftOf(e));
    QListWidget::keyReleaseEvent(e);
}

void ListBox::focusInEvent(QFocusEvent* e) {
    // Qt makes the first row current when a list without a current row gains the focus; here the
    // focus alone changes nothing.
    const bool hadCurrent = ListIndex() >= 0;
    QListWidget::focusInEvent(e);
    if (!hadCurrent && ListIndex() >= 0) {
        const QSignalBlocker block(this);
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (IsControlFocusChange(e)) emit GotFocus();
}

void ListBox::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    if (IsControlFocusChange(e)) emit LostFocus();
}

QMimeData* ListBox::mimeData(const QList<QListWidgetItem*>& items) const {
    QStringList texts;
    for (int r = 0; r < count(); ++r)
        if (items.contains(item(r))) texts << item(r)->data(FullTextRole).toString();
    QString text = texts.join(QLatin1String("\r\n"));
    emit const_cast<ListBox*>(this)->OLEStartDrag(text);
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void ListBox::startDrag(Qt::DropActions) {
    const QList<QListWidgetItem*> items = selectedItems();
    if (items.isEmpty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData(items));
    drag->exec(Qt::CopyAction);  // a row dragged out is copied, never moved
}

void ListBox::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasText()) e->acceptProposedAction();
    else e->ignore();
}

void ListBox::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasText()) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void ListBox::dropEvent(QDropEvent* e) {
    if (!e->mimeData()->hasText()) return e->ignore();
    e->setDropAction(Qt::CopyAction);
    e->accept();
    emit OLEDragDrop(e->mimeData()->text());
}

}  // namespace forms
