#include "platform/x11clipboardreader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QStringDecoder>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Xlib reports errors to one handler for the whole process. Ours notes the errors of the readers' own
// connections and passes every other one on to the handler that was there before (Qt's).
std::mutex g_errorMutex;
std::vector<std::pair<Display*, std::atomic<bool>*>> g_errorFlags;
int g_handlerUsers = 0;
XErrorHandler g_previousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* event) {
    {
        std::lock_guard lock(g_errorMutex);
        for (auto& [d, flag] : g_errorFlags) {
            if (d == display) {
                flag->store(true);
                return 0;
            }
        }
    }
    return g_previousHandler ? g_previousHandler(display, event) : 0;
}

void InstallErrorHandler() {
    std::lock_guard lock(g_errorMutex);
    if (g_handlerUsers++ == 0) g_previousHandler = XSetErrorHandler(OnXError);
}

void RemoveErrorHandler() {
    std::lock_guard lock(g_errorMutex);
    if (--g_handlerUsers != 0) return;
    XErrorHandler current = XSetErrorHandler(g_previousHandler);
    if (current != OnXError) XSetErrorHandler(current);  // someone replaced ours since: leave theirs
    g_previousHandler = nullptr;
}

// Whether an event's time is the request's time or later (X times are 32 bits and wrap).
bool NotBefore(Time event, Time request) {
    return event == CurrentTime || std::int32_t(std::uint32_t(event) - std::uint32_t(request)) >= 0;
}

}  // namespace

// One X connection with its window, used by the worker thread alone.
struct X11ClipboardReader::Worker {
    const char* selection = "CLIPBOARD";  // the name of the selection read; `clipboard` is its atom
    Display* display = nullptr;
    Window window = 0;
    int wakeFd = -1;
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<unsigned long>* ownWindow = nullptr;  // the program's own clipboard window (0: not known)
    std::atomic<bool> xError{false};
    bool broken = false;  // the connection hung up

    Atom clipboard = 0, targets = 0, timestamp = 0, multiple = 0, saveTargets = 0, incr = 0;
    Atom utf8 = 0, textPlainUtf8 = 0, secretHint = 0, property = 0, timeProperty = 0;
    // Each read takes the next of these for its transfers, so a late piece of a read given up lands elsewhere.
    Atom properties[4] = {};
    int nextProperty = 0;

    // The clipboard's owner changes, as XFixes reports them (fixesEvents < 0: the server has no XFixes).
    int fixesEvents = -1;
    quint64 ownerChanges = 0;
    bool lastChangeGone = false;  // the newest change was the owner going away, not a new owner or None set
    // The newest change that the program's own window did not make: to be read (`unread`, until a read starts
    // after it) and handed on to that window (`unmirrored`).
    XFixesSelectionNotifyEvent lastChange{};
    bool unread = false;
    bool unmirrored = false;

    // The read under way: when it started, the bytes that arrived, the owner changes it has seen.
    Clock::time_point readStarted;
    qsizetype received = 0;
    quint64 changesAtStart = 0;
    bool reading = false;
    bool abandoned = false;  // the owner changed during the read: it was given up

