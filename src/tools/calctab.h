#pragma once
// The "Calc" tab: a desk calculator whose display Text7 is also its accumulator. Keys read the
// display's number and write their result back; operations chain from left to right; the memory
// lives in the settings store. calckeys.cpp holds the keypad, the operators, the memory and the
// display's events; calcfunctions.cpp the function keys, the number bases, the unit conversions
// and the clipboard buttons; calcmath.* the arithmetic as pure functions.
#include <QString>
#include <QWidget>

#include "tools/calcmath.h"

class QFrame;
#include <QMimeData>

namespace forms { class CommandButton; class Label; class KeyTextBox; class Line; }
namespace shell { class frmTray; }

namespace tools {

class CalcTab : public QWidget {
    Q_OBJECT
public:
    explicit CalcTab(shell::frmTray* tray);

    // The display.
    forms::KeyTextBox* Text7;
    // Digits "0" to "9".
    forms::CommandButton *Command10, *Command11, *Command12, *Command13, *Command14, *Command15, *Command16,
        *Command17, *Command18, *Command19;
    forms::CommandButton* Command20;  // ","
    forms::CommandButton* Command21;  // "+/-"
    forms::CommandButton* Command22;  // backspace (picture)
    forms::CommandButton* Command23;  // "+"
    forms::CommandButton* Command24;  // "-"
    forms::CommandButton* Command25;  // "x"
    forms::CommandButton* Command26;  // the divide sign
    forms::CommandButton* Command34;  // "x^y"
    forms::CommandButton* Command27;  // "="
    forms::CommandButton* Command9;   // "CE"
    forms::CommandButton* Command35;  // "M"
    forms::CommandButton* Command38;  // "MR"
    forms::CommandButton* Command39;  // "MC"
    // Function keys.
    forms::CommandButton *Command7, *Command8, *Command28, *Command29, *Command41, *Command44;  // sin ... atan
    forms::CommandButton *Command30, *Command31, *Command32, *Command33, *Command36, *Command37, *Command40;
    // Unit conversions and the clipboard buttons.
    forms::CommandButton *Commandu1, *Commandu2, *Commandu3, *Commandu4, *Commandu5, *Commandu6;
    forms::CommandButton* Command49;  // "Clipboard  <="
    forms::CommandButton* Command50;  // "Clipboard  =>"
    // The base selector, shown while the display has the focus.
    forms::Label *Label9, *Label10, *Label11;  // "D", "H", "O"
    QFrame* Shape1;
    forms::Line *Line8, *Line9;

    // The registers.
    QString CalcPendingOperator;       // "+", "-", "x", "/", "^" or empty
    QString CalcFirstOperand;          // the display text when the operator was chosen
    QString CalcNewNumberFlag = QStringLiteral("k");  // "k": the next digit starts a new number
    CalcBase CalcDisplayBase() const { return m_base; }

    // Shared steps of the keys.
    // Runs the pending operation on the first operand and the display; false on an error, after
    // which the caller ends with ShowCalcError.
    [[nodiscard]] bool ApplyPendingOperation();
    void ShowCalcError();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void Arrange();
    forms::CommandButton* Key(const QString& caption, double pointSize = 0, const QString& toolTip = QString());

    QString Display() const;
    // Every write of the display: its Change runs inside, and the caret ends at the end.
    void SetDisplay(const QString& text);
    void CaretToEnd();
    void SetDisplayBase(CalcBase base);
    void ShowBaseSelector(bool shown);

    // calckeys.cpp
    void DigitKey(int digit);
    void OperatorKey(const QString& op);
    void Command20_Click();
    void Command21_Click();
    void Command22_Click();
    void Command27_Click();
    void Command9_Click();
    void Command35_Click();
    void Command38_Click();
    void Command39_Click();
    void Text7_Change();
    void Text7_GotFocus();
    void Text7_LostFocus();
    void Text7_KeyPress(int& KeyAscii);
    void Text7_OLEDragDrop(const QMimeData* data);

    // calcfunctions.cpp
    void FunctionKey(CalcFunction function);
    void Command31_Click();
    void BaseLabel_Click(CalcBase base);
    void Command49_Click();
    void Command50_Click();

    shell::frmTray* m_tray;
    CalcBase m_base = CalcBase::Decimal;
};

}  // namespace tools
