#pragma once
// A tab's status label: a small caption beside the list, framed by two short lines, showing
// "L: " and a length or one status word. Label and lines are always shown and hidden together.
#include <QString>

class QHBoxLayout;

#include "forms/controls.h"

namespace lists {

class StatusLabel {
public:
    StatusLabel(forms::Label* label, forms::Line* left, forms::Line* right);
    void ShowWord(const QString& word);   // write the word, then show
    void ShowLength(qsizetype length);    // write "L: " and the length, then show
    void SetLength(qsizetype length);     // write "L: " and the length, visibility unchanged
    void Show();
    void Hide();
    bool IsVisible() const;

    // A label in the look of the status labels, with its tool tip at start.
    static forms::Label* MakeLabel(QWidget* parent, const QString& toolTip);
    // The tab's horizontal separator line with the label and its lines on its right end.
    QHBoxLayout* SeparatorRow(forms::Line* separator) const;

private:
    forms::Label* m_label;
    forms::Line* m_left;
    forms::Line* m_right;
};

}  // namespace lists
