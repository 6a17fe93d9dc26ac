#pragma once
// Reads a selection of the X server (CLIPBOARD, or PRIMARY) without blocking the caller: a worker thread with
// its own X connection and a small unmapped window asks the owner for TARGETS, the password-manager hint and the
// text, and delivers the result on the thread the reader lives in. An owner that does not answer (a hung or
// stopped program) costs the worker a bounded wait, never the window. The worker hears of every change of the
// clipboard's owner from the X server (XFixes) and reads the clipboard after each change that another program
// made, by itself; Request() asks for a read besides.
#include <QMetaType>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

struct ClipboardReadResult {
    bool ownerNone = false;  // nobody owns the selection
    bool ownerGone = false;  // with ownerNone: the owner went away (its window destroyed, its program ended), not a
                             // live owner that gave the selection up
    bool failed = false;     // the owner did not answer in time, refused a conversion, or an X error came
    bool hasText = false;    // the owner offers text, and `text` holds it
    QString text;            // NUL characters included; at most X11ClipboardReader::kMaxBytes of its bytes
    bool cut = false;        // the owner offered more than kMaxBytes: `text` is only its start
    bool secret = false;     // the owner marked it "x-kde-passwordManagerHint" = "secret" (its text is read only
                             // for RequestWithSecretText)
    bool anyFormat = false;  // TARGETS names a format besides TARGETS, TIMESTAMP, MULTIPLE and SAVE_TARGETS
    quint64 request = 0;     // the newest Request() this read answers (they are counted from 1)
};

// How long one whole read may take: a base, and one second more for each MiB that arrives, up to a cap. An owner
// that trickles its text gets little more than the base; a large text that flows gets the time it needs.
struct ReadBudget {
    static constexpr int kBaseMs = 2000;
    static constexpr int kMaxMs = 10000;
    static constexpr qsizetype kBytesPerSecond = qsizetype(1) << 20;
    static constexpr int AllowedMs(qsizetype received) {
        const qsizetype extra = received / (kBytesPerSecond / 1000);
        return extra >= kMaxMs - kBaseMs ? kMaxMs : kBaseMs + int(extra);
    }
};

class X11ClipboardReader : public QObject {
    Q_OBJECT
public:
    // More than this many bytes of one text are read to the end but not kept (the text is cut at a whole
    // character), so that a huge clipboard cannot take unbounded memory.
    static constexpr qsizetype kMaxBytes = qsizetype(64) << 20;
    // A wait for the owner that sees no progress for this long fails the read; the whole read has ReadBudget.
    // A read is given up at once when the clipboard's owner changes, and the new owner is read.
    static constexpr int kTimeoutMs = 2000;
    // Reads start at least this far apart, so that an owner that changes the clipboard all the time cannot keep
    // the reader busy; the first change after a quiet spell is read at once.
    static constexpr int kReadGapMs = 100;

    // nullptr when the Qt platform is not xcb or no X display opens. `selection` is the selection's atom name.
    static std::unique_ptr<X11ClipboardReader> Create(QObject* parent = nullptr, const char* selection = "CLIPBOARD");
    ~X11ClipboardReader() override;

    // Asks for a fresh read. While one runs, or waits for its turn, one more is remembered and made after it.
    void Request();
    // Request() for a paste: the read that answers it reads the text of a secret as well. Returns the number of the
    // request; every result with this number or a higher one answers it.
    quint64 RequestWithSecretText();
    // Whether the reader hears of the clipboard's changes (the X server has XFixes); without that, only Request()
    // reads.
    bool SeesChanges() const { return m_seesChanges; }
    // The program's own clipboard window on its main X connection, which no longer hears of the clipboard's
    // changes itself: the reader hands the newest change another program made on to it before each read, as the
    // X server would have told it, and leaves the changes this window makes unread.
    void SetOwnWindow(unsigned long window);
    // The number of the newest Request().
    quint64 LastRequest() const { return m_requested.load(); }
    // Requests a read and waits for its result at most timeoutMs; Finished is emitted for it as well.
    std::optional<ClipboardReadResult> ReadNow(int timeoutMs);
    // Ends every wait of ReadNow from now on at once (the program is ending). Safe in a signal handler.
    static void CancelWaits();
    // How many reads have been made.
    int Reads() const { return m_reads.load(); }

signals:
    // Emitted on the reader's own thread (queued from the worker).
    void Finished(platform::ClipboardReadResult result);

private:
    X11ClipboardReader(QObject* parent, const char* selection);
    bool Start();
    void Run(std::promise<bool>* opened);
    void Wake();

    struct Worker;
    std::unique_ptr<Worker> m_worker;
    std::thread m_thread;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    bool m_seesChanges = false;  // written before Start() returns
    std::atomic<unsigned long> m_ownWindow{0};
    std::atomic<bool> m_pending{false};
    std::atomic<quint64> m_requested{0};
    std::atomic<quint64> m_secretTextFor{0};  // the newest request that wants a secret's text
    std::atomic<int> m_reads{0};

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::optional<ClipboardReadResult> m_last;  // guarded by m_mutex
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::ClipboardReadResult)