    bool Open() {
        display = XOpenDisplay(nullptr);
        if (!display) return false;
        {
            std::lock_guard lock(g_errorMutex);
            g_errorFlags.emplace_back(display, &xError);
        }
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                               CopyFromParent, CWEventMask, &attributes);
        // A broken connection marks the worker's connection dead instead of ending the process from this thread.
        XSetIOErrorExitHandler(
            display, [](Display*, void* worker) { static_cast<Worker*>(worker)->broken = true; }, this);
        const char* names[] = {selection, "TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "INCR", "UTF8_STRING",
                               "text/plain;charset=utf-8", "x-kde-passwordManagerHint", "VELLUMAX_TIME",
                               "VELLUMAX_SELECTION", "VELLUMAX_SELECTION1", "VELLUMAX_SELECTION2",
                               "VELLUMAX_SELECTION3"};
        Atom atoms[std::size(names)] = {};
        XInternAtoms(display, const_cast<char**>(names), int(std::size(names)), False, atoms);
        Atom* fields[] = {&clipboard, &targets, &timestamp, &multiple, &saveTargets, &incr, &utf8,
                          &textPlainUtf8, &secretHint, &timeProperty, &properties[0], &properties[1],
                          &properties[2], &properties[3]};
        for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = atoms[i];
        property = properties[0];
        int fixesError = 0;
        if (XFixesQueryExtension(display, &fixesEvents, &fixesError)) {
            XFixesSelectSelectionInput(display, window, clipboard,
                                       XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                           XFixesSelectionClientCloseNotifyMask);
        } else {
            fixesEvents = -1;
        }
        XSync(display, False);
        return window != 0 && !xError.load();
    }

    void Close() {
        if (!display) return;
        if (window) XDestroyWindow(display, window);
        XCloseDisplay(display);
        std::lock_guard lock(g_errorMutex);
        std::erase_if(g_errorFlags, [this](const auto& entry) { return entry.first == display; });
        display = nullptr;
    }

    void DrainWake() {
        char buffer[64];
        while (read(wakeFd, buffer, sizeof buffer) > 0) {
        }
    }

    // Waits for the connection (unless `wakePipeOnly`) or the wake pipe; false when the time is up or the
    // connection is gone.
    bool PollOnce(int timeoutMs, bool wakePipeOnly = false) {
        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {broken || wakePipeOnly ? -1 : ConnectionNumber(display), POLLIN, 0}};
        const int n = poll(fds, 2, timeoutMs);
        if (n <= 0) return false;
        if (fds[0].revents) DrainWake();
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) broken = true;
        return !broken;
    }

    // Takes note of an owner change; true when the event was one.
    bool NoteOwnerChange(const XEvent& event) {
        if (fixesEvents < 0 || event.type != fixesEvents + XFixesSelectionNotify) return false;
        const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (change.selection != clipboard) return true;
        ++ownerChanges;
        lastChangeGone = change.subtype != XFixesSetSelectionOwnerNotify;
        if (reading && ownerChanges != changesAtStart) abandoned = true;
        if (change.owner == None || change.owner != ownWindow->load()) {
            lastChange = change;
            // The clipboard is read after every change; another selection (PRIMARY, changed by every text
            // selection on the desktop) only when a paste asks for it.
            unread = std::strcmp(selection, "CLIPBOARD") == 0;
            unmirrored = true;
        }
        return true;
    }

    // Tells the program's own window of the newest change it did not hear of, as the X server would have.
    void Mirror() {
        const Window to = ownWindow->load();
        if (!unmirrored || to == None || broken) return;
        unmirrored = false;
        XFixesSelectionNotifyEvent notice = lastChange;
        notice.window = to;
        XSendEvent(display, to, False, NoEventMask, reinterpret_cast<XEvent*>(&notice));
        XSync(display, False);  // an error for it (the window gone) comes before the read
    }

    // Handles the events that have come: owner changes are noted, the rest (late answers to given-up requests)
    // dropped.
    void TakeEvents() {
        if (broken) return;
        XEvent event;
        while (!broken && XPending(display) > 0) {
            XNextEvent(display, &event);
            NoteOwnerChange(event);
        }
    }

    // Waits until an event passes `match`. Gives up after kTimeoutMs without it, when the read's budget is spent,
    // when the owner changes, on stop, or when the connection is gone.
    template <class Match>
    bool WaitFor(Match match, XEvent* event) {
        const Clock::time_point waitEnd = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
        for (;;) {
            if (stop->load() || broken || abandoned) return false;
            while (!broken && XPending(display) > 0) {
                XNextEvent(display, event);
                if (NoteOwnerChange(*event)) {
                    if (abandoned) return false;
                } else if (match(*event)) {
                    return true;
                }
            }
            const Clock::time_point readEnd = readStarted + std::chrono::milliseconds(ReadBudget::AllowedMs(received));
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::min(waitEnd, readEnd) - Clock::now()).count();
            if (left <= 0) return false;
            PollOnce(int(left) + 1);
        }
    }

    // A server time stamp for the conversions, from a property change on our own window.
    bool ServerTime(Time* time) {
        XChangeProperty(display, window, timeProperty, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XEvent event;
        if (!WaitFor(
                [this](const XEvent& e) {
                    return e.type == PropertyNotify && e.xproperty.window == window && e.xproperty.atom == timeProperty;
                },
                &event))
            return false;
        *time = event.xproperty.time;
        return true;
    }

    struct Data {
        Atom type = 0;
        int format = 0;
        QByteArray bytes;     // 32-bit items packed as 4 bytes each; at most kMaxBytes
        qsizetype total = 0;  // bytes offered, kept or not
    };

    // Reads our property whole and deletes it, adding its bytes to `data` up to kMaxBytes; `type` is None
    // when there was no such property.
    bool ReadProperty(Data* data, Atom* type) {
        constexpr long kPieceLongs = 1 << 20;  // 4 MB a request
        long offset = 0;
        for (;;) {
            if (stop->load() || broken) return false;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* raw = nullptr;
            const int status = XGetWindowProperty(display, window, property, offset, kPieceLongs, True,
                                                  AnyPropertyType, type, &format, &items, &after, &raw);
            if (status != Success || xError.load()) {
                if (raw) XFree(raw);
                return false;
            }
            if (*type != 0) {
                data->type = *type;
                data->format = format;
            }
            const qsizetype unit = format == 32 ? 4 : format == 16 ? 2 : 1;
            const qsizetype size = qsizetype(items) * unit;
            const qsizetype keep = std::clamp<qsizetype>(kMaxBytes - data->bytes.size(), 0, size);
            if (format == 32) {
                // Xlib hands 32-bit items over as longs.
                const long* values = reinterpret_cast<const long*>(raw);
                for (qsizetype i = 0; i < keep / 4; ++i) {
                    const std::uint32_t v = std::uint32_t(values[i]);
                    data->bytes.append(reinterpret_cast<const char*>(&v), 4);
                }
            } else if (keep > 0) {
                data->bytes.append(reinterpret_cast<const char*>(raw), keep);
            }
            data->total += size;
            received += size;
            if (raw) XFree(raw);
            if (after == 0) return true;
            offset += long(size / 4);
        }
    }

    // Decodes a text in pieces, so that a stop is not held up by a large one (64 MiB take a good 100 ms).
    bool Decode(QByteArrayView bytes, bool latin1, QString* out) {
        constexpr qsizetype kPiece = qsizetype(1) << 20;
        // Stateful, so a character split between two pieces comes out whole; a leading byte-order mark is kept.
        QStringDecoder decoder(latin1 ? QStringConverter::Latin1 : QStringConverter::Utf8,
                               QStringConverter::Flag::ConvertInitialBom);
        out->clear();
        out->reserve(bytes.size());
        for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
            if (stop->load()) return false;
            out->append(decoder.decode(bytes.sliced(at, std::min(kPiece, bytes.size() - at))));
        }
        return true;
    }

    // Converts the selection to `target` and reads the answer, also one sent in pieces (INCR).
    bool Convert(Atom target, Time time, Data* out) {
        XDeleteProperty(display, window, property);  // a leftover of an abandoned transfer
        XConvertSelection(display, clipboard, target, property, window, time);
        XEvent event;
        const bool answered = WaitFor(
            [&](const XEvent& e) {
                return e.type == SelectionNotify && e.xselection.requestor == window &&
                       e.xselection.selection == clipboard && e.xselection.target == target &&
                       NotBefore(e.xselection.time, time);
            },
            &event);
        if (!answered || event.xselection.property == 0) return false;  // no answer, or refused
        *out = Data{};
        Atom type = 0;
        if (!ReadProperty(out, &type)) return false;  // reading deletes it: an INCR owner starts sending
        if (type != incr) return type != 0;
        // Each piece is a new value of the property, which we read and delete; an empty piece ends it.
        // Every wait is bounded anew, so a transfer goes as fast as its owner delivers.
        *out = Data{};
        for (;;) {
            if (!WaitFor(
                    [this](const XEvent& e) {
                        return e.type == PropertyNotify && e.xproperty.window == window &&
                               e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
                    },
                    &event))
                return false;
            const qsizetype before = out->total;
            if (!ReadProperty(out, &type)) return false;
            if (type != 0 && out->total == before) return true;
        }
    }

    ClipboardReadResult Read(bool secretText) {
        reading = true;
        ClipboardReadResult result = ReadOnce(secretText);
        reading = false;
        return result;
    }

    ClipboardReadResult ReadOnce(bool secretText) {
        ClipboardReadResult result;
        result.failed = true;
        if (broken) return result;
        property = properties[nextProperty++ % std::size(properties)];
        xError = false;
        const Window owner = XGetSelectionOwner(display, clipboard);
        if (xError.load() || broken) return result;
        // The changes that came before the answer are the owner's past; one that comes later gives the read up.
        TakeEvents();
        changesAtStart = ownerChanges;
        abandoned = false;
        readStarted = Clock::now();
        received = 0;
        if (owner == 0) {
            result.failed = false;
            result.ownerNone = true;
            // Without XFixes the two cases look alike: count it as the owner going away, as before.
            result.ownerGone = fixesEvents < 0 || lastChangeGone;
            return result;
        }
        Time time = 0;
        Data offered;
        if (!ServerTime(&time) || !Convert(targets, time, &offered) || offered.format != 32) return result;

        std::vector<Atom> formats;
        for (qsizetype i = 0; i + 4 <= offered.bytes.size(); i += 4) {
            std::uint32_t v = 0;
            std::memcpy(&v, offered.bytes.constData() + i, 4);
            formats.push_back(Atom(v));
        }
        const auto offers = [&](Atom a) { return std::find(formats.begin(), formats.end(), a) != formats.end(); };
        result.anyFormat = std::any_of(formats.begin(), formats.end(), [this](Atom a) {
            return a != 0 && a != targets && a != timestamp && a != multiple && a != saveTargets;
        });

        if (offers(secretHint)) {
            Data hint;
            if (!Convert(secretHint, time, &hint)) return result;  // unknown: record nothing
            if (hint.bytes.trimmed() == "secret") {
                result.secret = true;
                if (!secretText) {
                    result.failed = false;
                    return result;  // its text is not even read
                }
            }
        }

        const Atom textTarget = offers(utf8) ? utf8 : offers(textPlainUtf8) ? textPlainUtf8 : offers(XA_STRING) ? XA_STRING : 0;
        if (textTarget != 0) {
            Data text;
            if (!Convert(textTarget, time, &text)) return result;
            result.cut = text.total > text.bytes.size();
            qsizetype size = text.bytes.size();
            if (result.cut && textTarget != XA_STRING) {
                // Cut before a character the cap split.
                while (size > 0 && (uchar(text.bytes.at(size - 1)) & 0xC0) == 0x80) --size;
                if (size > 0 && uchar(text.bytes.at(size - 1)) >= 0xC0) --size;
            }
            if (!Decode(QByteArrayView(text.bytes.constData(), size), textTarget == XA_STRING, &result.text))
                return result;
            result.hasText = true;
        }
        result.failed = xError.load();
        return result;
    }
};

