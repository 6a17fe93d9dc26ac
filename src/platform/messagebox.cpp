#include "platform/messagebox.h"

#include <QMessageBox>
#include <atomic>
#include <cstdio>

#include "platform/display.h"

namespace platform {

namespace {
MessageBoxAnswerer& Answerer() {
    static MessageBoxAnswerer a;
    return a;
}

std::atomic<bool> g_toStderr{false};

QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
}  // namespace

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Answerer() = std::move(answerer); }

void SetMessagesToStderr(bool on) { g_toStderr = on; }
bool MessagesGoToStderr() { return g_toStderr.load(); }

int ShowMessageBox(const QString& text, int style, const QString& title) {
    const bool yesNo = (style & 0x0F) == 4;
    if (g_toStderr.load()) {
        const QString line = (title + QStringLiteral(": ") + text).simplified();
        std::fprintf(stderr, "vellumax: %s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        return yesNo ? vbNo : vbOK;
    }
    if (Answerer()) return Answerer()(text, style, title);
    QMessageBox box(IconOf(style), title, text);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setTextFormat(Qt::PlainText);
    // A fixed border whose title bar offers the close box alone, as the program's own windows have it.
    KeepFixedBorder(&box, true);
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    if (yesNo) return r == QMessageBox::Yes ? vbYes : vbNo;
    return vbOK;
}

}  // namespace platform
