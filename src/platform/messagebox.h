#pragma once
// Message boxes by style code: 64 information + OK, 68 information + Yes/No, 36 question + Yes/No,
// 16 error + OK (the low bits choose the buttons, 16/32/48/64 the icon). Answers: 1 OK, 6 Yes, 7 No.
// Tests install an answerer, so no window is shown.
#include <QString>
#include <functional>

namespace platform {

enum MessageAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

int ShowMessageBox(const QString& text, int style, const QString& title);

using MessageBoxAnswerer = std::function<int(const QString& text, int style, const QString& title)>;
// Replaces the real box (an empty function restores it).
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace platform