std::unique_ptr<X11ClipboardReader> X11ClipboardReader::Create(QObject* parent, const char* selection) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    qRegisterMetaType<platform::ClipboardReadResult>();
    std::unique_ptr<X11ClipboardReader> reader(new X11ClipboardReader(parent, selection));
    if (!reader->Start()) return nullptr;
    return reader;
}

X11ClipboardReader::X11ClipboardReader(QObject* parent, const char* selection)
    : QObject(parent), m_worker(std::make_unique<Worker>()) {
    m_worker->selection = selection;
}

bool X11ClipboardReader::Start() {
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_wake[0] = m_wake[1] = -1;
        return false;
    }
    m_worker->wakeFd = m_wake[0];
    m_worker->stop = &m_stop;
    m_worker->ownWindow = &m_ownWindow;
    InstallErrorHandler();
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    m_thread = std::thread([this, &opened] { Run(&opened); });
    if (result.get()) return true;
    m_thread.join();
    return false;
}

X11ClipboardReader::~X11ClipboardReader() {
    if (m_thread.joinable()) {
        m_stop = true;
        Wake();
        m_thread.join();
    }
    if (m_wake[0] >= 0) {
        RemoveErrorHandler();
        close(m_wake[0]);
        close(m_wake[1]);
    }
}

