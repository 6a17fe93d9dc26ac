#pragma once
// The desktop clipboard (the CLIPBOARD selection), text only.
// Its contents are transferred once per change, never per poll. On X11 the clipboard is read by a worker thread
// (X11ClipboardReader) after each change another program makes: Read() answers at once with what the last
// finished read found, so an owner that does not answer never blocks the window; what this program wrote itself
// it knows. A write of the program always takes effect, also when another program's copy came after the event
// that led to it (X11ClipboardOwner). Without an X11 display (the offscreen tests) it is read directly.
// When the program that owned the clipboard goes away (its window destroyed, its program ended) and
// nobody owns it then, the clipboard is taken over with the text last read, so a copied text outlives
// its program; a live owner that empties the clipboard leaves it empty. A text its owner marked as a
// secret (x-kde-passwordManagerHint = "secret"), or one read only in part (above the read cap), is never
// taken over; a secret reads as a secret so that nobody records it.
// A paste into a field reads the clipboard (or the PRIMARY selection, for X11's middle-click paste) the same way,
// through a reader of its own, and hands the text over once it has come; a secret's text is read for it too.
#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;

namespace platform {

struct ClipboardReadResult;
class X11ClipboardOwner;
class X11ClipboardReader;

class Clipboard : public QObject {
    Q_OBJECT
public:
    static Clipboard& Instance();
    ~Clipboard() override;

    struct Content {
        QString text;         // "" when the clipboard holds no text
        bool secret = false;  // the owner marked it as a password or other secret
    };
    Content Read();
    QString GetText() { return Read().text; }
    // True when the clipboard is known to hold no text: nobody owns it, or its owner offers no text. False when
    // it holds a text or a secret, and when its owner did not answer.
    bool HoldsNoText();
    void SetText(const QString& text);
    void Clear();

    // Reads the text for a paste without holding up the window and hands it to `paste` on this thread: at once
    // when the program itself owns the selection of `mode` (and without an X11 display), else when the read has
    // finished. Nothing is handed over when the owner does not answer or offers no text, when `receiver` is gone
    // by then, or for QClipboard::Selection where the platform has none.
    void ReadForPaste(QClipboard::Mode mode, QObject* receiver, std::function<void(const QString&)> paste);

    // How many transfers from the clipboard have been made (for tests and benchmarks).
    int Transfers() const;
    // Whether Changed tells of every change another program makes (it does on X11, through the reader, where
    // the X server reports changes); without it the clipboard has to be looked at again and again.
    bool NotifiesChanges() const;

signals:
    // Read() may answer something new: another program's clipboard has been read and holds something else than
    // before. (The program's own writes are its own to know of.)
    void Changed();

private:
    Clipboard();
    void Refresh();
    void OnChanged();
    void Apply(const ClipboardReadResult& result);
    void ForgetReadsSoFar();
    X11ClipboardReader* PasteReader(QClipboard::Mode mode);
    void HandOverPastes(QClipboard::Mode mode, const ClipboardReadResult& result);
    bool HeldByUs() const;
    void MakeWriteTakeEffect(bool text);

    Content m_content;
    bool m_contentWhole = true;  // m_content's text is all its owner offered
    bool m_answered = false;     // the last read got an answer
    bool m_dirty = true;
    bool m_clearedByUs = false;
    int m_transfers = 0;

    std::unique_ptr<X11ClipboardReader> m_reader;
    std::unique_ptr<X11ClipboardOwner> m_owner;
    QPointer<QMimeData> m_written;   // what the program wrote last (the toolkit deletes it once replaced)
    bool m_known = false;            // the clipboard has been read or written once
    quint64 m_applied = 0;           // the request of the read applied last
    quint64 m_validFrom = 0;         // reads requested before this one came before our own last change

    struct Paste {
        QClipboard::Mode mode;
        quint64 request;  // answered by every read of this number or a higher one
        QPointer<QObject> receiver;
        std::function<void(const QString&)> paste;
    };
    std::vector<Paste> m_pastes;  // waiting for their reads, oldest first
    std::unique_ptr<X11ClipboardReader> m_selectionReader;  // PRIMARY, made for the first paste from another program
};

bool IsSecretMimeData(const QMimeData* data);

// What a finished read of another program's clipboard means, given what the clipboard held before.
enum class ReadVerdict {
    Keep,      // the read tells nothing (the owner did not answer): keep what was known
    Record,    // the read's content is the clipboard's content now
    TakeOver,  // the owner went away: put the text held before back on the clipboard
};
struct ClipboardBefore {
    Clipboard::Content content;  // what the last read found
    bool whole = true;           // its text was read whole
    bool clearedByUs = false;    // the program emptied the clipboard itself since
};
ReadVerdict JudgeRead(const ClipboardReadResult& read, const ClipboardBefore& before);

}  // namespace platform
