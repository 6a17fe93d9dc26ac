#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/x11clipboardreader.h"

namespace platform {

namespace {
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");
QClipboard* Board() { return QGuiApplication::clipboard(); }

// How long the first read may hold up its caller (the start); an owner that does not answer fails it sooner.
constexpr int kFirstReadWaitMs = 2 * X11ClipboardReader::kTimeoutMs;
}  // namespace

bool IsSecretMimeData(const QMimeData* data) {
    return data && data->hasFormat(kSecretHint) && data->data(kSecretHint).trimmed() == "secret";
}

ReadVerdict JudgeRead(const ClipboardReadResult& read, const ClipboardBefore& before) {
    if (read.failed) return ReadVerdict::Keep;
    const bool takeable = !before.clearedByUs && !before.content.secret && !before.content.text.isEmpty() && before.whole;
    if (read.ownerNone && read.ownerGone && takeable) return ReadVerdict::TakeOver;
    return ReadVerdict::Record;
}

Clipboard& Clipboard::Instance() {
    static Clipboard* c = new Clipboard;  // lives as long as the application
    return *c;
}

Clipboard::Clipboard() : m_reader(X11ClipboardReader::Create(this)) {
    if (m_reader) {
        connect(m_reader.get(), &X11ClipboardReader::Finished, this, &Clipboard::Apply);
        connect(m_reader.get(), &X11ClipboardReader::Finished, this,
                [this](const ClipboardReadResult& result) { HandOverPastes(QClipboard::Clipboard, result); });
        // The readers' threads and X connections end with the application.
        qAddPostRoutine([] {
            Instance().m_selectionReader.reset();
            Instance().m_reader.reset();
        });
    }
    connect(Board(), &QClipboard::dataChanged, this, &Clipboard::OnChanged);
}

Clipboard::~Clipboard() = default;

int Clipboard::Transfers() const { return m_transfers + (m_reader ? m_reader->Reads() : 0); }

void Clipboard::OnChanged() {
    if (m_reader && !Board()->ownsClipboard()) {
        m_reader->Request();
        m_ownedAtLastRead = false;  // this read covers the loss as well
    } else {
        m_dirty = true;
    }
}

Clipboard::Content Clipboard::Read() {
    if (!m_reader || Board()->ownsClipboard()) {
        // Our own clipboard is read in-process, at once.
        if (m_dirty) Refresh();
        m_ownedAtLastRead = true;
        return m_content;
    }
    if (!m_known) {
        // The very first read waits for its answer, so that the start sees what another program holds.
        m_known = true;
        if (const std::optional<ClipboardReadResult> result = m_reader->ReadNow(kFirstReadWaitMs)) Apply(*result);
    } else if (m_dirty || m_ownedAtLastRead) {
        // A change came while we still owned the clipboard, or we lost it since: Qt does not always tell
        // the loss after the change, so look again.
        m_reader->Request();
    }
    m_dirty = false;
    m_ownedAtLastRead = false;
    return m_content;
}

bool Clipboard::HoldsNoText() {
    const Content content = Read();
    return m_answered && content.text.isEmpty() && !content.secret;
}

void Clipboard::Refresh() {
    m_dirty = false;
    m_answered = true;
    m_contentWhole = true;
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

void Clipboard::Apply(const ClipboardReadResult& result) {
    // Reads come in the order they were made. One asked for before our own last change, or applied already,
    // tells nothing new.
    if (result.request <= m_applied || result.request < m_validFrom) return;
    m_applied = result.request;
    m_known = true;
    if (Board()->ownsClipboard()) return;  // ours since: Read() reads it in-process
    m_answered = !result.failed;
    switch (JudgeRead(result, {m_content, m_contentWhole, m_clearedByUs})) {
    case ReadVerdict::Keep:  // the owner did not answer: keep what we had, so nothing is recorded
        return;
    case ReadVerdict::TakeOver:
        // Its owner went away: keep the text on the clipboard ourselves. When a newer read follows, another
        // program may own the clipboard by now: that read decides.
        if (result.request >= m_reader->LastRequest()) {
            const QString text = m_content.text;
            SetText(text);
        }
        return;
    case ReadVerdict::Record:
        break;
    }
    const Content before = m_content;
    m_content = {result.secret || !result.hasText ? QString() : result.text, result.secret};
    m_contentWhole = !result.cut;
    if (!result.ownerNone && result.anyFormat) m_clearedByUs = false;
    if (m_content.text != before.text || m_content.secret != before.secret) emit Changed();
}

void Clipboard::ForgetReadsSoFar() {
    if (!m_reader) return;
    m_validFrom = m_reader->LastRequest() + 1;
    m_known = true;
}

X11ClipboardReader* Clipboard::PasteReader(QClipboard::Mode mode) {
    if (mode != QClipboard::Selection) return m_reader.get();
    if (!m_selectionReader && m_reader) {
        m_selectionReader = X11ClipboardReader::Create(this, "PRIMARY");
        if (m_selectionReader) {
            connect(m_selectionReader.get(), &X11ClipboardReader::Finished, this,
                    [this](const ClipboardReadResult& result) { HandOverPastes(QClipboard::Selection, result); });
        }
    }
    return m_selectionReader.get();
}

void Clipboard::ReadForPaste(QClipboard::Mode mode, QObject* receiver, std::function<void(const QString&)> paste) {
    if (mode == QClipboard::Selection && !Board()->supportsSelection()) return;
    const bool ours = mode == QClipboard::Selection ? Board()->ownsSelection() : Board()->ownsClipboard();
    X11ClipboardReader* reader = ours ? nullptr : PasteReader(mode);
    if (!reader) {
        // Our own text (or no X11 display): read in-process, at once.
        ++m_transfers;
        const QString text = Board()->text(mode);
        if (!text.isEmpty()) paste(text);
        return;
    }
    m_pastes.push_back({mode, reader->RequestWithSecretText(), receiver, std::move(paste)});
}

void Clipboard::HandOverPastes(QClipboard::Mode mode, const ClipboardReadResult& result) {
    // Taken out before any is handed over: a paste may ask for the next one.
    std::vector<Paste> answered, waiting;
    for (Paste& p : m_pastes)
        (p.mode == mode && p.request <= result.request ? answered : waiting).push_back(std::move(p));
    m_pastes = std::move(waiting);
    if (result.failed || !result.hasText || result.text.isEmpty()) return;
    for (const Paste& p : answered) {
        if (p.receiver) p.paste(result.text);
    }
}

void Clipboard::SetText(const QString& text) {
    m_clearedByUs = false;
    m_contentWhole = true;
    m_answered = true;
    Board()->setText(text, QClipboard::Clipboard);
    m_content = {text, false};
    m_dirty = false;
    m_ownedAtLastRead = true;
    ForgetReadsSoFar();
}

void Clipboard::Clear() {
    m_clearedByUs = true;
    m_contentWhole = true;
    m_answered = true;
    Board()->clear(QClipboard::Clipboard);
    m_content = {};
    m_dirty = false;
    m_ownedAtLastRead = false;
    ForgetReadsSoFar();
}

}  // namespace platform
