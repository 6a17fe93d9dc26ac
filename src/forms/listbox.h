#pragma once
// A list with extended multi-selection (or check boxes). A row holds its entry's whole text but
// shows it on one line. The current row (ListIndex) and the selection are independent; writing
// ListIndex raises Click at once (also for -1). In single selection the selected row is the
// current one, and no row is selected while none is current. A key handled in KeyDown is not
// consumed: the list's own handling follows.
#include <QListWidget>

namespace forms {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int ListCount() const { return count(); }
    QString List(int row) const;
    void SetList(int row, const QString& text);
    void AddItem(const QString& text, int row = -1);
    void RemoveItem(int row);
    void Clear();

    int ListIndex() const;
    void SetListIndex(int row);
    bool Selected(int row) const;
    void SetSelected(int row, bool selected);
    int SelCount() const;
    // The first visible row, and scrolling so that a row is the first visible one (as far as the list scrolls).
    int TopIndex() const;
    void SetTopIndex(int row);

    // Check-box style (the ToDo-List).
    void SetCheckStyle(bool on) { m_checkStyle = on; }
    bool Checked(int row) const;
    void SetChecked(int row, bool checked);

    // The one-line form in which a row shows its text.
    static QString RowText(const QString& text);

signals:
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void GotFocus();
    void LostFocus();
    void OLEDragDrop(const QString& text);
    // Rows are being dragged out: `text` holds the selected rows' texts joined by CR LF; a handler may
    // give the drag another text.
    void OLEStartDrag(QString& text);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void startDrag(Qt::DropActions supported) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QListWidgetItem* NewItem(const QString& text) const;
    void KeepSelectionOnCurrent();
    bool m_checkStyle = false;
};

}  // namespace forms
