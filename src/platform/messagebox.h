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

// While on, no box is shown, neither a real one nor the answerer's: each message goes to stderr as one line and
// is answered OK (No for a Yes/No box). For the end of the session, when nobody is there to answer.
void SetMessagesToStderr(bool on);
bool MessagesGoToStderr();

}  // namespace platform
