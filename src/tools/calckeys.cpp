// The calculator's keypad, operators, memory and the display's own events.
#include <QMimeData>

#include "forms/controls.h"
#include "forms/keytextbox.h"
#include "shell/frmtray.h"
#include "shell/settings.h"
#include "tools/calctab.h"

namespace tools {

namespace {
const QString k = QStringLiteral("k");
const QString kMemorySection = QStringLiteral("CalcEntry");
const QString kMemoryName = QStringLiteral("M1");

bool IsOperatorChar(int c) { return c == '+' || c == '-' || c == '/' || c == 'x' || c == '*' || c == '='; }
}  // namespace

bool CalcTab::ApplyPendingOperation() {
    if (CalcPendingOperator.isEmpty()) return true;
    const std::optional<double> a = CalcRead(CalcFirstOperand);
    const std::optional<double> b = CalcRead(Display());
    if (!a || !b) return false;
    const std::optional<double> result = CalcOperate(*a, CalcPendingOperator, *b);
    if (!result) return false;
    SetDisplay(CalcDisplayText(*result));
    return true;
}

void CalcTab::ShowCalcError() {
    SetDisplay(QStringLiteral("Error!"));
    CalcPendingOperator.clear();
    CalcFirstOperand.clear();
    CalcNewNumberFlag = k;
}

void CalcTab::DigitKey(int digit) {
    const QString d = QString::number(digit);
    if (CalcNewNumberFlag == k) {
        SetDisplay(d);
        CalcNewNumberFlag.clear();
    } else if (Display() == u"0") {
        SetDisplay(d);
    } else {
        SetDisplay(Display() + d);
    }
}

void CalcTab::Command20_Click() {
    if (CalcNewNumberFlag == k) {
        SetDisplay(QStringLiteral("0."));
        CalcNewNumberFlag.clear();
    } else if (Display().isEmpty()) {
        SetDisplay(QStringLiteral("0."));
    } else if (!Display().contains(u'.')) {
        SetDisplay(Display() + u'.');
    }
}

void CalcTab::Command21_Click() {
    const std::optional<double> x = CalcRead(Display());
    if (!x) return ShowCalcError();
    SetDisplay(CalcDisplayText(-*x));
}

void CalcTab::Command22_Click() {
    if (!CalcNewNumberFlag.isEmpty()) {
        SetDisplay(QString());
        CalcNewNumberFlag.clear();
    } else {
        SetDisplay(Display().chopped(Display().isEmpty() ? 0 : 1));
    }
}

void CalcTab::OperatorKey(const QString& op) {
    if (CalcNewNumberFlag != k && !ApplyPendingOperation()) return ShowCalcError();
    CalcPendingOperator = op;
    CalcNewNumberFlag = k;
    CalcFirstOperand = Display();
}

void CalcTab::Command27_Click() {
    if (!ApplyPendingOperation()) return ShowCalcError();
    CalcPendingOperator.clear();
    CalcNewNumberFlag = k;
    CalcFirstOperand.clear();
}

void CalcTab::Command9_Click() {
    SetDisplay(QString());
    CalcPendingOperator.clear();
    CalcFirstOperand.clear();
    CalcNewNumberFlag.clear();
}

void CalcTab::Command35_Click() {
    const std::optional<double> x = CalcRead(Display());
    // A number beyond the range of a double is never stored: the memory keeps what it holds.
    if (!x) return ShowCalcError();
    if (*x == 0) {
        SetDisplay(QStringLiteral("Value must be unequal 0!"));
    } else {
        shell::WriteSetting(kMemorySection, kMemoryName, Display());
        Command38->setEnabled(true);
        Command39->setEnabled(true);
    }
    CalcNewNumberFlag = k;
}

void CalcTab::Command38_Click() {
    SetDisplay(shell::ReadSetting(kMemorySection, kMemoryName, QStringLiteral("0")));
    const std::optional<double> x = CalcRead(Display());
    if (!x) return ShowCalcError();
    SetDisplay(CalcDisplayText(*x));
    CalcNewNumberFlag = k;
}

void CalcTab::Command39_Click() {
    shell::WriteSetting(kMemorySection, kMemoryName, QString());
    Command38->setEnabled(false);
    Command39->setEnabled(false);
    CalcNewNumberFlag = k;
}

void CalcTab::Text7_Change() {
    const QString text = Display();
    // Every comma becomes a decimal point, in one write (a long pasted text nests no deeper).
    if (text.contains(u',')) return SetDisplay(QString(text).replace(u',', u'.'));
    if (!m_tray->CalcDisplayFocusFlag.isEmpty()) return;
    if (text.isEmpty()) SetDisplay(QStringLiteral("0"));
}

void CalcTab::Text7_GotFocus() {
    m_tray->CalcDisplayFocusFlag = QStringLiteral("got");
    ShowBaseSelector(true);
    if (Display() == u"0" || CalcNewNumberFlag == k) SetDisplay(QString());
    CalcNewNumberFlag.clear();
    CaretToEnd();
}

void CalcTab::Text7_LostFocus() {
    if (Display().isEmpty()) SetDisplay(QStringLiteral("0"));
    if (m_tray->CalcResultShownFlag == k) {
        m_tray->CalcResultShownFlag.clear();
        CalcNewNumberFlag = k;
    }
    m_tray->CalcDisplayFocusFlag.clear();
    ShowBaseSelector(false);
    SetDisplayBase(CalcBase::Decimal);
}

void CalcTab::Text7_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) KeyAscii = '=';
    if (KeyAscii == ',') KeyAscii = '.';
    if (!IsOperatorChar(KeyAscii) && CalcNewNumberFlag == k) {
        CalcNewNumberFlag.clear();
        SetDisplay(QString());
    }
    if (m_tray->CalcResultShownFlag == k) {
        m_tray->CalcResultShownFlag.clear();
        if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == 8) SetDisplay(QString());
    }
    if (m_base != CalcBase::Decimal && (IsOperatorChar(KeyAscii) || KeyAscii == '.')) {
        KeyAscii = 0;
        return;
    }
    if (IsOperatorChar(KeyAscii) && KeyAscii != '=') {
        const int op = KeyAscii;
        KeyAscii = 0;
        if (CalcNewNumberFlag != k && !ApplyPendingOperation()) return ShowCalcError();
        CalcPendingOperator = op == '*' ? QStringLiteral("x") : QString(QChar(char16_t(op)));
        CalcNewNumberFlag = k;
        CalcFirstOperand = Display();
        return;
    }
    if (KeyAscii == ' ') {
        SetDisplay(QString());
        CalcPendingOperator.clear();
        CalcFirstOperand.clear();
        CalcNewNumberFlag.clear();
    }
    if (KeyAscii == '=') {
        KeyAscii = 0;
        if (!ApplyPendingOperation()) return ShowCalcError();
        CalcPendingOperator.clear();
        m_tray->CalcResultShownFlag = k;
        CalcFirstOperand.clear();
        return;
    }
    if (KeyAscii >= 'a' && KeyAscii <= 'f') KeyAscii -= 'a' - 'A';
    const bool letter = KeyAscii >= 'A' && KeyAscii <= 'F';
    if (letter && m_base != CalcBase::Hexadecimal) KeyAscii = 0;
    const bool kept = (KeyAscii >= '0' && KeyAscii <= '9') || (letter && KeyAscii != 0) || KeyAscii == 8 || KeyAscii == '.';
    if (!kept) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == '.') {
        KeyAscii = 0;
        if (Display().isEmpty()) SetDisplay(QStringLiteral("0."));
        else if (!Display().contains(u'.')) SetDisplay(Display() + u'.');
        CaretToEnd();
    }
}

void CalcTab::Text7_OLEDragDrop(const QMimeData* data) {
    if (!data || !data->hasText()) return;
    if (const std::optional<double> x = CalcReadPasted(data->text())) SetDisplay(CalcDisplayText(*x));
    CalcNewNumberFlag.clear();
}

}  // namespace tools
