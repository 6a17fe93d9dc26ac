#pragma once
// A text box that hands each typed character to its KeyPress handler first, and hands drops to
// its OLEDragDrop handler instead of inserting them.
#include "forms/textbox.h"

#include <QMimeData>

namespace forms {

class KeyTextBox : public TextBox {
    Q_OBJECT
public:
    explicit KeyTextBox(QWidget* parent = nullptr);

signals:
    // The character typed (13 for Enter, 8 for Backspace). A handler may change it; 0 drops the key.
    // Keys that type no character (arrows, Delete, Esc, Tab) and pastes do not come here.
    void KeyPress(int& KeyAscii);
    void OLEDragDrop(const QMimeData* data);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

}  // namespace forms