void X11ClipboardReader::Wake() {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = write(m_wake[1], &c, 1);  // a full pipe is awake already
}

void X11ClipboardReader::SetOwnWindow(unsigned long window) { m_ownWindow.store(window); }

void X11ClipboardReader::Request() {
    ++m_requested;
    if (!m_pending.exchange(true)) Wake();  // a read already asked for needs no second wake
}

quint64 X11ClipboardReader::RequestWithSecretText() {
    // Requests come from one thread. The mark comes first: a read that takes this request's number sees it.
    const quint64 request = m_requested.load() + 1;
    m_secretTextFor.store(request);
    Request();
    return request;
}

namespace {
std::atomic<bool> g_waitsCancelled{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void X11ClipboardReader::CancelWaits() { g_waitsCancelled.store(true); }

std::optional<ClipboardReadResult> X11ClipboardReader::ReadNow(int timeoutMs) {
    Request();
    const quint64 wanted = m_requested.load();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(m_mutex);
    // In short slices, so that a cancel (from a signal handler, which cannot notify) is seen soon.
    constexpr auto kSlice = std::chrono::milliseconds(20);
    while (!(m_last && m_last->request >= wanted)) {
        const Clock::time_point now = Clock::now();
        if (g_waitsCancelled.load() || now >= deadline) return std::nullopt;
        m_done.wait_for(lock, std::min<Clock::duration>(kSlice, deadline - now));
    }
    return m_last;
}

void X11ClipboardReader::Run(std::promise<bool>* opened) {
    Worker& w = *m_worker;
    const bool ok = w.Open();
    m_seesChanges = ok && w.fixesEvents >= 0;
    opened->set_value(ok);  // `opened` is gone after this
    if (!ok) {
        w.Close();
        return;
    }
    Clock::time_point lastStart = Clock::now() - std::chrono::milliseconds(kReadGapMs);
    quint64 answered = 0;  // the request the last finished read answered
    while (!m_stop.load()) {
        if (w.unread) {
            // Another program changed the clipboard: read it.
            w.unread = false;
            ++m_requested;
            m_pending = true;
        }
        if (!m_pending.load()) {
            // Idle: sleep until asked or the owner changes; other events are dropped. Events that came with the
            // answers of the last read wait in Xlib's queue, where polling the connection would not see them.
            w.TakeEvents();
            if (!w.unread) {
                w.PollOnce(-1);
                w.TakeEvents();
            }
            continue;
        }
        const auto untilTurn =
            std::chrono::ceil<std::chrono::milliseconds>(lastStart + std::chrono::milliseconds(kReadGapMs) - Clock::now());
        if (untilTurn.count() > 0) {
            // The owner changes that come meanwhile wait in the connection until the read's turn.
            w.PollOnce(int(untilTurn.count()), true);
            w.TakeEvents();
            continue;
        }
        m_pending = false;
        lastStart = Clock::now();
        w.Mirror();
        const quint64 request = m_requested.load();
        // A paste asked since the last finished read wants a secret's text too.
        ClipboardReadResult result = w.Read(m_secretTextFor.load() > answered);
        result.request = request;
        if (m_stop.load()) break;
        if (w.abandoned) {
            // The owner changed under the read: read the new one.
            m_pending = true;
            continue;
        }
        ++m_reads;
        answered = request;
        {
            std::lock_guard lock(m_mutex);
            m_last = result;
            if (result.secret) m_last->text.clear();  // a secret's text goes to its paste alone
        }
        m_done.notify_all();
        QMetaObject::invokeMethod(
            this, [this, result] { emit Finished(result); }, Qt::QueuedConnection);
    }
    w.Close();
}

}  // namespace platform
