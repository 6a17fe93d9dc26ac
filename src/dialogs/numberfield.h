#pragma once
// A number field of the settings dialog: a label that carries the tool tip, a right-aligned
// text box and a vertical scroll bar beside it. The scroll bar holds the negated number, so
// its upper arrow raises the number by one and a click in its trough changes it by five.
#include <QObject>
#include <QString>
#include <functional>

class QGridLayout;
class QWidget;

namespace forms { class Label; class LineTextBox; class VScrollBar; }

namespace dialogs {

class NumberField : public QObject {
    Q_OBJECT
public:
    NumberField(const QString& caption, int lower, int upper, int designNumber, QWidget* parent);

    // The field's number: ReadNumber of its text; a text whose number can't be held reads as 0.
    double Number() const;
    // The number taken into the field's range, rounded to a whole number (halves to the even one):
    // what the field means once the user has left it.
    int NumberInRange() const;
    QString Text() const;
    void SetText(const QString& text);
    // The scroll bar's value is -number; a value outside the bar's range leaves it where it is.
    void SetScrollNumber(double number);
    int ScrollValue() const;

    // Runs first in every Change of the text box (the cross rules between two fields).
    void SetCrossRule(std::function<void()> rule) { m_crossRule = std::move(rule); }
    // Puts label, text box and scroll bar into `row` of `grid`.
    void AddToGrid(QGridLayout* grid, int row);

    forms::Label* label;
    forms::LineTextBox* text;
    forms::VScrollBar* scroll;
    const int lower;
    const int upper;

private:
    void Text_Change();
    void Text_LostFocus();
    void Scroll_Change();

    std::function<void()> m_crossRule;
};

}  // namespace dialogs
