#pragma once
// The program's own side of the CLIPBOARD selection on its main X connection (the toolkit's).
//
// The window the toolkit owns the clipboard with is learnt from the first change of the clipboard the toolkit
// hears of (its own first write, or another program's copy). From then on the toolkit no longer hears of the
// clipboard's changes from the X server: each of them woke two of its threads, and under an owner that changes
// the clipboard a thousand times a second that was most of the program's work. The clipboard reader hears of
// them on its own connection and hands them on to that window, at most one per read (X11ClipboardReader::
// SetOwnWindow), so that the toolkit's view of the clipboard stays as it was.
//
// The toolkit writes the clipboard with the time of the last event it has handled. When another program took the
// clipboard after that time, the X server ignores the write; Take() and Empty() make it again at the server's
// current time, so that a write of the program always takes effect.
#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

struct _XDisplay;

namespace platform {

class X11ClipboardOwner : public QAbstractNativeEventFilter {
public:
    // nullptr off X11 or without XFixes. `learnt` is called once with the toolkit's clipboard window.
    static std::unique_ptr<X11ClipboardOwner> Create(std::function<void(unsigned long window)> learnt);

    // Makes the toolkit's window the clipboard's owner at the server's current time; false when that window is
    // not known yet.
    bool Take();
    // Makes sure nobody owns the clipboard (emptying it at the server's current time if someone does); true when
    // nobody does.
    bool Empty();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11ClipboardOwner(_XDisplay* display, int fixesEvents, std::function<void(unsigned long)> learnt);
    void Learn(unsigned long window);

    _XDisplay* m_display;
    unsigned long m_clipboard = 0;
    int m_fixesEvents;
    unsigned long m_window = 0;
    std::function<void(unsigned long)> m_learnt;
};

}  // namespace platform
