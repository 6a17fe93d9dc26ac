#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");
QClipboard* Board() { return QGuiApplication::clipboard(); }
}  // namespace

bool IsSecretMimeData(const QMimeData* data) {
    return data && data->hasFormat(kSecretHint) && data->data(kSecretHint).trimmed() == "secret";
}

Clipboard& Clipboard::Instance() {
    static Clipboard* c = new Clipboard;  // lives as long as the application
    return *c;
}

Clipboard::Clipboard() {
    connect(Board(), &QClipboard::dataChanged, this, [this] { m_dirty = true; });
}

Clipboard::Content Clipboard::Read() {
    if (m_dirty) Refresh();
    return m_content;
}

void Clipboard::Refresh() {
    m_dirty = false;
    const QMimeData* data = Board()->mimeData(QClipboard::Clipboard);
    ++m_transfers;
    const bool empty = !data || data->formats().isEmpty();
    if (empty && !m_clearedByUs && !m_content.secret && !m_content.text.isEmpty()) {
        // Its owner went away: keep the text on the clipboard ourselves.
        const QString text = m_content.text;
        SetText(text);
        return;
    }
    if (IsSecretMimeData(data)) {
        m_content = {QString(), true};
        return;
    }
    m_content = {data && data->hasText() ? data->text() : QString(), false};
    if (!empty) m_clearedByUs = false;
}

void Clipboard::SetText(const QString& text) {
    m_clearedByUs = false;
    Board()->setText(text, QClipboard::Clipboard);
    m_content = {text, false};
    m_dirty = false;
}

void Clipboard::Clear() {
    m_clearedByUs = true;
    Board()->clear(QClipboard::Clipboard);
    m_content = {};
    m_dirty = false;
}

}  // namespace platform
