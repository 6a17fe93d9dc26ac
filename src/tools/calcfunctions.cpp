// The calculator's function keys, unit conversions, number-base view and clipboard buttons.
#include "forms/keytextbox.h"
#include "platform/clipboard.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "tools/calctab.h"

namespace tools {

void CalcTab::FunctionKey(CalcFunction function) {
    const std::optional<QString> result = CalcFunctionText(function, Display());
    if (!result) return ShowCalcError();
    SetDisplay(*result);
    CalcNewNumberFlag = QStringLiteral("k");
}

void CalcTab::Command31_Click() { SetDisplay(kPiText); }

void CalcTab::BaseLabel_Click(CalcBase base) {
    if (Display().isEmpty()) SetDisplay(QStringLiteral("0"));
    const std::optional<QString> converted = ConvertDisplayBase(Display(), m_base, base);
    if (!converted) return ShowCalcError();
    SetDisplay(*converted);
    SetDisplayBase(base);
    CalcNewNumberFlag = QStringLiteral("k");
    CaretToEnd();
}

void CalcTab::Command49_Click() {
    const std::optional<double> x = CalcRead(Display());
    if (!x || *x == 0) return;
    // The clipboard gets the locale's decimal separator; the poll then records it as a new clip.
    m_tray->WithoutPoll([&] { platform::Clipboard::Instance().SetText(shell::NumberText(*x)); });
}

void CalcTab::Command50_Click() {
    const std::optional<double> x = NumberFromClipboardText(platform::Clipboard::Instance().GetText());
    if (x) SetDisplay(CalcDisplayText(*x));
}

}  // namespace tools
