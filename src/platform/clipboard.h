#pragma once
// The desktop clipboard (the CLIPBOARD selection), text only.
// Its contents are transferred once per change (Qt's change notification), never per poll.
// When the program that owned the clipboard exits and leaves it empty of every format, the
// clipboard is taken over with the text last read, so a copied text outlives its program; a text
// its owner marked as a secret (x-kde-passwordManagerHint = "secret") is never taken over, and
// reads as a secret so that nobody records it.
#include <QObject>
#include <QString>

class QMimeData;

namespace platform {

class Clipboard : public QObject {
    Q_OBJECT
public:
    static Clipboard& Instance();

    struct Content {
        QString text;         // "" when the clipboard holds no text
        bool secret = false;  // the owner marked it as a password or other secret
    };
    Content Read();
    QString GetText() { return Read().text; }
    void SetText(const QString& text);
    void Clear();

    // How many transfers from the clipboard have been made (for tests and benchmarks).
    int Transfers() const { return m_transfers; }

private:
    Clipboard();
    void Refresh();

    Content m_content;
    bool m_dirty = true;
    bool m_clearedByUs = false;
    int m_transfers = 0;
};

bool IsSecretMimeData(const QMimeData* data);

}  // namespace platform
